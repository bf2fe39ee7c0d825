// custom.tll: any bytes as the player's list of levels. What loads is a list
// of readable codes within its bound, and written again it reads back the same.
#include <string>

#include "fuzz_support.h"
#include "game/custom_levels.h"
#include "game/level_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text((const char *)data, size), complaints;
    std::vector<custom_entry> first, again;
    if (!custom_parse(text, first, complaints))
        return 0;
    FUZZ_CHECK(first.size() <= CUSTOM_MOST);
    for (const custom_entry &e : first) {
        lc_level lv;
        std::string reason;
        FUZZ_CHECK(lc_decode(e.code, lv, reason) && lc_encode(lv) == e.code);
        FUZZ_CHECK(e.name == lc_fit_name(e.name));
    }
    FUZZ_CHECK(custom_parse(custom_format(first), again, complaints));
    FUZZ_CHECK(again.size() == first.size());
    for (size_t i = 0; i < first.size(); i++)
        FUZZ_CHECK(again[i].code == first[i].code && again[i].name == first[i].name && again[i].won == first[i].won);
    return 0;
}
