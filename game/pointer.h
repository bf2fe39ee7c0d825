// The pen on the board: a tap on a cell next to the token, or a swipe, as a
// direction of one move.
#pragma once

// The direction from the token's cell to the cell under (x, y) when that cell
// is its neighbour on the board; DIR_NONE for the token's own cell, a far
// cell or a point off the board.
int pointer_tap_dir(int x, int y, int token_col, int token_row);
// The direction of a stroke of (dx, dy) pixels: its longer axis, when that is
// at least half a cell long and clearly longer than the other; else DIR_NONE.
int pointer_swipe_dir(int dx, int dy);
// Whether (x, y) lies on the board's cells.
bool pointer_on_board(int x, int y);
