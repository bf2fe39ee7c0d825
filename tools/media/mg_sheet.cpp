/*
 * Renders one layout's art to a PNG contact sheet in two passes. The first pass flows every item
 * into rows and records its top-left corner in pos. The second pass draws each item into its own
 * clipped cell with a label above it. The two loops must walk items in the same order. Items are
 * five screen mock-ups followed by every preview. Pictures are looked up by name, and a missing
 * one simply draws nothing, because blit ignores null. Text is drawn glyph by glyph from the font
 * bitmaps, with the same advance the game uses.
 */
#include "mg_sheet.h"

#include "mg_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Linear search that returns the first preview with this name, or null; null results are passed
// straight on to blit, which then does nothing.
const mg_preview *find(const mg_media &m, const std::string &name)
{
    for (const mg_preview &p : m.previews)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Copies the w×h rectangle at (sx, sy) of the preview to (x, y). It clips to the destination
// rectangle and offsets the source surface by (x - sx, y - sy), so the source point lands on the
// destination corner.
void blit(
    cairo_t *cr, const mg_preview *p, double x, double y, double sx = 0, double sy = 0, double w = -1, double h = -1)
{
    if (!p)
        return;
    // Only w is tested: leaving w at its default of -1 selects the whole picture, and h is
    // replaced along with it.
    if (w < 0) {
        w = p->art->w;
        h = p->art->h;
    }
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, p->art->surf, x - sx, y - sy);
    // The nearest filter keeps the pixel art blocky when a zoomed cell scales the context.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Text drawn the way the game draws it: glyph rectangles, advance w + 1.
struct font_ref {
    const mg_font *f;
    const mg_preview *pic;
};

// Draws text and returns the x just past the last glyph. Mode 0 starts at x, mode 1 centres the
// text in screen_w, and mode 2 right-aligns it to screen_w. A variant of n reads glyphs n font
// rows lower in the bitmap, where the highlighted copy lies. Each character uses the last glyph
// index whose character matches; unlisted characters fall back to glyph 0.
int print(cairo_t *cr, font_ref fr, const char *text, double x, double y, int variant, int mode = 0, int screen_w = 0)
{
    auto width = [&]() {
        int w = 0;
        for (const char *c = text; *c; c++) {
            if (*c == ' ') {
                w += fr.f->space;
                continue;
            }
            size_t g = 0;
            for (size_t i = 0; i < fr.f->chars.size(); i++)
                if (fr.f->chars[i] == (unsigned char)*c)
                    g = i;
            w += fr.f->rects[g].w + 1;
        }
        return w;
    };
    if (mode == 1)
        x = (screen_w - width()) / 2;
    if (mode == 2)
        x = screen_w - width();
    for (const char *c = text; *c; c++) {
        if (*c == ' ') {
            x += fr.f->space;
            continue;
        }
        size_t g = 0;
        for (size_t i = 0; i < fr.f->chars.size(); i++)
            if (fr.f->chars[i] == (unsigned char)*c)
                g = i;
        const mg_glyph_rect &r = fr.f->rects[g];
        // Positions are truncated to whole pixels so glyph edges stay sharp.
        blit(cr, fr.pic, (int)x, (int)y, r.x, r.y + variant * fr.f->row, r.w, r.h);
        x += r.w + 1;
    }
    return (int)x;
}

void label(cairo_t *cr, const std::string &text, double x, double y)
{
    mg_text_style st;
    st.face = MG_SANS_BOLD;
    st.size = 13;
    st.top = st.foot = mg_hex(0x202020);
    mg_text(cr, text.c_str(), x, y, 0, st);
}

// Paints an 8-pixel grey checkerboard behind .bmp pictures. The min trims the last tile in each
// row and column so the board never passes w×h.
void checker(cairo_t *cr, double x, double y, double w, double h)
{
    for (int j = 0; j * 8 < h; j++)
        for (int i = 0; i * 8 < w; i++) {
            double v = ((i + j) & 1) ? 0.55 : 0.75;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8), std::min(8.0, h - j * 8));
            cairo_fill(cr);
        }
}

}  // namespace

