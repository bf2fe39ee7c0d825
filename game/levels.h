// The 80 levels, the cell codes and the board in play.
#pragma once
#include <string>
#include <vector>

// A cell code; the level file and the board hold nothing else.
enum {
    CELL_EMPTY = 0,  // a hole, or a cell used up
    // 1 to 9: a number cell, left that many times
    CELL_ARROW_RIGHT = 10,  // entered and left only to the right (column + 1)
    CELL_ARROW_UP = 11,     // row - 1
    CELL_ARROW_LEFT = 12,   // column - 1
    CELL_ARROW_DOWN = 13,   // row + 1
    CELL_START = 14,
    CELL_GOAL = 15,
    CELL_TELEPORT_A1 = 16,  // partners: A1-A2, B1-B2, C1-C2
    CELL_TELEPORT_B1 = 17,
    CELL_TELEPORT_C1 = 18,
    CELL_TELEPORT_A2 = 19,
    CELL_TELEPORT_B2 = 20,
    CELL_TELEPORT_C2 = 21,
    CELL_LAST = CELL_TELEPORT_C2
};

enum { LEVEL_COUNT = 80, LEVEL_SIDE = 10 };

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
