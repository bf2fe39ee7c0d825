/*
 * Draws each full-screen picture for a layout: loading, intro, playing panel, question, no-moves,
 * level and end screens. Each public draw function first scales the context through begin and then
 * draws in base units with the mg_paint helpers. Most start from the shared night scene with a
 * fixed seed, so a screen comes out the same every run. Intro and panel choose an arrangement from
 * the layout's tall600, landscape and portrait tests, with fixed positions that line up with the
 * game's board, buttons and text. The end text screens redraw the fireworks and border strip
 * beneath their own pane.
 */
#include "mg_screens.h"

#include "mg_paint.h"

#include <algorithm>
#include <cmath>

namespace {

struct base {
    double W, H;  // the screen in base units
};

// Call this once, on an unscaled context, before drawing; a second call would stack the scales. A
// 640 by 480 layout at scale 2 gives a base screen of 320 by 240.
base begin(cairo_t *cr, const mg_layout &L)
{
    cairo_scale(cr, L.s, L.s);
    return {(double)L.w / L.s, (double)L.h / L.s};
}

// The shared night: deep sky, stars, a moon and two rows of hills.
void night(cairo_t *cr, base b, uint32_t seed, double mx, double my, double mr, double phase, bool land = true)
{
    mg_sky(cr, b.W, b.H, mg_hex(0x060824), mg_hex(0x1A1E52), mg_hex(0x40366E));
    // A faint band of the galaxy across the sky.
    cairo_save(cr);
    // The band is a unit circle stretched to 0.9 by 0.12 of the screen and tilted by -0.5 radians
    // about a point 40% of the way down, so it keeps its proportions on every layout.
    cairo_translate(cr, b.W * 0.5, b.H * 0.4);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, b.W * 0.9, b.H * 0.12);
    cairo_pattern_t *mw = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    mg_stop(mw, 0, mg_hex(0xB0A8FF), 0.16);
    mg_stop(mw, 1, mg_hex(0xB0A8FF), 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    mg_fill_with(cr, mw);
    cairo_restore(cr);
    // One star per 260 square base units over the top 80% of the screen's area estimate: a 320 by
    // 240 base screen gets 295.
    mg_stars(cr, 0, 0, b.W, b.H * 0.8, (int)(b.W * b.H / 260), seed);
    // mr = 0 leaves the moon out, as the panel and level screens do.
    if (mr > 0)
        mg_moon(cr, mx, my, mr, phase, 2.2);
    if (land) {
        double h = b.H;
        // The land is placed by fixed base-unit offsets from the bottom edge, so it keeps the same
        // height on every layout. seed + 1 and seed + 2 tie each layer's shape to the screen's
        // seed.
        mg_hills(cr, b.W, h, h - 34, 10, mg_hex(0x2A2A5C), mg_hex(0x18183C), seed + 1);
        mg_mist(cr, b.W, h - 46, 30, mg_hex(0xB8B0FF), 0.12);
        mg_pines(cr, b.W, h - 10, 26, mg_hex(0x0C0C22), seed + 2);
    }
}

// A little constellation: the board already shows a moon beside it.
void constellation(cairo_t *cr, double cx, double cy, double k)
{
    static const double pts[7][2] = {
        {-1.0, -0.2}, {-0.55, -0.75}, {0.1, -0.9}, {0.65, -0.45}, {0.45, 0.2}, {0.95, 0.7}, {-0.2, 0.35}};
    cairo_set_line_width(cr, 0.5);
    mg_set(cr, mg_hex(0xB8C4FF), 0.35);
    // Six segments join the seven points into one open line. k scales the figure, so k = 22 spans
    // about 43 units across.
    for (int i = 0; i < 6; i++) {
        cairo_move_to(cr, cx + pts[i][0] * k, cy + pts[i][1] * k);
        cairo_line_to(cr, cx + pts[i + 1][0] * k, cy + pts[i + 1][1] * k);
    }
    cairo_stroke(cr);
    // Points 0, 3 and 6 get the larger sparkle.
    for (int i = 0; i < 7; i++)
        mg_sparkle(cr, cx + pts[i][0] * k, cy + pts[i][1] * k, i % 3 == 0 ? 1.5 : 1.0, mg_hex(0xE8ECFF), 1);
}

mg_text_style title_style(double size)
{
    mg_text_style st;
    st.face = MG_SERIF_BOLD;
    st.size = size;
    st.top = mg_hex(0xFFFFFF);
    st.foot = mg_hex(0xF6D890);
    st.line = mg_hex(0x0C0A28);
    // Outline, glow and spacing are proportions of the size: a 40-unit title gets a 1.8 outline
    // and an 8.8 glow.
    st.line_w = size * 0.045;
    st.glow = size * 0.22;
    st.glow_c = mg_hex(0xA8B4FF);
    st.spacing = size * 0.02;
    return st;
}

mg_text_style plain_style(double size, bool bold = false)
{
    mg_text_style st;
    st.face = bold ? MG_SANS_BOLD : MG_SANS;
    st.size = size;
    st.top = mg_hex(0xFFFFFF);
    st.foot = mg_hex(0xCCD4FF);
    // The outline never drops below 0.6 units: size 7.5 would give 0.525 and is raised to 0.6.
    st.line_w = std::max(0.6, size * 0.07);
    return st;
}

// Shrinks a style until the text fits the width.
mg_text_style fit(cairo_t *cr, const char *text, mg_text_style st, double max_w)
{
    // Each pass shrinks every size-based field by 5% and measures again. The loop stops once size
    // is 6 or less, even if the text is still wider than max_w; text that must lose about 30% of
    // its width takes 7 passes, since 0.95^7 ≈ 0.70.
    while (st.size > 6 && mg_text_width(cr, text, st) > max_w) {
        double k = 0.95;
        st.size *= k;
        st.line_w *= k;
        st.glow *= k;
        st.spacing *= k;
    }
    return st;
}

void title(cairo_t *cr, double x, double y, double size, double max_w)
{
    // The title is centred on x with y as its baseline. size is the largest it may be and max_w
    // the room it must fit.
    mg_text(cr, "Trellune", x, y, 1, fit(cr, "Trellune", title_style(size), max_w));
}

}  // namespace

