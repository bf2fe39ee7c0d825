#include "game/bursts.h"

// Placeholder until the particles land: no burst is shown.
void burst_spawn(int, int) {}
void bursts_reset() {}
void bursts_update_draw() {}
void bursts_tick() {}
