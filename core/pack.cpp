#include "core/pack.h"

#include <SDL/SDL.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/paths.h"

pack gfx_pack, msx_pack;

// One white-space separated token, as "%s" reads it (empty at the end of the
// file). Only the first 32 bytes are kept: a longer token is no name of ours,
// and a file of one endless token must not fill the memory. False when longer
// or holding a NUL byte.
static bool read_name(FILE *f, std::string &out)
{
    out.clear();
    int c;
    while ((c = getc_unlocked(f)) != EOF && isspace(c))
        ;
    while (c != EOF && !isspace(c)) {
        if (out.size() < 32)
            out += (char)c;
        c = getc_unlocked(f);
    }
    // A NUL byte would cut the name short where it is compared: "end\0x" would read as "end".
    return out.size() <= 31 && out.find('\0') == std::string::npos;
}

// The index, or null after one line naming the file and why it cannot be read.
static FILE *open_index(const std::string &media, const char *def_name)
{
    std::string path = media + def_name;
    FILE *f = open_regular(path, nullptr);
    if (!f)
        fprintf(stderr, "Couldn't load %s: %s\n", printable(path).c_str(), open_regular_reason());
    return f;
}

bool pack_index_ready(const std::string &media, const char *def_name)
{
    FILE *f = open_index(media, def_name);
    if (f)
        fclose(f);
    return f != nullptr;
}

void pack_open(pack &p, const std::string &media, const char *pak_name, const char *def_name)
{
    p.pak_path = media + pak_name;
    std::string def_path = media + def_name;

    FILE *f = open_index(media, def_name);
    if (!f)
        exit(1);

    // At most 1000 triples; the first one named "end" closes the index. Past the end of
    // the file the triples read as empty names at offset 0, size 0.
    p.count = 0;
    std::string name;
    for (int triple = 0; triple < 1000; triple++) {
        bool name_ok = read_name(f, name);
        int offset = 0, size = 0;
        if (fscanf(f, "%d", &offset) != 1)
            offset = 0;
        if (fscanf(f, "%d", &size) != 1)
            size = 0;
        if (name == "end")
            break;
        if (!name_ok || offset < 0 || size < 0) {
            fprintf(stderr, "Bad entry in %s: %.40s %d %d\n", def_path.c_str(), name.c_str(), offset, size);
            continue;
        }
        memcpy(p.names[p.count], name.c_str(), name.size() + 1);
        p.offsets[p.count] = offset;
        p.sizes[p.count] = size;
        p.count++;
    }
    fclose(f);
}

int pack_find(const pack &p, const char *name)
{
    // The last entry is taken without comparing: an unknown name reads it.
    for (int i = 0; i < p.count - 1; i++)
        if (strcmp(p.names[i], name) == 0)
            return i;
    return p.count - 1;
}

bool pack_holds(const pack &p, const char *name)
{
    int i = pack_find(p, name);
    return i >= 0 && strcmp(p.names[i], name) == 0;
}

unsigned char *pack_read(const pack &p, const char *name, int *size)
{
    *size = 0;
    int i = pack_find(p, name);
    if (i < 0) {
        SDL_SetError("%s has no entries", p.pak_path.c_str());
        return nullptr;
    }

    FILE *f = open_regular(p.pak_path, nullptr);
    if (!f) {
        SDL_SetError("Couldn't open %s", p.pak_path.c_str());
        return nullptr;
    }

    // Only bytes that lie inside the .pak are ever handed out.
    long long end = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        end = ftell(f);
    long long offset = p.offsets[i], length = p.sizes[i];
    if (end < 0 || offset + length > end || fseek(f, (long)offset, SEEK_SET) != 0) {
        fclose(f);
        SDL_SetError("%s: entry %s lies outside the pack", p.pak_path.c_str(), p.names[i]);
        return nullptr;
    }

    unsigned char *bytes = (unsigned char *)malloc(length > 0 ? (size_t)length : 1);
    if (!bytes)
        exit(2);
    if (fread(bytes, 1, (size_t)length, f) != (size_t)length) {
        fclose(f);
        free(bytes);
        SDL_SetError("%s: short read of entry %s", p.pak_path.c_str(), p.names[i]);
        return nullptr;
    }
    fclose(f);
    *size = (int)length;
    return bytes;
}