void mg_draw_loading(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    // The moon is 17% of the shorter base side, and the text below it is placed from its radius.
    // On a 320 by 240 base screen r = 40.8, so the title baseline is at 86.4 + 40.8 + 34 = 161.2
    // and "Loading..." is at 181.2.
    double r = std::min(b.W, b.H) * 0.17;
    night(cr, b, 1, b.W / 2, b.H * 0.36, r, 0);
    title(cr, b.W / 2, b.H * 0.36 + r + 34, 40, b.W - 24);
    mg_text_style st = plain_style(10);
    mg_text(cr, "Loading...", b.W / 2, b.H * 0.36 + r + 54, 1, st);
}

void mg_draw_intro(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    // The tests run in this order, so a layout passing more than one takes the first; the last
    // branch covers every other layout.
    if (L.tall600()) {
        night(cr, b, 2, 350, 62, 28, 0.3);
        mg_glass(cr, 68, 10, 258, 202, 10, 1);
        title(cr, 200, 262, 48, 300);
    } else if (L.landscape()) {
        night(cr, b, 3, 282, 42, 22, 0.3);
        mg_glass(cr, 12, 4, 230, 206, 8, 1);
        cairo_save(cr);
        cairo_translate(cr, 292, 152);
        // A quarter turn anticlockwise runs the title upward along the right-hand column, centred
        // at (292, 152) with 140 units of room along it.
        cairo_rotate(cr, -M_PI / 2);
        title(cr, 0, 0, 28, 140);
        cairo_restore(cr);
    } else if (L.portrait()) {
        night(cr, b, 4, 196, 244, 20, 0.3);
        mg_glass(cr, 18, 2, 204, 208, 8, 1);
        title(cr, 120, 268, 40, 210);
        mg_text_style st = plain_style(9);
        st.foot = mg_hex(0xB8C4FF);
        mg_text(cr, "a puzzle under the moon", 120, 290, 1, st);
    } else {
        night(cr, b, 5, 36, 222, 10, 0.3);
        mg_glass(cr, 10, 2, 220, 206, 8, 1);
        title(cr, 120, 233, 26, 200);
    }
}

