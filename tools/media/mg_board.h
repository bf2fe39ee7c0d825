// The eight board themes: the board pictures 1.jpg to 8.jpg and the
// matching cell sheets klocki.jpg, klocki2.jpg to klocki8.jpg.
#pragma once
#include "mg_paint.h"

struct mg_theme {
    const char *name;
    uint32_t sky_top, sky_mid, sky_low;
    uint32_t land_top, land_foot;
    uint32_t tile_a, tile_b;  // number tiles, top and foot
    uint32_t groove;          // the gap between tiles
    uint32_t accent;          // arrows and trims
};

extern const mg_theme MG_THEMES[8];

const int MG_CELL_FRAMES = 21, MG_CELLS_ACROSS = 7;

// Base units: a board is 240 square, a cell 24 square.
void mg_paint_board(cairo_t *cr, int theme);
void mg_paint_cell(cairo_t *cr, int theme, int code);  // code 1 to 21
void mg_paint_cells(cairo_t *cr, int theme);           // the whole sheet, 7 x 3 frames
