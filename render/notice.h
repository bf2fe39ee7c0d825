// The player's notice (core/notice) drawn at each flip and taken off again
// right after, so no screen's picture, back buffer or transition ever holds
// it, and it takes no input.
#pragma once
#include "core/notice.h"

// screen_flip's two halves: draw over the display, then put back what it covered
// (on the page at the next turn's start: see host_flip_shows_at_once).
void notice_draw();
void notice_remove();
