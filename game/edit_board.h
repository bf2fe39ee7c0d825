// The level editor's board without any drawing: placing cell kinds (one start,
// one goal and each teleport half once: placing another moves it), undo and
// redo of edits, the problems that keep it from being a fair level, and the
// solver's measures of it.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

enum { EB_CELLS = 100, EB_HISTORY = 200 };

// The palette: what a tap or the place key puts on a cell. Teleports are
// picked by pair; the board holds the halves' own codes.
enum {
    EB_PICK_EMPTY = 0,  // 1..9: numbers
    EB_PICK_RIGHT = 10,
    EB_PICK_UP,
    EB_PICK_LEFT,
    EB_PICK_DOWN,
    EB_PICK_START,
    EB_PICK_GOAL,
    EB_PICK_TELE_A,
    EB_PICK_TELE_B,
    EB_PICK_TELE_C,
    EB_PICKS
};

struct eb_board {
    int8_t grid[EB_CELLS];  // row-major, 10 * row + column, the level file's codes
    std::vector<std::vector<int8_t>> undo, redo;
};

void eb_clear(eb_board &e);                              // an empty board, no history
void eb_load(eb_board &e, const int8_t grid[EB_CELLS]);  // a level to edit, no history
// Puts pick on cell idx as one undoable edit; false when nothing changed.
bool eb_place(eb_board &e, int idx, int pick);
bool eb_undo(eb_board &e);
bool eb_redo(eb_board &e);
// The cell code a pick shows in the palette (a teleport pair by its first half).
int eb_pick_code(int pick);

// What is wrong with the board, in the words the editor shows: the level
// code's own check ("no start", "two starts", "teleport a without its
// partner"...), then "goal unreachable" (no neighbour can step onto it).
std::vector<std::string> eb_problems(const int8_t grid[EB_CELLS]);

// The solver's verdict on a board, counted up to EB_COUNT_CAP solutions.
enum { EB_COUNT_CAP = 100 };
enum { EB_CHECKING, EB_SOLVABLE, EB_NO_SOLUTION, EB_TOO_HARD };
struct eb_badge {
    int state = EB_CHECKING;
    int solutions = 0;             // with EB_SOLVABLE; above EB_COUNT_CAP means more than it
    bool counted = true;           // false when the count ran out of budget (at least `solutions`)
    int decisions = 0, traps = 0;  // along the first solution
};
// Solves grid within node_limit; cancel (set by another thread) stops it early,
// the answer then being EB_TOO_HARD or partial.
eb_badge eb_check(const int8_t grid[EB_CELLS], uint64_t node_limit, const std::atomic<bool> *cancel = nullptr);
// The badge's lines: "Solvable" / "No solution" / "Checking..." / "Too large to
// check", then "Unique" or "12 solutions" / "100+ solutions", then the measures.
std::string eb_badge_verdict(const eb_badge &b);
std::string eb_badge_count(const eb_badge &b);
std::string eb_badge_measures(const eb_badge &b);
