#include "game/levels.h"

// Placeholder until the level data lands.
void levels_read() {}
