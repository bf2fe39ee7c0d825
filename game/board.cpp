#include "game/board.h"

// Placeholder until the game screen lands.
void level_start() {}
void level_setup() {}
void draw_backdrop() {}
void draw_cells() {}
void draw_token() {}
