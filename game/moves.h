// The move rules of Trellune on a compact board: one token, moves R/L/U/D,
// each applied and taken back exactly. The solver, the game's hints and the
// level tool all play by these.  Grids are 100 codes, row-major (index 10*row + col),
// the same order as the level file.
#pragma once
#include <cstdint>
#include <string>

enum {
    RL_EMPTY = 0,
    RL_ARROW_RIGHT = 10,
    RL_ARROW_UP = 11,
    RL_ARROW_LEFT = 12,
    RL_ARROW_DOWN = 13,
    RL_START = 14,
    RL_GOAL = 15,
    RL_TELE_A1 = 16,
    RL_TELE_B1 = 17,
    RL_TELE_C1 = 18,
    RL_TELE_A2 = 19,
    RL_TELE_B2 = 20,
    RL_TELE_C2 = 21,
    RL_MAX_CODE = 21
};

// Directions share the game's numbering.
enum { RL_RIGHT = 1, RL_LEFT = 2, RL_DOWN = 3, RL_UP = 4 };

struct rl_board {
    uint8_t cell[100];  // codes 0..21; anything else was turned into 0 on load
    int pos;            // token cell, 10*row + col
    int live;           // cells with a code above 0
    int goals;          // cells holding the goal
};

// What one move changed, so the solver can take it back.
struct rl_undo {
    int pos;
    int left;  // cell left
    uint8_t left_code;
    int tele;  // teleport cell entered (emptied), or -1
    uint8_t tele_code;
    int live, goals;
};

inline bool rl_is_number(int c) { return c >= 1 && c <= 9; }
inline bool rl_is_arrow(int c) { return c >= 10 && c <= 13; }
inline bool rl_is_tele(int c) { return c >= 16 && c <= 21; }
inline int rl_tele_partner(int c) { return c < 19 ? c + 3 : c - 3; }
int rl_arrow_dir(int code);          // direction an arrow code allows
int rl_neighbour(int idx, int dir);  // -1 when off the board
char rl_dir_letter(int dir);         // 'R', 'L', 'D', 'U'
int rl_letter_dir(char c);           // 0 for anything else

// Codes outside 0..21 act as empty cells; returns false with no start cell.
// With several starts the token takes the last one in column-major order.
bool rl_init(rl_board &b, const int8_t grid[100]);
bool rl_legal(const rl_board &b, int dir);
void rl_apply(rl_board &b, int dir, rl_undo *u);
void rl_revert(rl_board &b, const rl_undo &u);
bool rl_won(const rl_board &b);
bool rl_any_move(const rl_board &b);

// Plays a move string from the level's start.
enum { RL_REPLAY_WON, RL_REPLAY_ILLEGAL, RL_REPLAY_EARLY_WIN, RL_REPLAY_NOT_WON, RL_REPLAY_NO_START };
int rl_replay(const int8_t grid[100], const std::string &moves, int *at = nullptr);

// Moves still to make from b to a win. Every winning line leaves each number
// cell its count, every other live cell once (a teleport pair once: one half is
// entered, the other left) and never the goal, so all of them have this length.
int rl_moves_left(const rl_board &b);

// The history of a level in play: one list for undo, redo and restart. Each
// entry is a step (a move or a restart) and the position before it; the first
// `done` entries were made, the ones after them up to `count` were undone and
// can be redone until a new step drops them. Full, it forgets its oldest step.
enum { RL_HISTORY_CAPACITY = 501 };
enum { RL_STEP_MOVE = 1, RL_STEP_RESTART = 2 };
struct rl_history {
    rl_board start;  // the level's first position, which a restart returns to
    rl_board before[RL_HISTORY_CAPACITY];
    uint8_t kind[RL_HISTORY_CAPACITY];
    uint8_t dir[RL_HISTORY_CAPACITY];  // of a move
    int done, count;
    int undos;  // steps taken back since the level began (restarts included)
};
void rl_history_begin(rl_history &h, const rl_board &start);
// A new step from position b: the steps that were undone are gone.
void rl_history_push(rl_history &h, const rl_board &b, int kind, int dir);
// Position after taking back the last step; false when there is none.
bool rl_history_undo(rl_history &h, rl_board &out);
// Position after making the last undone step again; false when there is none.
bool rl_history_redo(rl_history &h, rl_board &out);
