/*
 * Supplies the drawing pieces every picture is made from: colour helpers, a seeded generator, sky,
 * stars, moon, hills, pines, mist, glass panes and styled text, all drawn in base units on the
 * caller's cairo context. Patterns passed to mg_fill_with are filled and then destroyed there.
 * Scenery that scatters shapes takes its values from mg_rng, so a given seed gives the same
 * picture every run. Text is measured and laid out one character at a time with its own spacing,
 * and each font face is opened once and cached for the rest of the run.
 */
#include "mg_paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef MG_FONT_DIR
// face_of appends a bare file name to this, so the folder must end with a slash.
#define MG_FONT_DIR "/usr/share/fonts/truetype/dejavu/"
#endif

// Splits 0xRRGGBB into 0..1 channels: 0x336699 gives 0.2, 0.4 and 0.6.
mg_rgb mg_hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }

mg_rgb mg_mix(mg_rgb a, mg_rgb b, double t)
{
    // Linear blend: t = 0 gives a, t = 1 gives b, and 0.5 gives the midpoint; t outside 0..1
    // extrapolates.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void mg_set(cairo_t *cr, mg_rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void mg_stop(cairo_pattern_t *p, double at, mg_rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

void mg_fill_with(cairo_t *cr, cairo_pattern_t *p)
{
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The pattern is destroyed here, so callers must not use or destroy it after passing it in.
    cairo_pattern_destroy(p);
}

double mg_rng::next()
{
    // A linear congruential step that wraps modulo 2^32. The top 24 bits divided by 2^24 give a
    // value from 0 up to 16777215/16777216, never 1.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

void mg_rounded(cairo_t *cr, double x, double y, double w, double h, double r)
{
    // The radius is capped at half the shorter side: a 10 by 4 box asked for r = 5 gets r = 2,
    // giving fully round ends.
    r = std::min(r, std::min(w, h) / 2);
    // A new sub-path keeps the first arc from being joined by a line to the current point of any
    // path already built.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void mg_sky(cairo_t *cr, double w, double h, mg_rgb top, mg_rgb mid, mg_rgb low)
{
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 0, h);
    mg_stop(p, 0, top);
    mg_stop(p, 0.55, mid);
    mg_stop(p, 1, low);
    cairo_rectangle(cr, 0, 0, w, h);
    mg_fill_with(cr, p);
}

void mg_sparkle(cairo_t *cr, double x, double y, double r, mg_rgb c, double alpha)
{
    // The glow disc reaches 2.2 radii and fades from 55% of alpha at the centre to nothing at its
    // rim.
    cairo_pattern_t *p = cairo_pattern_create_radial(x, y, 0, x, y, r * 2.2);
    mg_stop(p, 0, c, alpha * 0.55);
    mg_stop(p, 1, c, 0);
    cairo_arc(cr, x, y, r * 2.2, 0, 2 * M_PI);
    mg_fill_with(cr, p);
    // Four thin rays.
    mg_set(cr, mg_mix(c, {1, 1, 1}, 0.6), alpha);
    // Each ray tip is 2.6 radii out, and each curve bends through points 0.18 radii from the
    // centre, so the four points stay thin where they meet.
    cairo_move_to(cr, x, y - r * 2.6);
    cairo_curve_to(cr, x + r * 0.18, y - r * 0.18, x + r * 0.18, y - r * 0.18, x + r * 2.6, y);
    cairo_curve_to(cr, x + r * 0.18, y + r * 0.18, x + r * 0.18, y + r * 0.18, x, y + r * 2.6);
    cairo_curve_to(cr, x - r * 0.18, y + r * 0.18, x - r * 0.18, y + r * 0.18, x - r * 2.6, y);
    cairo_curve_to(cr, x - r * 0.18, y - r * 0.18, x - r * 0.18, y - r * 0.18, x, y - r * 2.6);
    cairo_fill(cr);
}

void mg_stars(cairo_t *cr, double x, double y, double w, double h, int count, uint32_t seed)
{
    mg_rng rng(seed);
    static const mg_rgb tints[4] = {{1, 1, 1}, {0.8, 0.87, 1}, {1, 0.95, 0.8}, {0.9, 0.82, 1}};
    for (int i = 0; i < count; i++) {
        // Every star takes its position, size roll and tint in this order, so seed and count fix
        // the whole field; adding stars leaves the earlier ones unchanged.
        double sx = x + rng.next() * w, sy = y + rng.next() * h;
        double big = rng.next();
        mg_rgb c = tints[(int)(rng.next() * 4) & 3];
        // Fainter toward the horizon.
        double fade = 1.0 - 0.6 * ((sy - y) / std::max(1.0, h));
        // fade is 1 at the top edge and 0.4 at the bottom, and max(1, h) avoids a division by zero
        // for a flat area. About 3.5% of stars become sparkles, about 16.5% larger dots, and the
        // rest small dots.
        if (big > 0.965) {
            mg_sparkle(cr, sx, sy, rng.range(0.9, 1.7), c, 0.95 * fade);
        } else {
            double r = big > 0.8 ? rng.range(0.45, 0.75) : rng.range(0.22, 0.45);
            mg_set(cr, c, rng.range(0.45, 1.0) * fade);
            cairo_arc(cr, sx, sy, r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void mg_moon(cairo_t *cr, double cx, double cy, double r, double phase, double glow)
{
    // The halo runs from 0.9 radii, just inside the disc, out to 1 + glow radii: glow 2.2 reaches
    // 3.2 radii.
    if (glow > 0) {
        cairo_pattern_t *g = cairo_pattern_create_radial(cx, cy, r * 0.9, cx, cy, r * (1 + glow));
        mg_stop(g, 0, mg_hex(0xFFF6D8), 0.38);
        mg_stop(g, 0.35, mg_hex(0xC8D0FF), 0.13);
        mg_stop(g, 1, mg_hex(0x8090FF), 0);
        cairo_arc(cr, cx, cy, r * (1 + glow), 0, 2 * M_PI);
        mg_fill_with(cr, g);
    }
    // Disc, spots and shadow cut go into a group so that DEST_OUT erases only moon pixels, not the
    // sky or halo already drawn on the target.
    cairo_push_group(cr);
    cairo_pattern_t *d = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    mg_stop(d, 0, mg_hex(0xFFFDF0));
    mg_stop(d, 0.7, mg_hex(0xF3E9C6));
    mg_stop(d, 1, mg_hex(0xCBBE98));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    mg_fill_with(cr, d);
    // Maria and craters, soft and faint.
    static const double spots[][3] = {{-0.3, -0.2, 0.28}, {0.25, 0.15, 0.22}, {-0.05, 0.45, 0.15}, {0.42, -0.35, 0.1},
        {-0.5, 0.25, 0.09}, {0.1, -0.5, 0.08}};
    for (auto &sp : spots) {
        // Spot offsets and sizes are fractions of r, so the markings scale with the moon.
        double x = cx + sp[0] * r, y = cy + sp[1] * r, rr = sp[2] * r;
        cairo_pattern_t *c = cairo_pattern_create_radial(x, y, 0, x, y, rr);
        mg_stop(c, 0, mg_hex(0xA89C80), 0.45);
        mg_stop(c, 0.8, mg_hex(0xB8AC8E), 0.3);
        mg_stop(c, 1, mg_hex(0xB8AC8E), 0);
        cairo_arc(cr, x, y, rr, 0, 2 * M_PI);
        mg_fill_with(cr, c);
    }
    if (phase > 0) {
        // The night side: cut away by a shifted disc with a soft terminator.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        // The cut disc moves right by phase * 2r and a little up: phase 0.5 shifts it one radius,
        // leaving a lit crescent on the left.
        double sx = cx + phase * 2 * r, sy = cy - r * 0.15;
        cairo_pattern_t *s = cairo_pattern_create_radial(sx, sy, r * 0.92, sx, sy, r * 1.06);
        // Alpha 0.94 rather than 1 leaves a trace of the night side visible.
        cairo_pattern_add_color_stop_rgba(s, 0, 0, 0, 0, 0.94);
        cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0, 0);
        cairo_arc(cr, sx, sy, r * 1.06, 0, 2 * M_PI);
        mg_fill_with(cr, s);
        // The operator is reset before the group is popped, so later drawing on this context
        // composites normally.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void mg_hills(cairo_t *cr, double w, double bottom, double base_y, double amp, mg_rgb top, mg_rgb foot, uint32_t seed)
{
    mg_rng rng(seed);
    // Two sines with random frequencies and phases make the ridge. Their weights 0.6 and 0.4 sum
    // to 1, so the ridge stays within base_y ± amp.
    double f1 = rng.range(1.2, 2.2), f2 = rng.range(2.5, 4.5), p1 = rng.range(0, 6), p2 = rng.range(0, 6);
    // The path starts at the bottom-left and ends at the bottom-right, so the fill closes
    // underneath the ridge.
    cairo_move_to(cr, 0, bottom);
    const int n = 64;
    for (int i = 0; i <= n; i++) {
        double t = (double)i / n;
        double y = base_y - amp * (0.6 * sin(t * f1 * M_PI + p1) + 0.4 * sin(t * f2 * M_PI + p2));
        cairo_line_to(cr, t * w, y);
    }
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    // The gradient starts at base_y - amp, the highest a crest can reach, and ends at the bottom.
    cairo_pattern_t *p = cairo_pattern_create_linear(0, base_y - amp, 0, bottom);
    mg_stop(p, 0, top);
    mg_stop(p, 1, foot);
    mg_fill_with(cr, p);
}

void mg_pines(cairo_t *cr, double w, double base_y, double height, mg_rgb col, uint32_t seed)
{
    mg_rng rng(seed);
    mg_set(cr, col);
    // Trees start 4 units left of the canvas and continue past its right edge. Each step is 0.22
    // to 0.5 of the full tree height, so rows of trees cover both edges.
    for (double x = -4; x < w + 8; x += rng.range(height * 0.22, height * 0.5)) {
        double h = height * rng.range(0.55, 1.0), half = h * 0.22;
        double y0 = base_y + rng.range(-1.0, 2.0);
        cairo_move_to(cr, x, y0 - h);
        // The outline goes down the right side in four tiers and then back up the left in mirror
        // order. At each tier but the last it steps in to 45% of the tier's width, which cuts the
        // notches between branch rows.
        for (int k = 1; k <= 4; k++) {
            double ty = y0 - h + h * k / 4.0, tw = half * (0.35 + 0.65 * k / 4.0);
            cairo_line_to(cr, x + tw, ty);
            if (k < 4)
                cairo_line_to(cr, x + tw * 0.45, ty);
        }
        for (int k = 4; k >= 1; k--) {
            double ty = y0 - h + h * k / 4.0, tw = half * (0.35 + 0.65 * k / 4.0);
            if (k < 4)
                cairo_line_to(cr, x - tw * 0.45, ty);
            cairo_line_to(cr, x - tw, ty);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        // The trunk is 5% of the tree's height wide and 4 units tall.
        cairo_rectangle(cr, x - h * 0.025, y0 - 0.5, h * 0.05, 4);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, base_y, w, 400);
    cairo_fill(cr);
}

void mg_mist(cairo_t *cr, double w, double y, double h, mg_rgb c, double alpha)
{
    // The band is clear at both edges and reaches full alpha only along its middle line.
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y, 0, y + h);
    mg_stop(p, 0, c, 0);
    mg_stop(p, 0.5, c, alpha);
    mg_stop(p, 1, c, 0);
    cairo_rectangle(cr, 0, y, w, h);
    mg_fill_with(cr, p);
}

void mg_glass(cairo_t *cr, double x, double y, double w, double h, double r, double alpha)
{
    // Soft shadow first, then the pane, a top sheen and a faint rim.
    for (int i = 4; i >= 1; i--) {
        // The shadow rings grow 0.8 units per step on each side but only 0.4 above against 1.2
        // below, so at i = 4 the shadow reaches 3.2 units left and right, 1.6 above and 4.8 below.
        mg_rounded(cr, x - i * 0.8, y - i * 0.4, w + i * 1.6, h + i * 1.6, r + i);
        cairo_set_source_rgba(cr, 0, 0, 0.03, 0.06 * alpha);
        cairo_fill(cr);
    }
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y, 0, y + h);
    mg_stop(p, 0, mg_hex(0x1C2050), 0.62 * alpha);
    mg_stop(p, 1, mg_hex(0x0A0C26), 0.72 * alpha);
    mg_rounded(cr, x, y, w, h, r);
    cairo_set_source(cr, p);
    // fill_preserve keeps the rounded outline so that the rim below strokes the same path.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_pattern_t *rim = cairo_pattern_create_linear(0, y, 0, y + h);
    mg_stop(rim, 0, mg_hex(0xD8E0FF), 0.45 * alpha);
    mg_stop(rim, 0.5, mg_hex(0x8890D0), 0.14 * alpha);
    mg_stop(rim, 1, mg_hex(0xA0A8FF), 0.25 * alpha);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // The sheen covers at most the top 30 units, so only the upper part of a tall pane is lit.
    cairo_pattern_t *sheen = cairo_pattern_create_linear(0, y, 0, y + std::min(h, 30.0));
    mg_stop(sheen, 0, mg_hex(0xFFFFFF), 0.10 * alpha);
    mg_stop(sheen, 1, mg_hex(0xFFFFFF), 0);
    mg_rounded(cr, x + 1, y + 1, w - 2, std::min(h - 2, 30.0), r);
    mg_fill_with(cr, sheen);
}

// Each face is made on first use and kept for the rest of the run. A font file that cannot be
// opened ends the program with status 1.
static cairo_font_face_t *face_of(int which)
{
    static const char *files[] = {
        "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSansCondensed-Bold.ttf"};
    static FT_Library lib = nullptr;
    static cairo_font_face_t *faces[4] = {};
    if (!faces[which]) {
        FT_Face f;
        if ((!lib && FT_Init_FreeType(&lib) != 0) ||
            FT_New_Face(lib, (std::string(MG_FONT_DIR) + files[which]).c_str(), 0, &f) != 0) {
            fprintf(stderr, "mediagen: cannot open font %s\n", files[which]);
            exit(1);
        }
        // The FreeType face is never released here; the cached cairo face depends on it for the
        // whole run.
        faces[which] = cairo_ft_font_face_create_for_ft_face(f, 0);
    }
    return faces[which];
}

static void use_font(cairo_t *cr, const mg_text_style &st)
{
    cairo_set_font_face(cr, face_of(st.face));
    cairo_set_font_size(cr, st.size);
    cairo_font_options_t *o = cairo_font_options_create();
    // With metric hinting off, advances are not rounded to whole device units, so measured widths
    // follow the context's scale smoothly.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double mg_text_width(cairo_t *cr, const char *text, const mg_text_style &st)
{
    use_font(cr, st);
    double w = 0;
    int n = 0;
    // Widths are summed one character at a time, the same way text_path places them, so no kerning
    // between pairs is ever applied.
    for (const char *p = text; *p; p++, n++) {
        char one[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        w += e.x_advance;
    }
    // Spacing goes only between letters: "abc" with spacing 2 adds 4, and one letter or an empty
    // string adds nothing.
    return w + (n > 1 ? (n - 1) * st.spacing : 0);
}

static void text_path(cairo_t *cr, const char *text, double x, double y, const mg_text_style &st)
{
    for (const char *p = text; *p; p++) {
        char one[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, one);
        // The pen moves by the same advances mg_text_width summed, plus spacing, so the drawn
        // width matches the measured one.
        x += e.x_advance + st.spacing;
    }
}

double mg_text(cairo_t *cr, const char *text, double x, double y, int align, const mg_text_style &st)
{
    // The text is measured first so the start can move for alignment: a 60-wide word centred at x
    // = 100 starts at 70.
    double w = mg_text_width(cr, text, st);
    if (align == 1)
        x -= w / 2;
    else if (align == 2)
        x -= w;
    cairo_save(cr);
    cairo_new_path(cr);
    text_path(cr, text, x, y, st);
    // The glyph outline is copied once and re-appended for each layer, because every stroke or
    // fill consumes the current path.
    cairo_path_t *path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.glow > 0) {
        // The five glow strokes all have alpha 0.07 and narrow step by step. They overlap most
        // near the letters, and the widest reaches glow units beyond the outline.
        for (int i = 5; i >= 1; i--) {
            cairo_new_path(cr);
            cairo_append_path(cr, path);
            cairo_set_line_width(cr, st.glow * 2 * i / 5.0);
            mg_set(cr, st.glow_c, 0.07);
            cairo_stroke(cr);
        }
    }
    if (st.line_w > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        // The stroke is centred on the outline, so a width of 2 * line_w shows line_w outside it;
        // the fill drawn next covers the inner half.
        cairo_set_line_width(cr, st.line_w * 2);
        mg_set(cr, st.line);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    // The fill gradient runs from 0.75 of the font size above the baseline down to the baseline.
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y - st.size * 0.75, 0, y);
    mg_stop(p, 0, st.top);
    mg_stop(p, 1, st.foot);
    mg_fill_with(cr, p);
    cairo_path_destroy(path);
    // Restoring undoes the font, line join, width and source set here, so callers get their own
    // drawing state back.
    cairo_restore(cr);
    return w;
}
