// The pack index and reads: the same bytes as msx.def and msx.pak, so every
// entry the index names is a range of those bytes (or outside them).
#include <cstring>

#include "core/pack.h"
#include "fuzz_support.h"

static void read_and_compare(const pack &p, const char *name, const uint8_t *data, size_t size)
{
    int got = -1;
    unsigned char *bytes = pack_read(p, name, &got);
    int i = pack_find(p, name);
    if (!bytes) {
        FUZZ_CHECK(got == 0);
        return;
    }
    // Handed out only when the whole entry lies inside the pack.
    FUZZ_CHECK(i >= 0 && i < p.count && got == p.sizes[i]);
    FUZZ_CHECK(p.offsets[i] >= 0 && (size_t)p.offsets[i] + (size_t)got <= size);
    FUZZ_CHECK(got == 0 || memcmp(bytes, data + p.offsets[i], (size_t)got) == 0);
    free(bytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("msx.def", data, size);
    fuzz_write("msx.pak", data, size);
    static pack p;
    pack_open(p, fuzz_media(), "msx.pak", "msx.def");
    FUZZ_CHECK(p.count >= 0 && p.count <= 1000);
    for (int i = 0; i < p.count; i++) {
        FUZZ_CHECK(strlen(p.names[i]) <= 31 && strcmp(p.names[i], "end") != 0);
        // Each name once: an index without "end" repeats the empty one 1000 times.
        if (pack_find(p, p.names[i]) == i)
            read_and_compare(p, p.names[i], data, size);
    }
    read_and_compare(p, "not in the index", data, size);
    return 0;
}