// The d-pad of the handheld portrait panel, at the tap areas of the game.
static void pad_button(cairo_t *cr, double x, double y, double w, double h, double turn)
{
    // Each button is inset by 1 unit on every side, so it sits inside its tap area with a gap
    // between neighbours.
    mg_rounded(cr, x + 1, y + 1, w - 2, h - 2, 7);
    cairo_pattern_t *g = cairo_pattern_create_linear(0, y, 0, y + h);
    mg_stop(g, 0, mg_hex(0x3C4488));
    mg_stop(g, 1, mg_hex(0x1A1E4A));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_pattern_t *rim = cairo_pattern_create_linear(0, y, 0, y + h);
    mg_stop(rim, 0, mg_hex(0xD0D8FF), 0.7);
    mg_stop(rim, 1, mg_hex(0x000000), 0.4);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_save(cr);
    // The arrow is built pointing right about the button centre and then turned: 0 points right,
    // π/2 down, -π/2 up and π left.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, 7, 0);
    cairo_line_to(cr, -4, -7);
    cairo_line_to(cr, -4, 7);
    cairo_close_path(cr);
    // cairo keeps the path across restore, so the triangle stays turned while the stroke width and
    // gradient below use unrotated units.
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.6);
    mg_set(cr, mg_hex(0x0A0A20));
    // stroke_preserve keeps the triangle so the same path can then be filled.
    cairo_stroke_preserve(cr);
    cairo_pattern_t *f = cairo_pattern_create_linear(0, y + 6, 0, y + h - 6);
    mg_stop(f, 0, mg_hex(0xFFFFFF));
    mg_stop(f, 1, mg_hex(0xF2D48A));
    mg_fill_with(cr, f);
}

void mg_draw_panel(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    if (L.tall600()) {
        night(cr, b, 6, 0, 0, 0, 0);
        // The board sits at (60, 60) pixels whatever the scale.
        double o = 60.0 / L.s, side = 240;
        // o = 60 / s keeps the board at 60 device pixels: at scale 2 that is 30 base units, and
        // the 240-unit board spans 480 pixels. Six shadow rings, each at alpha 0.08, are drawn
        // from largest to smallest and shifted down 1 unit, so overlaps darken toward the frame.
        for (int i = 6; i >= 1; i--) {
            mg_rounded(cr, o - 4 - i, o - 4 - i + 1, side + 8 + 2 * i, side + 8 + 2 * i, 6 + i);
            cairo_set_source_rgba(cr, 0, 0, 0.04, 0.08);
            cairo_fill(cr);
        }
        mg_rounded(cr, o - 4, o - 4, side + 8, side + 8, 5);
        cairo_pattern_t *fr = cairo_pattern_create_linear(o, o - 4, o + side, o + side + 4);
        mg_stop(fr, 0, mg_hex(0xF8E6B0));
        mg_stop(fr, 0.5, mg_hex(0x9C7A3C));
        mg_stop(fr, 1, mg_hex(0xE0C07A));
        mg_fill_with(cr, fr);
        mg_set(cr, mg_hex(0x08081A));
        // The board area is filled flat from 1 unit outside the board's side, leaving a 3-unit
        // strip of the frame showing.
        cairo_rectangle(cr, o - 1, o - 1, side + 2, side + 2);
        cairo_fill(cr);
        // The button column at x = 310 base units, six rows from y = 10 in
        // steps of 20; the game's warning stands between it and the title.
        mg_glass(cr, 300, 4, 94, 128, 8, 1);
        // The title and its two hint lines share one centre at x = 346, below the glass pane.
        title(cr, 346, 240, 26, 100);
        mg_text_style st = plain_style(7.5);
        st.foot = mg_hex(0xB8C4FF);
        mg_text(cr, "clear every cell,", 346, 258, 1, st);
        mg_text(cr, "end on the star", 346, 269, 1, st);
    } else if (L.landscape()) {
        // land = false: this branch draws its own row of pines along the bottom instead of hills.
        night(cr, b, 7, 0, 0, 0, 0, false);
        constellation(cr, 281, 48, 22);
        mg_set(cr, mg_hex(0x08081A));
        // The left 240 by 240 square is the board's place, filled flat, with a shadow fading over
        // 8 units to its right.
        cairo_rectangle(cr, 0, 0, 240, 240);
        cairo_fill(cr);
        cairo_pattern_t *edge = cairo_pattern_create_linear(240, 0, 248, 0);
        mg_stop(edge, 0, mg_hex(0x000000), 0.6);
        mg_stop(edge, 1, mg_hex(0x000000), 0);
        cairo_rectangle(cr, 240, 0, 8, 240);
        mg_fill_with(cr, edge);
        mg_pines(cr, 320, 236, 22, mg_hex(0x0C0C22), 8);
        cairo_save(cr);
        // Below the strip's level line, buttons and warning.
        cairo_translate(cr, 290, 182);
        // The rotation runs the title upward, with 84 units of room along the column.
        cairo_rotate(cr, -M_PI / 2);
        title(cr, 0, 0, 24, 84);
        cairo_restore(cr);
    } else if (L.portrait()) {
        night(cr, b, 9, 0, 0, 0, 0, false);
        // The strip from y = 240 to 320 below the board is shaded for the pad to sit on.
        cairo_pattern_t *console = cairo_pattern_create_linear(0, 240, 0, 320);
        mg_stop(console, 0, mg_hex(0x141848), 0.55);
        mg_stop(console, 1, mg_hex(0x05061A), 0.85);
        cairo_rectangle(cr, 0, 240, 240, 80);
        mg_fill_with(cr, console);
        cairo_pattern_t *edge = cairo_pattern_create_linear(0, 240, 0, 246);
        mg_stop(edge, 0, mg_hex(0x000000), 0.6);
        mg_stop(edge, 1, mg_hex(0x000000), 0);
        cairo_rectangle(cr, 0, 240, 240, 6);
        mg_fill_with(cr, edge);
        // Tap areas (x, y, w, h): down, up, right, left.
        pad_button(cr, 88, 283, 58, 32, M_PI / 2);
        // The up button is the down button's area moved 34 units higher, and left and right sit on
        // either side at y = 265.
        pad_button(cr, 88, 249, 58, 32, -M_PI / 2);
        pad_button(cr, 147, 265, 58, 32, 0);
        pad_button(cr, 29, 265, 58, 32, M_PI);
        // The board square is filled flat over the night sky, as in the other panel arrangements.
        mg_set(cr, mg_hex(0x08081A));
        cairo_rectangle(cr, 0, 0, 240, 240);
        cairo_fill(cr);
    } else {
        // Any other layout gets no board frame: only the night with a moon, and the title a little
        // below the middle.
        night(cr, b, 10, b.W * 0.75, b.H * 0.25, 20, 0.3);
        title(cr, b.W / 2, b.H * 0.62, 30, b.W - 20);
    }
}

