// The five particle bursts that mark a cell the token has left.
#pragma once

void burst_spawn(int dx, int dy);
void bursts_reset();
void bursts_update_draw();
void bursts_tick();
