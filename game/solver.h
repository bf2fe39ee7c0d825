// Exhaustive solver: depth-first search over move sequences, with every
// finished state remembered by a 128-bit hash and dead states cut early.
#pragma once
#include <cstdint>
#include <string>

#include "game/moves.h"

struct sv_result {
    int solutions;      // winning move sequences found, stopped at the cap
    bool complete;      // false when the node budget ran out before an answer
    uint64_t nodes;     // states expanded (memo hits not counted)
    std::string moves;  // the first solution, R/L/U/D
};

enum { SV_DEFAULT_LIMIT = 40000000, SV_MAX_CAP = 255 };

// cap 1 proves or refutes; cap 2 tells a unique solution from several;
// larger caps (up to SV_MAX_CAP) measure how loose a level is.
// A nonzero order_seed shuffles the move order, so the first solution found
// may differ from run to run.
sv_result sv_solve(
    const int8_t grid[100], int cap = 1, uint64_t node_limit = SV_DEFAULT_LIMIT, uint64_t order_seed = 0);

// The same from a position reached in play; a won position counts as one
// solution with no moves.
sv_result sv_solve_from(const rl_board &b, int cap = 1, uint64_t node_limit = SV_DEFAULT_LIMIT);

// A solution other than avoid (moves empty when there is none); solutions
// counts the others found, up to one.
sv_result sv_other(
    const int8_t grid[100], const std::string &avoid, uint64_t node_limit = SV_DEFAULT_LIMIT, uint64_t order_seed = 0);
