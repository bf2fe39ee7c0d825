#include "game/game_screen.h"

// Placeholder until the game screen lands.
void game_update() {}
