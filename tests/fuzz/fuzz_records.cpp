// progress.tll: any bytes as the records. What is kept is in range, and
// written again it reads back the same.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "game/records.h"

static bool same(const level_record &a, const level_record &b)
{
    return a.reached == b.reached && a.solved == b.solved && a.hints == b.hints && a.undos == b.undos &&
        a.seconds == b.seconds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static level_record first[LEVEL_COUNT + 1], again[LEVEL_COUNT + 1];
    std::string text((const char *)data, size), complaints;
    if (!records_parse(text, first, complaints))
        return 0;
    for (int n = 1; n <= LEVEL_COUNT; n++)
        FUZZ_CHECK(first[n].hints >= -1 && first[n].undos >= -1 && first[n].seconds >= -1);
    FUZZ_CHECK(!first[0].reached);
    FUZZ_CHECK(records_parse(records_format(first), again, complaints));
    for (int n = 0; n <= LEVEL_COUNT; n++)
        FUZZ_CHECK(same(first[n], again[n]));
    return 0;
}
