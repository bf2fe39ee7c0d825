#include "mg_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifndef MG_FONT_DIR
#define MG_FONT_DIR "/usr/share/fonts/truetype/dejavu/"
#endif

const mg_font_style MG_FONTS[4] = {
    {"verdana12", "DejaVuSans.ttf", 13, 19, 19, 5, 1, 0, 1},
    {"verdana10", "DejaVuSans.ttf", 11, 16, 16, 4, 1, 0, 1},
    {"verdana7", "DejaVuSansCondensed.ttf", 8, 11, 11, 3, 0, 0, 1},
    {"bravo80", "DejaVuSans-Bold.ttf", 64, 0, 80, 5, 2, 2, 2},
};

// Labels of exactly 13, 18, 19 and 18 bytes: the reader skips them by count.
static const char LABEL_COUNT[] = "glyphs count:";
static const char LABEL_CHARS[] = "\ncharacters list:\n";
static const char LABEL_WIDTHS[] = "\nwidths of glyphs:\n";
static const char LABEL_RECTS[] = "\nrectangles xywh:\n";
static_assert(sizeof LABEL_COUNT - 1 == 13, "label length");
static_assert(sizeof LABEL_CHARS - 1 == 18, "label length");
static_assert(sizeof LABEL_WIDTHS - 1 == 19, "label length");
static_assert(sizeof LABEL_RECTS - 1 == 18, "label length");

std::string mg_metrics_text(const std::vector<unsigned char> &chars, const std::vector<mg_glyph_rect> &rects)
{
    std::string t = LABEL_COUNT;
    t += " " + std::to_string(chars.size());
    t += LABEL_CHARS;
    for (unsigned char c : chars) {
        t += (char)c;
        t += ' ';
    }
    t += LABEL_WIDTHS;
    for (const mg_glyph_rect &r : rects)
        t += std::to_string(r.w) + " ";
    t += LABEL_RECTS;
    for (const mg_glyph_rect &r : rects)
        t += std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h) +
            "\n";
    return t;
}

struct coverage {
    int w = 0, h = 0, top = 0;  // top: rows above the baseline
    std::vector<uint8_t> a;
};

static coverage render(FT_Face face, unsigned char c, int big)
{
    coverage g;
    // Small sizes keep the face's own hinting for crisp stems.
    FT_Int32 flags = FT_LOAD_RENDER | (big ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Char(face, c, flags) != 0)
        return g;
    FT_Bitmap &b = face->glyph->bitmap;
    g.w = (int)b.width;
    g.h = (int)b.rows;
    g.top = face->glyph->bitmap_top;
    // Columns of faint anti-aliasing at the sides add only spacing: drop them.
    auto column_max = [&](int x) {
        int m = 0;
        for (int y = 0; y < g.h; y++)
            m = std::max(m, (int)b.buffer[y * b.pitch + x]);
        return m;
    };
    int x0 = 0, x1 = g.w;
    while (x0 < x1 && column_max(x0) < 40)
        x0++;
    while (x1 > x0 && column_max(x1 - 1) < 40)
        x1--;
    g.w = x1 - x0;
    if (g.w == 0)
        g.h = 0;
    g.a.resize((size_t)g.w * g.h);
    for (int y = 0; y < g.h; y++)
        for (int x = 0; x < g.w; x++)
            g.a[(size_t)y * g.w + x] = b.buffer[y * b.pitch + x0 + x];
    return g;
}

