// The colour-keyed sprites: the token (ja.bmp) and the spark frames (particle.bmp).
#pragma once
#include <cairo.h>

const int MG_TOKEN_FRAMES = 20, MG_TOKEN_ACROSS = 5;
const int MG_SPARK_FRAMES = 6;

// Base units: token frames 24 square, 5 across (one row per direction:
// right, left, down, up); spark frames 5 square, all in one row.
void mg_paint_token_sheet(cairo_t *cr);
// One token frame in a 24 square: dir 0 right, 1 left, 2 down, 3 up; step 0 to 4.
void mg_paint_token(cairo_t *cr, int dir, int step);
void mg_paint_spark_sheet(cairo_t *cr);
