// The move in play on the game's board: the glide of one cell, the board and
// token kept in step with the shared move rules (game/moves.h), which alone
// say what is legal and what a move does; win and dead-end flags; undo and redo.
#pragma once

#include "game/moves.h"

enum { DIR_NONE, DIR_RIGHT, DIR_LEFT, DIR_DOWN, DIR_UP };

extern int move_dir;       // direction of the move in progress, DIR_NONE at rest
extern int move_frames;    // frames left in the move in progress
extern float move_px;      // pixels per frame, fixed by begin_move for the whole move
extern float token_frame;  // frame of the token sprite: 0-4 right, 5-9 left, 10-14 down, 15-19 up

// The level's history: every move and restart, for undo and redo. Nothing
// else edits it; the hints and the records read it.
extern rl_history move_history;
extern int &undo_count;  // steps undo can take back: move_history.done

extern int live_cells;   // cells above 0 at the last count
extern int last_live;    // code of the last of them (columns outer, rows inner)
extern int level_won;    // set when only the goal is left; level_setup clears it
extern int level_stuck;  // set when a finished move leaves no legal move

// What a step did, told once the board shows it: a move's glide ended, a step
// was taken back, or made again.
enum { STEP_MOVED = 1, STEP_UNDONE, STEP_REDONE };
// Whoever drives the moves hears each step here (the game screen: its sound
// and the hints); the rules themselves play and ask nothing. Null: no one.
extern void (*step_done)(int step);

struct cell_pos {
    int col, row;
};
// The token's cell, worked out from its sprite position.
cell_pos token_cell();

// Is a move of the token into (col, row), its neighbour in direction dir,
// legal? With record 1 the move state is reset and a legal move is pushed
// on the undo stack.
int try_move(int col, int row, int dir, int record);
// Starts the glide of a move try_move found legal, and takes its first step.
void begin_move(int dir);

// One frame of the glide; the game screen calls move_step[move_dir]() each
// frame until move_dir is DIR_NONE. The last step calls finish_move.
void step_right();
void step_left();
void step_down();
void step_up();
extern void (*const move_step[5])();

void finish_move();
void count_live_cells();
void check_after_move();
// The board and token in play as the shared move rules see them; false when
// the token is not on a cell of the level.
bool rules_position(rl_board &b);

// A new level: no steps yet.
void moves_forget();
// The level's board is set up: its start is the position in play.
void moves_level_began();
// A restart as a step of its own, so that undo brings the position back.
void moves_record_restart();
// Takes back the last step; a move still gliding is finished at once first.
void undo_move();
// Makes the last undone step again, with the token at rest (else nothing).
void redo_move();
bool redo_possible();