// Normal text: moonlight silver; highlighted: warm lamp gold; both fade a
// little toward their foot, and every soft edge blends into the dark ring.
static uint32_t text_colour(int variant, int band, int level)
{
    static const int top[2][3] = {{255, 255, 255}, {255, 246, 178}};
    static const int foot[2][3] = {{184, 198, 255}, {255, 178, 60}};
    static const int ring[3] = {16, 12, 40};
    double t = band / 3.0, k = level / 16.0;
    int rgb[3];
    for (int i = 0; i < 3; i++) {
        double col = top[variant][i] + (foot[variant][i] - top[variant][i]) * t;
        rgb[i] = (int)std::lround(ring[i] + (col - ring[i]) * k);
    }
    return 0xFF000000u | (uint32_t)(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
}

mg_font mg_font_make(const mg_font_style &st, int s)
{
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, (std::string(MG_FONT_DIR) + st.face).c_str(), 0, &face) != 0) {
        fprintf(stderr, "mediagen: cannot open font %s\n", st.face);
        exit(1);
    }
    const int ring = st.outline * s, sx = st.shadow_x * s, sy = st.shadow_y * s;
    const int cell = st.cell * s, row = st.row * s;
    const bool big = st.px >= 30;

    // Glyph 0 is what unknown characters draw; '?' says so honestly.
    std::vector<unsigned char> chars{'?'};
    for (int c = 32; c < 127; c++)
        if (c != '?')
            chars.push_back((unsigned char)c);

    std::vector<coverage> glyphs;
    int px = st.px * s, base = 0;
    for (;; px--) {
        FT_Set_Pixel_Sizes(face, 0, px);
        glyphs.clear();
        int top = 0, bottom = 0;
        for (unsigned char c : chars) {
            glyphs.push_back(render(face, c, big));
            if (glyphs.back().h > 0) {
                top = std::max(top, glyphs.back().top);
                bottom = std::max(bottom, glyphs.back().h - glyphs.back().top);
            }
        }
        if (ring + top + bottom + ring + sy <= cell || px <= 4) {
            // Centre the ink band in the cell.
            base = ring + top + (cell - (ring * 2 + sy + top + bottom)) / 2;
            break;
        }
    }

    // Lay the glyph cells out in bands; a band holds the normal copy and,
    // one row height lower, the highlighted copy.
    const int copies = row > 0 ? 2 : 1;
    const int band_h = row > 0 ? row * 2 : cell;
    const int max_w = (big ? 640 : 300) * s;
    std::vector<mg_glyph_rect> rects;
    int x = 1, y = 0;
    for (const coverage &g : glyphs) {
        // The ring's right column is left out: the next glyph's left ring
        // stands in the 1-pixel gap, which keeps the letters close.
        int w = g.h > 0 ? g.w + ring + sx : st.space * s;
        if (x + w + 1 > max_w) {
            x = 1;
            y += band_h;
        }
        rects.push_back({x, y, w, cell});
        x += w + 1;
    }
    const int pic_w = max_w, pic_h = y + band_h;

    mg_canvas cv(pic_w, pic_h);
    for (size_t i = 0; i < glyphs.size(); i++) {
        const coverage &g = glyphs[i];
        const mg_glyph_rect &r = rects[i];
        if (g.h == 0)
            continue;
        auto cov = [&](int gx, int gy) -> int {
            if (gx < 0 || gy < 0 || gx >= g.w || gy >= g.h)
                return 0;
            return g.a[(size_t)gy * g.w + gx];
        };
        const int ox = ring, oy = base - g.top;  // ink origin inside the cell
        for (int v = 0; v < copies; v++) {
            for (int cy = 0; cy < r.h; cy++) {
                uint32_t *line = cv.row(r.y + v * row + cy) + r.x;
                for (int cx = 0; cx < r.w; cx++) {
                    int a = cov(cx - ox, cy - oy);
                    // The ring: the ink grown by a disc, and the drop shadow.
                    int halo = std::max(0, cov(cx - ox - sx, cy - oy - sy));
                    for (int dy = -ring; dy <= ring; dy++)
                        for (int dx = -ring; dx <= ring; dx++)
                            if (dx * dx + dy * dy <= ring * ring + ring)
                                halo = std::max(halo, cov(cx - ox + dx, cy - oy + dy));
                    if (a < 64 && halo < 128)
                        continue;  // stays the key colour
                    int band = std::min(3, cy * 4 / r.h);
                    line[cx] = text_colour(v, band, (a * 16 + 127) / 255);
                }
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    mg_font f;
    f.pic = mg_quantise(cv);
    f.chars = chars;
    f.rects = rects;
    f.row = row;
    f.space = st.space * s;
    f.px = px;
    f.metrics = mg_metrics_text(chars, rects);
    return f;
}