void mg_draw_question(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    night(cr, b, 11, b.W / 2 + 4, 36, 20, 0.45);
    // Lines from y = 80 in steps of 22; the answers on the fourth, at 146.
    mg_glass(cr, b.W / 2 - 96, 68, 192, 132, 10, 1);
    // A soft lit band behind the YES / NO row.
    double bx = L.tall600() ? 145 : L.w == 320 ? 104 : 62;
    // The band's left edge depends on the layout: 145 for tall600, 104 when the screen is 320
    // pixels wide, and 62 otherwise. The pane above is centred on any width.
    mg_rounded(cr, bx, 142, 112, 24, 12);
    cairo_pattern_t *band = cairo_pattern_create_linear(0, 142, 0, 166);
    mg_stop(band, 0, mg_hex(0xD8E0FF), 0.20);
    mg_stop(band, 1, mg_hex(0x8890E0), 0.08);
    cairo_set_source(cr, band);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(band);
    mg_set(cr, mg_hex(0xD8E0FF), 0.25);
    cairo_set_line_width(cr, 0.6);
    // fill_preserve kept the rounded band, so this line strokes its edge.
    cairo_stroke(cr);
}

void mg_draw_bad(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    night(cr, b, 12, b.W * 0.7, b.H * 0.2, 20, 0);
    // Clouds drift over the moon.
    mg_rng rng(13);
    // Seed 13 fixes fourteen soft puffs within 50 units left or right of the moon, from 10 above
    // it to 22 below.
    for (int i = 0; i < 14; i++) {
        double x = b.W * 0.7 + rng.range(-50, 50), y = b.H * 0.2 + rng.range(-10, 22), r = rng.range(12, 26);
        cairo_pattern_t *c = cairo_pattern_create_radial(x, y, 0, x, y, r);
        mg_stop(c, 0, mg_hex(0x4A4C74), 0.8);
        mg_stop(c, 1, mg_hex(0x2A2C54), 0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        mg_fill_with(cr, c);
    }
    double cy = b.H * 0.5;
    mg_glass(cr, b.W / 2 - 104, cy - 36, 208, 70, 10, 1);
    mg_text_style head = plain_style(20, true);
    head.top = mg_hex(0xFFFFFF);
    head.foot = mg_hex(0xFFC8A0);
    head.line_w = 1.4;
    mg_text(cr, "No moves left", b.W / 2, cy - 4, 1, fit(cr, "No moves left", head, 196));
    // Kind 4 gets the key-only wording; every other kind also mentions tapping.
    const char *again = L.kind == 4 ? "Press a key to try again" : "Tap or press a key to try again";
    mg_text(cr, again, b.W / 2, cy + 20, 1, fit(cr, again, plain_style(10), 196));
}

void mg_draw_level(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    night(cr, b, 14, 0, 0, 0, 0);
    // The big number stands from y = 120 down, centred: an eclipsed moon
    // with a bright corona frames it.
    double cx = b.W / 2, cy = 161, r = 50;
    // cy = 161 is fixed rather than taken from the screen height. The corona starts at 0.96 radii,
    // just inside the dark disc of radius 50 that covers y 111 to 211, and fades out by 1.9 radii,
    // 95 units.
    cairo_pattern_t *c = cairo_pattern_create_radial(cx, cy, r * 0.96, cx, cy, r * 1.9);
    mg_stop(c, 0, mg_hex(0xFFF0C0), 0.9);
    mg_stop(c, 0.1, mg_hex(0xF8C880), 0.45);
    mg_stop(c, 0.4, mg_hex(0x8C7CFF), 0.14);
    mg_stop(c, 1, mg_hex(0x5040C0), 0);
    cairo_arc(cr, cx, cy, r * 1.9, 0, 2 * M_PI);
    mg_fill_with(cr, c);
    cairo_pattern_t *d = cairo_pattern_create_radial(cx - 14, cy - 16, 4, cx, cy, r);
    mg_stop(d, 0, mg_hex(0x2A2656));
    mg_stop(d, 1, mg_hex(0x0C0A22));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    mg_fill_with(cr, d);
    // LEVEL uses the title colours, but in sans bold with wider spacing and a smaller glow,
    // centred above the disc at y = 96.
    mg_text_style st = title_style(20);
    st.face = MG_SANS_BOLD;
    st.spacing = 4;
    st.glow = 3;
    mg_text(cr, "LEVEL", cx, 96, 1, st);
}

void mg_draw_end1(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    // The moon is 15% of the shorter base side, 27% of the way down the screen.
    double r = std::min(b.W, b.H) * 0.15;
    night(cr, b, 15, b.W / 2, b.H * 0.27, r, 0);
    // Fireworks of starlight around the moon.
    mg_rng rng(16);
    // Seed 16 fixes the six bursts, so end3 and end4, which call this function again, show the
    // same fireworks as end1.
    static const uint32_t cols[4] = {0xFFE27A, 0x9CF0FF, 0xFFB0E0, 0xC8FFB0};
    for (int i = 0; i < 6; i++) {
        double x = rng.range(24, b.W - 24), y = rng.range(20, b.H * 0.5), rr = rng.range(10, 20);
        mg_rgb c = mg_hex(cols[i % 4]);
        for (int k = 0; k < 14; k++) {
            // Each burst has 14 rays, rotated by i radians so bursts do not line up, running from
            // 35% of rr out to rr.
            double a = k * 2 * M_PI / 14 + i;
            cairo_move_to(cr, x + cos(a) * rr * 0.35, y + sin(a) * rr * 0.35);
            cairo_line_to(cr, x + cos(a) * rr, y + sin(a) * rr);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 0.9);
        mg_set(cr, c, 0.6);
        cairo_stroke(cr);
        mg_sparkle(cr, x, y, 1.4, c, 0.9);
    }
}

void mg_draw_end_strip(cairo_t *cr, const mg_layout &L)
{
    base b = begin(cr, L);
    // The strip is 16 base units wide on every layout, with the same colour at both edges and
    // another in the middle.
    cairo_pattern_t *g = cairo_pattern_create_linear(0, 0, 16, 0);
    mg_stop(g, 0, mg_hex(0x0A0A24));
    mg_stop(g, 0.5, mg_hex(0x1E1E4C));
    mg_stop(g, 1, mg_hex(0x0A0A24));
    cairo_rectangle(cr, 0, 0, 16, b.H);
    mg_fill_with(cr, g);
    cairo_set_line_width(cr, 0.8);
    mg_set(cr, mg_hex(0xE8C878), 0.9);
    // Two vertical lines at 2 and 14 units border the inner band.
    for (double x : {2.0, 14.0}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, b.H);
    }
    cairo_stroke(cr);
    // A chain of stars and little crescents down the border.
    for (int i = 0; i * 20 < b.H + 20; i++) {
        // Ornaments come every 20 units from y = 10, continuing one past the bottom: with H = 240,
        // i runs to 12 and the last sits at y = 250.
        double y = 10 + i * 20;
        if (i % 2 == 0) {
            mg_sparkle(cr, 8, y, 1.6, mg_hex(0xFFE8A0), 1);
        } else {
            // The crescent gets its own group so that DEST_OUT cuts only the little disc and not
            // the strip beneath it.
            cairo_push_group(cr);
            cairo_arc(cr, 8, y, 3.4, 0, 2 * M_PI);
            mg_set(cr, mg_hex(0xF4E4B8));
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            cairo_arc(cr, 9.6, y - 0.8, 3.0, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        }
    }
}

// The text pictures are cut at the strip's x, or at the screen width when the strip lies beyond
// it.
int mg_end_text_width(const mg_layout &L) { return std::min(L.end_strip_x(), L.w); }

void mg_draw_end_text(cairo_t *cr, const mg_layout &L, int step)
{
    // Each painter is wrapped in save and restore because both call begin, which scales the
    // context; without this the scales would stack.
    cairo_save(cr);
    mg_draw_end1(cr, L);
    cairo_restore(cr);
    cairo_save(cr);
    mg_draw_end_strip(cr, L);
    cairo_restore(cr);
    // This third begin scales the restored context once for the pane and text drawn below.
    base b = begin(cr, L);
    // right is the cut width in base units. A 640-pixel cut at scale 2 gives 320, so the pane runs
    // from 22 to 314 with its centre at 168.
    double right = mg_end_text_width(L) / (double)L.s;
    double x0 = 22, w = right - 28, cx = x0 + w / 2;
    // The pane starts at mid-height and is 40% of the height tall, at most 96 units.
    double y0 = b.H * 0.5, h = std::min(b.H * 0.4, 96.0);
    mg_glass(cr, x0, y0, w, h, 10, 1);
    mg_text_style big = title_style(24);
    big.top = mg_hex(0xFFFBE8);
    big.foot = mg_hex(0xFFC850);
    big.glow = 4;
    mg_text_style small = plain_style(10);
    const char *head, *l1, *l2;
    if (step == 3) {
        head = "Congratulations!";
        l1 = "You cleared the last board";
        l2 = "and reached the moon.";
    } else {
        head = "Thank you!";
        l1 = "All 80 levels solved.";
        l2 = "Thanks for playing Trellune.";
    }
    double y = y0 + h * 0.36;
    // Any step other than 3 gets the thank-you wording. Only step 4 adds the five stars, 16 units
    // apart and centred 10 units above the pane.
    if (step == 4) {
        // Five gold stars crown the last thanks: every group of levels done.
        for (int i = -2; i <= 2; i++)
            mg_sparkle(cr, cx + i * 16, y0 - 10, 2.2, mg_hex(0xFFD870), 1);
    }
    // Each line is fitted to the pane width less 12 units, so a long heading shrinks instead of
    // running past the rim.
    mg_text(cr, head, cx, y, 1, fit(cr, head, big, w - 12));
    mg_text(cr, l1, cx, y + h * 0.28, 1, fit(cr, l1, small, w - 12));
    mg_text(cr, l2, cx, y + h * 0.28 + 14, 1, fit(cr, l2, small, w - 12));
}
