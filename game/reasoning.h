// Refutes positions the way a player reasons about them: a few named
// deductions, each sound (a position it calls lost cannot be won), and a short
// look-ahead in which every line has to end in one of them. Unlike the exact
// solver it says why, and how far ahead one has to look.
#pragma once
#include <cstdint>

#include "game/moves.h"

enum rs_deduction {
    RS_NONE = 0,
    RS_STUCK,    // no legal move (or the token stands on the goal), not won
    RS_ORPHAN,   // a live cell nothing can still step into
    RS_ISLAND,   // live cells the token cannot reach, or that cannot reach the goal
    RS_COUNT,    // a cell needs more leavings or arrivals than its open neighbours allow
    RS_PENDANT,  // a cell with one live neighbour that cannot carry its round trips
    RS_ROOM,     // a region behind one door that cannot be passed often enough
    RS_PARITY,   // the moves left cannot end on the goal's colour of the chessboard
    RS_DEDUCTION_COUNT
};

const char *rs_name(int deduction);  // "stuck", "orphan", …; "none"

struct rs_verdict {
    bool lost;
    int how;   // rs_deduction; RS_NONE when not lost
    int cell;  // the cell the deduction is about (the door, the orphan, …), or -1
};

// Whether b is visibly lost. A won position never is. Boards the game cannot
// make (several goals, a teleport code twice, a half whose partner is gone
// while the token is elsewhere) are only judged stuck or not.
rs_verdict rs_deduce(const rl_board &b);

enum { RS_DEFAULT_CAP = 12, RS_DEFAULT_BUDGET = 20000 };

struct rs_refutation {
    bool refuted;
    int how;        // deduction that ends the deepest line (RS_NONE when not refuted)
    int depth;      // R: 0 when the position after the move is visibly lost
    unsigned used;  // bit k set: deduction k ends some line
    long nodes;     // positions judged
};

// Whether playing dir from b loses, seen by the deductions: R = 0 when the
// position after it is visibly lost, else 1 + the largest R over its legal
// moves (every line must fail). Not refuted when a move is illegal, a line
// wins, R would exceed cap, or more than budget positions would be judged.
rs_refutation rs_refute(const rl_board &b, int dir, int cap = RS_DEFAULT_CAP, long budget = RS_DEFAULT_BUDGET);
