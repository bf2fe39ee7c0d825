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
