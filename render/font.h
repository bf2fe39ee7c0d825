// Bitmap fonts: a glyph picture plus a metrics file saying where each glyph lies.
#pragma once
#include "render/sprite.h"

// The sprite part holds the glyph picture; x, y are the pen and frame_h the text height.
class font : public sprite {
public:
    struct rect {
        int x, y, w, h;
    };

    float saved_x = 0, saved_y = 0;  // pen at the start of the last draw or measurement
    float text_w = 0, text_h = 0;    // size of the text drawn or measured last
    int glyph_count = 0;
    unsigned char glyph_of[256] = {};  // glyph index per character; unlisted ones show glyph 0
    int glyph_widths[255] = {};
    rect glyph_rects[255] = {};  // copy 0 of each glyph in the picture
    int row_height = 0;          // distance between stacked copies; hit-box height
    int space_width = 0;
    int variant = 0;  // which stacked copy is drawn

    // Reads folder + name after the picture is loaded; a missing or damaged file, or a
    // glyph outside the picture, leaves a font that draws nothing.
    void LoadMetrics(const char *folder, const char *name, int space, int row);
    // mode 0 at the pen, 1 centred, 2 right-aligned, 3 justified; left/right 0 = not given.
    void Print(const char *text, int mode, int left, int right);
    // Breaks text into lines that fit; two spaces force a break. Leaves y below the last line.
    void PrintWrapped(const char *text, int line_step, int mode, int left, int right);
    int TextWidth(const char *text);
    bool IsInside(int px, int py) const;  // on the box of the text drawn last

private:
    float advance(unsigned char c) const;
    bool inside_picture(const rect &r) const;
};

extern font verdana12, verdana7, verdana10, bravo80;
