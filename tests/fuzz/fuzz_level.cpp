// The level file: any bytes as level.txt.
#include "fuzz_support.h"
#include "game/levels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("level.txt", data, size);
    levels_read();
    // Only cell codes the rules and the cell sheet know.
    for (auto &level : level_store)
        for (auto &column : level)
            for (int code : column)
                FUZZ_CHECK(code >= CELL_EMPTY && code <= CELL_LAST);
    return 0;
}
