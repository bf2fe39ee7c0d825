// Every picture, font and sound the game loads at start-up, and the loading screen.
#pragma once
#include "render/sprite.h"

extern sprite background;           // loading.jpg, then intro.jpg
extern sprite token;                // ja.bmp, frames 24*scale
extern sprite particle_picture;     // particle.bmp, frames 5*scale
extern sprite panel_picture;        // gra.jpg
extern sprite question_picture;     // areyou.jpg
extern sprite bad_picture;          // bad.jpg
extern sprite level_title_picture;  // level.jpg
extern sprite cell_sheet;           // klocki*.jpg, frames 24*scale
extern sprite board_picture;        // 1.jpg..8.jpg, loaded per level
extern sprite end_pictures[4];      // end1.jpg..end4.jpg
// The four fonts (verdana12, verdana7, verdana10, bravo80) are declared with the font class.

void load_assets();
void load_pictures();
