#include "game/levels.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/app.h"
#include "shell/paths.h"

int level_store[LEVEL_COUNT][LEVEL_SIDE][LEVEL_SIDE];
int board[LEVEL_SIDE + 1][LEVEL_SIDE + 1];

void levels_read()
{
    memset(level_store, 0, sizeof level_store);
    std::string path = media_path + "level.txt";
    FILE *f = open_regular(path, nullptr);
    if (!f)
        return;
    // Every byte is a cell: 10 and 13 are arrows, not line ends.
    for (int l = 0; l < LEVEL_COUNT; l++)
        for (int y = 0; y < LEVEL_SIDE; y++)
            for (int x = 0; x < LEVEL_SIDE; x++) {
                int byte = getc(f);
                int code = byte == EOF ? CELL_EMPTY : (int)(signed char)byte;
                // A damaged byte must not become a cell the rules or the
                // cell sheet know nothing about.
                if (code < CELL_EMPTY || code > CELL_LAST)
                    code = CELL_EMPTY;
                level_store[l][x][y] = code;
            }
    fclose(f);
}
