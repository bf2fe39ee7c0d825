// Starting a level and drawing the board: backdrop, cells and token.
#pragma once

void level_start();   // starts level settings.level from its beginning; enters "gra"
void level_setup();
void draw_backdrop();
void draw_cells();
void draw_token();
