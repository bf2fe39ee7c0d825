// The 80 levels, the cell codes and the board in play.
#pragma once
#include <string>
#include <vector>

#include "game/cells.h"

// level_store[L][column][row]: level number L + 1, filled once by levels_read.
extern int level_store[LEVEL_COUNT][LEVEL_SIDE][LEVEL_SIDE];

// The level in play by column and row. Column 10 and row 10 are never written,
// so the cells just right of and below the level read as empty.
extern int board[LEVEL_SIDE + 1][LEVEL_SIDE + 1];

// Reads media_path + "level.txt": 80 levels of 100 raw bytes, row by row.
// A missing file leaves every level empty; bytes past the end of a short file
// and codes outside 0..21 are stored as CELL_EMPTY.
void levels_read();

// names.txt, made by the level tool beside level.txt: "group N Name" (N the
// group's first level) and "level N Title", a line each. Without it levels have
// no title and the groups are the picture sets of ten.
struct level_group {
    int first;  // its first level; it runs up to the next group's
    std::string name;
};
extern std::vector<level_group> level_groups;
void level_names_read();
const std::string &level_title(int n);  // "" when unknown
int level_group_of(int n);              // index into level_groups
