// The five particle bursts that mark a cell the token has left.
#pragma once
#include "render/particles.h"

enum { BURST_SLOTS = 5 };
extern emitter bursts[BURST_SLOTS];
extern int burst_timer[BURST_SLOTS];  // frames each slot still runs; 0 = free

// A burst over the cell whose corner is (offset_x + dx, offset_y + dy);
// dropped when all five slots run.
void burst_spawn(int dx, int dy);
void bursts_reset();        // stops and empties every slot
void bursts_update_draw();  // once per frame, for the running slots
void bursts_tick();         // once per frame, after drawing