bool mg_contact_sheet(const mg_media &m, const mg_layout &L, const std::string &png_path)
{
    // C is one board cell, 24 base units scaled by s. The sheet is at least 1800 wide, or two
    // screens plus a margin for wide layouts; for example, L.w 1024 gives 2108.
    const int s = L.s, C = 24 * s, W = std::max(1800, L.w * 2 + 60);
    // Flow the items into rows; first measure, then draw.
    struct item {
        std::string title;
        int w, h, zoom;
        const mg_preview *p;
        int kind;  // 0 picture, 1 game mock, 2 menu mock, 3 end mock, 4 level mock, 5 question mock
    };
    std::vector<item> items;
    items.push_back({"game screen", L.w, L.h, 1, nullptr, 1});
    items.push_back({"menu on intro.jpg", L.w, L.h, 1, nullptr, 2});
    items.push_back({"level title", L.w, L.h, 1, nullptr, 4});
    items.push_back({"question", L.w, L.h, 1, nullptr, 5});
    items.push_back({"end composition 3", L.w, L.h, 1, nullptr, 3});
    for (const mg_preview &p : m.previews) {
        // Framed sheets and .bmp pictures are enlarged, 3× at scale 1 and 2× otherwise. Other
        // pictures, and bravo80.bmp, stay at 1:1.
        int zoom = (p.frame_w > 0 || p.name.find(".bmp") != std::string::npos) ? (s == 1 ? 3 : 2) : 1;
        if (p.name == "bravo80.bmp")
            zoom = 1;
        items.push_back({p.name, p.art->w * zoom, p.art->h * zoom, zoom, &p, 0});
    }
    std::vector<std::pair<int, int>> pos;
    int x = 20, y = 30, row_h = 0;
    for (const item &it : items) {
        // Starts a new row when the item would pass the right margin, unless it is already first
        // in its row (x == 20). This lets an over-wide item still be placed. Rows are 36 apart
        // beyond the tallest item, which leaves room for the labels.
        if (x + it.w > W - 20 && x > 20) {
            x = 20;
            y += row_h + 36;
            row_h = 0;
        }
        pos.push_back({x, y});
        x += it.w + 24;
        row_h = std::max(row_h, it.h);
    }
    const int H = y + row_h + 30;
    mg_canvas sheet(W, H);
    cairo_t *cr = sheet.cr;
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.88);
    cairo_paint(cr);
    // Fonts are taken from m.fonts by position and paired with their bitmap previews by file name.
    font_ref v12{&m.fonts[0], find(m, "verdana12.bmp")}, v10{&m.fonts[1], find(m, "verdana10.bmp")};
    font_ref v7{&m.fonts[2], find(m, "verdana7.bmp")}, b80{&m.fonts[3], find(m, "bravo80.bmp")};
    for (size_t i = 0; i < items.size(); i++) {
        const item &it = items[i];
        double ix = pos[i].first, iy = pos[i].second;
        label(cr, it.title, ix, iy - 6);
        // The save, clip and translate let each mock-up draw in local coordinates from (0, 0)
        // without spilling into neighbouring cells. The matching restore is at the end of the
        // loop.
        cairo_save(cr);
        cairo_rectangle(cr, ix, iy, it.w, it.h);
        cairo_clip(cr);
        cairo_translate(cr, ix, iy);
        if (it.kind == 0) {
            if (it.p->name.find(".bmp") != std::string::npos)
                checker(cr, 0, 0, it.w, it.h);
            // The scale comes after the checker, so the checker stays in sheet pixels while the
            // picture is zoomed.
            cairo_scale(cr, it.zoom, it.zoom);
            blit(cr, it.p, 0, 0);
            // Frame boundaries are drawn as translucent red lines. The width 1/zoom keeps them one
            // sheet pixel wide after the scale.
            if (it.p->frame_w > 0) {
                cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.5);
                cairo_set_line_width(cr, 1.0 / it.zoom);
                for (int fx = 0; fx <= it.p->art->w; fx += it.p->frame_w) {
                    cairo_move_to(cr, fx, 0);
                    cairo_line_to(cr, fx, it.p->art->h);
                }
                for (int fy = 0; fy <= it.p->art->h; fy += it.p->frame_h) {
                    cairo_move_to(cr, 0, fy);
                    cairo_line_to(cr, it.p->art->w, fy);
                }
                cairo_stroke(cr);
            }
        } else if (it.kind == 1) {
            // tall600 layouts offset the board by 60 in both directions. The gra.jpg panel is
            // drawn behind it only on non-square layouts.
            int ox = L.tall600() ? 60 : 0, oy = ox;
            if (!L.square())
                blit(cr, find(m, "gra.jpg"), 0, 0);
            blit(cr, find(m, "1.jpg"), ox, oy);
            const mg_preview *cells = find(m, "klocki.jpg");
            // A sample board: every code once, with holes.
            for (int r = 0; r < 10; r++)
                for (int c = 0; c < 10; c++) {
                    // Codes cycle 0..22 across the 100 cells; 0 and 22 are skipped, and cells with
                    // (r + c) % 7 == 3 become holes. Code k draws frame k - 1 of a 7-across cell
                    // sheet. For example, r=1, c=3 gives code 13, so frame 12 at column 5, row 1.
                    int code = (r * 10 + c) % 23;
                    if (code == 0 || code > 21 || (r + c) % 7 == 3)
                        continue;
                    int f = code - 1;
                    blit(cr, cells, ox + c * C, oy + r * C, (f % 7) * C, (f / 7) * C, C, C);
                }
            const mg_preview *tok = find(m, "ja.bmp");
            blit(cr, tok, ox + 4 * C, oy + 3 * C, 0, 0, C, C);
            // The second token is the frame at column 2, row 2 of the 5-across token sheet, which
            // is frame 12.
            blit(cr, tok, ox + 5 * C, oy + 3 * C, C * 2, C * 2, C, C);
            const mg_preview *sp = find(m, "particle.bmp");
            for (int k = 0; k < 6; k++)
                blit(cr, sp, ox + 6 * C + k * 3 * s, oy + 3 * C + (k % 3) * 5 * s, k * 5 * s, 0, 5 * s, 5 * s);
            // The button placement depends on the layout. tall600 stacks the four buttons in a
            // column at 310*s. The 240*s-high layout puts them in the corners with variant 1.
            // Other layouts use two rows below the board, right-aligning the second button of each
            // row against L.w.
            if (L.tall600()) {
                const char *b[4] = {"Restart", "Save&Quit", "Undo", "Sound On"};
                for (int k = 0; k < 4; k++)
                    print(cr, v10, b[k], 310 * s, (10 + 20 * k) * s, 0);
            } else if (L.h == 240 * s) {
                print(cr, v10, "Restart", s, s, 1);
                print(cr, v10, "Undo", s, 225 * s, 1);
                print(cr, v10, "Sound On", 0, 225 * s, 1, 2, L.w);
                print(cr, v7, "X", 0, s, 1, 2, L.w);
            } else {
                print(cr, v10, "Restart", s, 241 * s, 0);
                print(cr, v10, "Save&Quit", 0, 241 * s, 0, 2, L.w);
                print(cr, v10, "Undo", s, 305 * s, 0);
                print(cr, v10, "Sound On", 0, 305 * s, 0, 2, L.w);
                print(cr, v7, "X", 0, s, 1, 2, L.w);
            }
        } else if (it.kind == 2) {
            blit(cr, find(m, "intro.jpg"), 0, 0);
            const char *e[6] = {"New game", "Continue", "How to play", "Options", "Credits", "Exit"};
            for (int k = 0; k < 6; k++)
                print(cr, v12, e[k], L.menu_x(), 20 * s + k * 30 * s, k == 1);
            // These are the same text origins that the layout test uses for the options and
            // how-to-play pages.
            int px = L.tall600() ? 80 * s : 30 * s, py = L.tall600() ? 40 * s : 4 * s;
            print(cr, v7, "Your aim is to clear all the cells. (eg. \"4\") {}[]|", px, py + 190 * s, 0);
            print(cr, v7, "Click on the screen or press any", 0, 180 * s, 0, 1, L.w);
            print(cr, v10, "Music Vol:  < 5 >", px, py + 165 * s, 1);
        } else if (it.kind == 3) {
            blit(cr, find(m, "end1.jpg"), 0, 0);
            blit(cr, find(m, "end2.jpg"), 0, 0);
            // The end2.jpg strip is laid at both the left edge and end_strip_x, and then end3.jpg
            // covers the left part, leaving the right strip visible.
            blit(cr, find(m, "end2.jpg"), L.end_strip_x(), 0);
            blit(cr, find(m, "end3.jpg"), 0, 0);
        } else if (it.kind == 4) {
            blit(cr, find(m, "level.jpg"), 0, 0);
            print(cr, b80, "37", 0, 120 * s, 0, 1, L.w);
        } else if (it.kind == 5) {
            blit(cr, find(m, "areyou.jpg"), 0, 0);
            const char *q[5] = {"Restart level", "ARE YOU SURE???", " ", "/", " "};
            for (int k = 0; k < 5; k++)
                print(cr, v12, q[k], 0, 80 * s + k * 22 * s, 0, 1, L.w);
            // The YES position depends on the layout: 72*s by default, 155*s when the height is
            // 600, and 114*s when the width is 320. The width check comes last, so it wins if both
            // hold. NO sits 64*s to the right, and YES is highlighted.
            int yx = 72 * s;
            if (L.h == 600)
                yx = 155 * s;
            if (L.w == 320)
                yx = 114 * s;
            print(cr, v12, "YES", yx, 146 * s, 1);
            print(cr, v12, "NO", yx + 64 * s, 146 * s, 0);
        }
        cairo_restore(cr);
    }
    // Returns true only when cairo reports that the PNG was written.
    return cairo_surface_write_to_png(sheet.surf, png_path.c_str()) == CAIRO_STATUS_SUCCESS;
}
