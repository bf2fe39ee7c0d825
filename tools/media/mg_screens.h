// The screen-sized pictures: loading, intro, panel (gra), questions,
// bad level, level title and the end-of-game set. Each call paints in
// pixels of the layout (it scales the context itself).
#pragma once
#include "mg_layout.h"

#include <cairo.h>

void mg_draw_loading(cairo_t *cr, const mg_layout &L);
void mg_draw_intro(cairo_t *cr, const mg_layout &L);
void mg_draw_panel(cairo_t *cr, const mg_layout &L);
void mg_draw_question(cairo_t *cr, const mg_layout &L);
void mg_draw_bad(cairo_t *cr, const mg_layout &L);
void mg_draw_level(cairo_t *cr, const mg_layout &L);
void mg_draw_end1(cairo_t *cr, const mg_layout &L);
void mg_draw_end_strip(cairo_t *cr, const mg_layout &L);  // 16*s wide
// step 3: the congratulation, step 4: the thanks; painted over a full
// screen, of which the left end_text_width() pixels are kept.
void mg_draw_end_text(cairo_t *cr, const mg_layout &L, int step);
int mg_end_text_width(const mg_layout &L);
