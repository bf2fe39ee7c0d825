// The editor's live badge: the board under edit is solved on a worker thread
// (a copy of it, the search cancelled when the board changes again); the
// editor polls for the answer each frame and never waits for it.
#pragma once
#include <cstdint>

#include "game/edit_board.h"

// A new board to check: the answer for the last one is dropped.
void ec_post(const int8_t grid[EB_CELLS]);
// The badge of the board posted last; state EB_CHECKING until it arrives.
eb_badge ec_poll();
