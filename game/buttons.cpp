#include "game/buttons.h"

// Placeholder until the game screen lands.
void game_buttons() {}
void ingame_question(int) {}
