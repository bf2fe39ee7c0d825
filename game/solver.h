// Exhaustive solver: depth-first search over move sequences, with finished
// states remembered by a 128-bit hash in a table of bounded size, and dead
// states cut early.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/moves.h"

struct sv_result {
    int solutions;      // winning move sequences found, stopped at the cap
    bool complete;      // false when the node budget ran out before an answer
    uint64_t nodes;     // states expanded (memo hits not counted)
    std::string moves;  // the first solution, R/L/U/D
};

enum { SV_DEFAULT_LIMIT = 40000000, SV_MAX_CAP = 255 };
// The most one search's memo takes; past it, the search goes on slower
// rather than larger. Two may run at once in the game (hints and the
// editor's badge), beside its pictures and sound.
const size_t SV_MEMO_BYTES = 32 << 20;

// cap 1 proves or refutes; cap 2 tells a unique solution from several;
// larger caps (up to SV_MAX_CAP) measure how loose a level is.
// A nonzero order_seed shuffles the move order, so the first solution found
// may differ from run to run. Setting cancel (from another thread) stops the
// search as if its budget ran out.
sv_result sv_solve(const int8_t grid[100], int cap = 1, uint64_t node_limit = SV_DEFAULT_LIMIT, uint64_t order_seed = 0,
    const std::atomic<bool> *cancel = nullptr);

// The same from a position reached in play; a won position counts as one
// solution with no moves.
sv_result sv_solve_from(const rl_board &b, int cap = 1, uint64_t node_limit = SV_DEFAULT_LIMIT);

// A solution other than avoid (moves empty when there is none); solutions
// counts the others found, up to one.
sv_result sv_other(
    const int8_t grid[100], const std::string &avoid, uint64_t node_limit = SV_DEFAULT_LIMIT, uint64_t order_seed = 0);

// The solutions themselves, up to cap (at most SV_MAX_CAP), in the order the
// search meets them (the first is sv_solve's).  complete is false when the
// node budget ran out first; with cap solutions listed there may be more.
struct sv_lines {
    std::vector<std::string> lines;
    bool complete;
    uint64_t nodes;
};
sv_lines sv_solutions(const int8_t grid[100], int cap, uint64_t node_limit = SV_DEFAULT_LIMIT);

// The answer from a position in play: won already, winnable (with one winning
// continuation), lost (no continuation wins, a board without moves included),
// or unknown when the node budget ran out or cancel was set.
enum { SV_UNKNOWN, SV_WON, SV_WINNABLE, SV_LOST };
struct sv_answer {
    int state;
    uint64_t nodes;
    std::string moves;  // R/L/U/D, when winnable
};
// Reads b only; safe on a thread of its own (one search per thread at a time).
// memo_bytes below SV_MEMO_BYTES trades time for memory.
sv_answer sv_position(const rl_board &b, uint64_t node_limit = SV_DEFAULT_LIMIT,
    const std::atomic<bool> *cancel = nullptr, size_t memo_bytes = SV_MEMO_BYTES);

// A wrong turn off a winning line: after the line's first `at` moves, `move`
// (R/L/U/D) instead of the line's own leaves a position that cannot be won.
struct sv_trap {
    int at;
    char move;
    int pos;  // the token's cell before it, 10 * row + column
};
// Every such wrong turn along line, played from the level's start; a cancelled
// search finds fewer.
std::vector<sv_trap> sv_traps(const int8_t grid[100], const std::string &line, uint64_t node_limit = SV_DEFAULT_LIMIT,
    const std::atomic<bool> *cancel = nullptr);

// Positions along line, played from the level's start, with more than one legal
// move: the choices a player makes. An illegal move ends the walk.
int sv_decisions(const int8_t grid[100], const std::string &line);
