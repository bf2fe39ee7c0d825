// Starting a level and drawing the board: backdrop, cells and token.
#pragma once
#include <string>

#include "game/level_code.h"

// Starts level settings.level from its beginning: a new game tune, the level
// number zooming in, the board copied from the level store. Enters "gra".
void level_start();
// The restart question's "YES": the same level from its beginning, as a step
// of the level's history that undo takes back.
void level_restart();
// A level chosen in the level select is played aside from the run: its win
// calls after_win (with the level) instead of going on to the next level, and the run's level
// (cont.tll's) is kept as it was. Also used to start a level directly.
void level_start_replay(int n, void (*after_win)(int level));
bool level_is_replay();
// Back to the run's level, when a replayed level is won or left; a custom
// level in play is over too (without its after).
void replay_leave();
// The replayed level was won: records kept, the run's level back, after_win called.
void replay_won();

// A custom level (a level code's) is played aside from the run too, with the
// normal rules, warning and hints, its name for a number and its look's
// pictures; its win (marked in the custom list when it is there) or leaving it
// through the pause menu or the quit question calls after instead of going on.
// The run's level (cont.tll) and the 80 levels' records stay as they were.
void level_start_custom(const lc_level &lv, void (*after)(bool won));
bool level_is_custom();
const lc_level &level_custom();  // the custom level in play
// Leaving play: a custom level in play is over and its after(false) called,
// then true; false when none is in play (the caller goes where it would).
bool custom_leave();
// The custom level in play was won: marked in the custom list, after(true) called.
void custom_won();

// The part of level_start that needs no new tune; a level number outside
// 1..80 is clamped first, so a damaged cont.tll cannot index past the levels.
void level_setup();

// A cell of the level in play as it starts (the custom level's, or the run's
// level's); outside the board, empty.
int level_start_cell(int col, int row);

// Picture set of level n (1..80): ten levels share one cell sheet and board.
std::string cell_sheet_name(int n);
std::string board_picture_name(int n);

// The level-number picture that opens every level.
void draw_level_title();
// Panel and board picture for the current screen layout.
void draw_backdrop();
void draw_cells();
void draw_token();
