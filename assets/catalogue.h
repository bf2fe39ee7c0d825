// Every picture, font and sound the game loads at start-up, and the loading screen.
#pragma once
#include "render/sprite.h"

extern sprite background;  // loading.jpg, then intro.jpg

void load_assets();
void load_pictures();
