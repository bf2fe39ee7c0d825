// Drawing helpers shared by every picture: the moonlit sky, the moon,
// land silhouettes, glass panels and outlined picture text.
// All sizes are in base units; callers scale the context by the layout scale.
#pragma once
#include <cairo.h>
#include <cstdint>

struct mg_rgb {
    double r, g, b;
};
mg_rgb mg_hex(uint32_t rgb);
mg_rgb mg_mix(mg_rgb a, mg_rgb b, double t);
void mg_set(cairo_t *cr, mg_rgb c, double alpha = 1.0);
void mg_stop(cairo_pattern_t *p, double at, mg_rgb c, double alpha = 1.0);
// Fills the current path with the pattern, then lets the pattern go.
void mg_fill_with(cairo_t *cr, cairo_pattern_t *p);

// Small deterministic generator: the same arguments give the same bytes.
struct mg_rng {
    uint32_t state;
    explicit mg_rng(uint32_t seed)
        : state(seed * 2654435761u + 12345u)
    {
    }
    double next();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

void mg_rounded(cairo_t *cr, double x, double y, double w, double h, double r);

// Sky gradient from zenith to horizon over the whole area.
void mg_sky(cairo_t *cr, double w, double h, mg_rgb top, mg_rgb mid, mg_rgb low);
void mg_stars(cairo_t *cr, double x, double y, double w, double h, int count, uint32_t seed);
void mg_sparkle(cairo_t *cr, double x, double y, double r, mg_rgb c, double alpha);
// phase 0: full moon; 0 < phase < 1: a crescent, the shadow disc shifted by phase * 2r.
void mg_moon(cairo_t *cr, double cx, double cy, double r, double phase, double glow);
// Rolling land from base_y down to bottom; amp is the swell height.
void mg_hills(cairo_t *cr, double w, double bottom, double base_y, double amp, mg_rgb top, mg_rgb foot, uint32_t seed);
void mg_pines(cairo_t *cr, double w, double base_y, double height, mg_rgb col, uint32_t seed);
void mg_mist(cairo_t *cr, double w, double y, double h, mg_rgb c, double alpha);
// A dark, softly lit pane for text to sit on.
void mg_glass(cairo_t *cr, double x, double y, double w, double h, double r, double alpha);

enum { MG_SANS, MG_SANS_BOLD, MG_SERIF_BOLD, MG_SANS_CONDENSED_BOLD };
struct mg_text_style {
    int face = MG_SANS_BOLD;
    double size = 12;
    mg_rgb top{1, 1, 1}, foot{0.75, 0.8, 1};
    mg_rgb line{0.04, 0.04, 0.13};
    double line_w = 0;  // dark outline width
    double glow = 0;    // soft outer glow radius
    mg_rgb glow_c{0.6, 0.7, 1};
    double spacing = 0;  // extra room between letters
};
// align: 0 left, 1 centre, 2 right of x; y is the baseline. Returns the width.
double mg_text(cairo_t *cr, const char *text, double x, double y, int align, const mg_text_style &st);
double mg_text_width(cairo_t *cr, const char *text, const mg_text_style &st);
