// The dead-end warning and the hint: after every move the solver, on a worker
// thread with a copy of the position, finds out whether the level can still
// be won; the game screen shows the answer without ever waiting for it.
#pragma once

// What is known about the position in play.
enum { HINT_PENDING, HINT_WINNABLE, HINT_LOST, HINT_UNKNOWN, HINT_WON };
extern int hint_state;
extern int hint_dir;            // with HINT_WINNABLE: the next move of a winning line
extern int hint_back;           // with HINT_LOST: moves to undo to be winnable again, 0 when unknown
extern int dead_end;            // the warning is up: the position is known to be lost
extern int hint_col, hint_row;  // with hint_frames > 0: the cell marked as the next move's target
extern int hint_frames;         // frames the mark (or the undo advice) stays up
extern int hint_advice;         // with hint_frames > 0: 1 while the undo advice shows instead of a mark
extern int hint_asked;          // a hint waits for the answer

// The position changed (level start, a finished move, an undo): forget the
// answer and ask again. Clears the mark and the warning's cause at once.
void hints_position_changed();
// Once a frame: takes a finished answer, counts the mark down.
void hints_poll();
// The hint key or button: marks the next move, or advises how far to undo.
void hint_request();
// Draws the warning, the mark and the advice for the current layout.
void hints_draw();
// Whether the answer for the position in play has arrived.
bool hints_ready();
// Frames the text font f drew last: the button the undo advice points at.
class font;
void hint_mark_text(const font &f);
// What hints_draw and hint_mark_text drew in this frame: the warning's moon and
// lines, the frame round "Undo"; each layout keeps them in free space.
#include <vector>

#include "render/shapes.h"
const std::vector<shape_rect> &hints_drawn();
// Where the Hint button stands in this layout, in which font variant (false:
// no room for one).
bool hint_button_place(int &x, int &y, int &variant);
