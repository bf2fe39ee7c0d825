// The cell codes and the size of a level: all the pure rules need of the
// levels, so the move rules, the solver and level codes include nothing else.
#pragma once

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
