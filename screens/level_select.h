// The level select ("levels"): the 80 levels in their groups, each shown
// locked, reachable, solved or solved without hints; a reachable one is played
// aside from the run and its win comes back here with a short "Solved" mark.
// Below them, "Custom levels" leads to the player's own levels.
#pragma once

enum { SELECT_LOCKED, SELECT_REACHABLE, SELECT_SOLVED, SELECT_NO_HINTS };
enum { SELECT_EXIT = 81, SELECT_CUSTOM = 82 };  // the cursor on the Exit or "Custom levels" entry

// The cursor: a level 1..80, SELECT_CUSTOM or SELECT_EXIT.
extern int select_cursor;

void enter_level_select();
// After a level chosen here (or by --level) was won: back, on it, marked "Solved".
void enter_level_select_after_win(int level);
void update_level_select();

int select_state(int n);  // from the records
// Where level n's cell stands in this layout: top-left corner and side.
void select_cell_box(int n, int &x, int &y, int &side);
// Draws the whole screen for the cursor (no input).
void select_draw();
