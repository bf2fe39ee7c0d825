// Bitmap fonts: a palettised glyph picture with a normal copy and, one row
// height below it, a highlighted copy, plus the metrics text the game reads.
#pragma once
#include "mg_image.h"

#include <string>
#include <vector>

struct mg_font_style {
    const char *name;        // picture and metrics base name
    const char *face;        // DejaVu file
    int px;                  // wanted pixel size at scale 1 (shrunk until it fits)
    int row;                 // row height at scale 1; 0: a single copy
    int cell;                // glyph height at scale 1
    int space;               // space advance at scale 1
    int outline;             // dark ring around the glyphs, at scale 1
    int shadow_x, shadow_y;  // dark drop shadow, at scale 1
};

extern const mg_font_style MG_FONTS[4];  // verdana12, verdana10, verdana7, bravo80

struct mg_glyph_rect {
    int x, y, w, h;
};

struct mg_font {
    mg_indexed pic;
    std::string metrics;
    std::vector<unsigned char> chars;  // character of each glyph; glyph 0 is '?'
    std::vector<mg_glyph_rect> rects;
    int row = 0, space = 0, px = 0;
};

mg_font mg_font_make(const mg_font_style &st, int s);
// The label texts are skipped by byte count when the game reads the metrics.
std::string mg_metrics_text(const std::vector<unsigned char> &chars, const std::vector<mg_glyph_rect> &rects);
