// Level codes: any bytes as a code typed, pasted or put in a link. A code that
// is taken holds a playable level and is that level's one code.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "game/level_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string code((const char *)data, size), reason;
    lc_level lv{}, before{};
    memset(lv.grid, 7, sizeof lv.grid);
    lv.name = "before";
    before = lv;
    if (!lc_decode(code, lv, reason)) {
        // Refused: a reason, and nothing loaded.
        FUZZ_CHECK(!reason.empty());
        FUZZ_CHECK(memcmp(lv.grid, before.grid, sizeof lv.grid) == 0 && lv.name == before.name);
        return 0;
    }
    std::string why;
    FUZZ_CHECK(lc_check_board(lv.grid, why));
    FUZZ_CHECK(lv.look >= 0 && lv.look < LC_LOOK_COUNT);
    FUZZ_CHECK(lv.name == lc_fit_name(lv.name));
    std::string again = lc_encode(lv);
    FUZZ_CHECK(again.size() <= LC_CODE_MAX && code.find(again) != std::string::npos);
    return 0;
}
