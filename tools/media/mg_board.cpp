/*
 * Paints, with cairo and the mg_ helpers, the 240 × 240 board background and the 24 × 24 cell
 * pictures for one of eight themes. MG_THEMES supplies each theme's palette. mg_paint_board lays
 * down a sky, a star field and the theme's scene, then dims it all and draws a 10 × 10 grid of
 * sunken sockets. mg_paint_cell draws one cell by code: 1 to 9 numbered tiles, 10 to 13 arrows, 14
 * start, 15 goal and 16 to 21 teleporters, all built from tile, glow and outlined; any other code
 * draws nothing. mg_paint_cells lays frames 1 to MG_CELL_FRAMES out in rows of MG_CELLS_ACROSS.
 */
#include "mg_board.h"

#include <cmath>
#include <cstdio>

// Indexed by theme number. The row order must match the cases in the switch of mg_paint_board, so
// row 3 pairs with scene_dunes.
const mg_theme MG_THEMES[8] = {
    // name       sky top   mid       low       land top  foot      tile a    tile b    groove    accent
    {"meadow", 0x070B2A, 0x1B2A66, 0x4A4C8E, 0x1E2E55, 0x0A1026, 0x5E7BD6, 0x3446A0, 0x0B0F2A, 0xFFE39A},
    {"lake", 0x041627, 0x0F3B5C, 0x3A7394, 0x12344A, 0x061522, 0x3FA6B8, 0x1F6A86, 0x06141E, 0xB8FFF2},
    {"forest", 0x06140F, 0x123326, 0x2F5C48, 0x0D2419, 0x040D08, 0x4FAF7A, 0x2A6E4C, 0x06120C, 0xE6FFB0},
    {"dunes", 0x120A24, 0x3A2148, 0x8A5368, 0x6A4650, 0x2A1824, 0xE0A468, 0xA8643C, 0x1A0E14, 0xFFF0C0},
    {"peaks", 0x0A1030, 0x243C78, 0x7A94C8, 0x9AB0DA, 0x30406E, 0x9EC8F2, 0x5A84C4, 0x0C1430, 0xFFFFFF},
    {"coast", 0x030A22, 0x0C2250, 0x2C4E88, 0x0A1838, 0x040A1C, 0x4C8CE8, 0x2448A8, 0x040A1C, 0xFFD880},
    {"aurora", 0x050818, 0x142040, 0x1E4A58, 0x1A2A40, 0x080E1C, 0x7CD6A8, 0x3A8A82, 0x070C18, 0xF2B0FF},
    {"eclipse", 0x08020F, 0x26103E, 0x5A2A6E, 0x2A1436, 0x0C0612, 0xB47CE8, 0x6A3AA8, 0x0C0616, 0xFFD060},
};

static void scene_meadow(cairo_t *cr, const mg_theme &t)
{
    // Later calls paint over earlier ones: the far, darker hills come first, mist veils them, and
    // the near hills in the theme's land colours go on top.
    mg_moon(cr, 178, 58, 26, 0, 2.2);
    mg_hills(cr, 240, 240, 178, 16, mg_hex(0x2A3C70), mg_hex(0x141C40), 11);
    mg_mist(cr, 240, 170, 40, mg_hex(0xA0B0FF), 0.12);
    mg_hills(cr, 240, 240, 205, 12, mg_hex(t.land_top), mg_hex(t.land_foot), 12);
}

static void scene_lake(cairo_t *cr, const mg_theme &t)
{
    mg_moon(cr, 70, 62, 22, 0, 2.0);
    mg_hills(cr, 240, 150, 140, 22, mg_hex(0x183A56), mg_hex(0x0C2234), 21);
    // Still water mirrors the sky and breaks the moon into ripples.
    cairo_pattern_t *w = cairo_pattern_create_linear(0, 148, 0, 240);
    mg_stop(w, 0, mg_hex(0x1D4C6A));
    mg_stop(w, 1, mg_hex(t.land_foot));
    cairo_rectangle(cr, 0, 148, 240, 92);
    mg_fill_with(cr, w);
    // A constant seed of 22 drives the ripple jitter. Each of the 16 strips sits 5.2 lower, loses
    // 0.9 of half-width and 0.025 of alpha. Strip 0 is about 44 wide at alpha 0.5, strip 15 about
    // 17 wide at 0.125, all centred under the moon at x 70.
    mg_rng rng(22);
    for (int i = 0; i < 16; i++) {
        double y = 154 + i * 5.2, half = 22 - i * 0.9 + rng.range(-3, 3);
        mg_set(cr, mg_hex(0xFFF4D0), 0.5 - i * 0.025);
        mg_rounded(cr, 70 - half + rng.range(-3, 3), y, half * 2, 1.3, 0.6);
        cairo_fill(cr);
    }
    mg_mist(cr, 240, 140, 20, mg_hex(0xC0E8FF), 0.18);
}

static void scene_forest(cairo_t *cr, const mg_theme &t)
{
    // Same layering as the meadow: back pines, mist, then front pines in the theme's foot colour.
    mg_moon(cr, 120, 64, 30, 0, 2.0);
    mg_pines(cr, 240, 170, 64, mg_hex(0x163A2A), 31);
    mg_mist(cr, 240, 150, 40, mg_hex(0xB0FFD8), 0.10);
    mg_pines(cr, 240, 206, 84, mg_hex(t.land_foot), 32);
}

static void scene_dunes(cairo_t *cr, const mg_theme &t)
{
    mg_moon(cr, 60, 56, 24, 0.42, 2.4);
    mg_hills(cr, 240, 240, 168, 12, mg_hex(0x8A5A62), mg_hex(0x40243A), 41);
    mg_hills(cr, 240, 240, 196, 18, mg_hex(t.land_top), mg_hex(t.land_foot), 42);
    // Moonlit crests.
    mg_set(cr, mg_hex(0xFFD8B0), 0.25);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 20, 200);
    cairo_curve_to(cr, 70, 178, 120, 176, 170, 196);
    cairo_stroke(cr);
}

static void scene_peaks(cairo_t *cr, const mg_theme &t)
{
    mg_moon(cr, 186, 48, 20, 0, 2.2);
    // Each row holds the apex x, the apex y and half the base width; every base sits on the bottom
    // edge at y 240.
    static const double peaks[][3] = {{20, 120, 60}, {90, 96, 70}, {165, 112, 66}, {230, 130, 50}};
    for (auto &p : peaks) {
        double x = p[0], top = p[1], half = p[2];
        // Moonlit face on the left, shadowed face on the right.
        cairo_move_to(cr, x - half, 240);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + 6, 240);
        cairo_close_path(cr);
        mg_set(cr, mg_hex(0x4A5C98));
        cairo_fill(cr);
        cairo_move_to(cr, x + 6, 240);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + half, 240);
        cairo_close_path(cr);
        mg_set(cr, mg_hex(0x1E2656));
        cairo_fill(cr);
        // Snow cap following both slopes.
        double cap = 24, k = cap / (240 - top);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half * k, top + cap);
        cairo_line_to(cr, x + half * k * 0.4, top + cap * 0.75);
        cairo_line_to(cr, x, top + cap * 1.05);
        cairo_line_to(cr, x - half * k * 0.5, top + cap * 0.8);
        cairo_line_to(cr, x - half * k, top + cap);
        cairo_close_path(cr);
        // Stops at 0.55 and 0.56 make a hard edge between lit and shaded snow, just right of the
        // apex.
        cairo_pattern_t *g = cairo_pattern_create_linear(x - half * k, 0, x + half * k, 0);
        mg_stop(g, 0, mg_hex(0xF4F8FF));
        mg_stop(g, 0.55, mg_hex(0xDCE6FF));
        mg_stop(g, 0.56, mg_hex(0x8C9CCC));
        mg_stop(g, 1, mg_hex(0x7080B8));
        mg_fill_with(cr, g);
    }
    mg_mist(cr, 240, 170, 50, mg_hex(0xD0E0FF), 0.2);
    mg_hills(cr, 240, 240, 214, 8, mg_hex(t.land_top), mg_hex(t.land_foot), 51);
}

static void scene_coast(cairo_t *cr, const mg_theme &t)
{
    mg_moon(cr, 170, 70, 18, 0.3, 2.0);
    // A sea gradient below y 150, then 40 faint streaks placed from a constant seed.
    cairo_pattern_t *sea = cairo_pattern_create_linear(0, 150, 0, 240);
    mg_stop(sea, 0, mg_hex(0x1A3C78));
    mg_stop(sea, 1, mg_hex(0x050C24));
    cairo_rectangle(cr, 0, 150, 240, 90);
    mg_fill_with(cr, sea);
    mg_rng rng(61);
    for (int i = 0; i < 40; i++) {
        mg_set(cr, mg_hex(0xC8DCFF), rng.range(0.1, 0.35));
        double y = rng.range(154, 236);
        cairo_rectangle(cr, rng.range(0, 240), y, rng.range(4, 14), 0.6);
        cairo_fill(cr);
    }
    // Cliff and lighthouse with its beam.
    cairo_move_to(cr, 0, 240);
    cairo_line_to(cr, 0, 150);
    cairo_curve_to(cr, 30, 140, 52, 146, 70, 170);
    cairo_curve_to(cr, 80, 190, 84, 220, 96, 240);
    cairo_close_path(cr);
    mg_set(cr, mg_hex(t.land_foot));
    cairo_fill(cr);
    // The beam is a triangle from (30, 114) to x 210, fading from alpha 0.35 to 0 along its
    // length. Its point lies inside the lamp square drawn later, which covers it.
    cairo_move_to(cr, 30, 114);
    cairo_line_to(cr, 30 + 30 * 6, 84);
    cairo_line_to(cr, 30 + 30 * 6, 132);
    cairo_close_path(cr);
    cairo_pattern_t *beam = cairo_pattern_create_linear(30, 0, 210, 0);
    mg_stop(beam, 0, mg_hex(0xFFE8A0), 0.35);
    mg_stop(beam, 1, mg_hex(0xFFE8A0), 0);
    mg_fill_with(cr, beam);
    // The tower tapers from 12 wide at y 146 to 7 wide at y 116; the red band, the lamp and the
    // roof are painted over it in turn.
    cairo_move_to(cr, 24, 146);
    cairo_line_to(cr, 26.5, 116);
    cairo_line_to(cr, 33.5, 116);
    cairo_line_to(cr, 36, 146);
    cairo_close_path(cr);
    mg_set(cr, mg_hex(0xD8DCEC));
    cairo_fill(cr);
    mg_set(cr, mg_hex(0xB03040));
    cairo_rectangle(cr, 25.6, 128, 9, 5);
    cairo_fill(cr);
    mg_set(cr, mg_hex(0xFFF0B0));
    cairo_rectangle(cr, 27, 110, 6, 6);
    cairo_fill(cr);
    mg_set(cr, mg_hex(0x202438));
    cairo_move_to(cr, 25, 110);
    cairo_line_to(cr, 30, 104);
    cairo_line_to(cr, 35, 110);
    cairo_fill(cr);
}

static void scene_aurora(cairo_t *cr, const mg_theme &t)
{
    mg_moon(cr, 200, 40, 14, 0.55, 2.0);
    // Curtains of light: many thin vertical strokes along a wave.
    static const uint32_t cols[2] = {0x60FFB0, 0xC080FF};
    for (int band = 0; band < 2; band++) {
        // Each band has one 1-pixel column per x, each with its own gradient that is clear at both
        // ends and brightest 70 % of the way down. The column's top follows two summed sine waves,
        // band 1 sits 26 lower, and the peak alpha ranges from 0.14 to 0.38.
        for (int i = 0; i < 240; i += 1) {
            double x = i;
            double y0 = 60 + band * 26 + 18 * sin(i * 0.03 + band * 2.1) + 8 * sin(i * 0.071 + band);
            double len = 40 + 14 * sin(i * 0.05 + band * 1.3);
            cairo_pattern_t *g = cairo_pattern_create_linear(0, y0, 0, y0 + len);
            mg_stop(g, 0, mg_hex(cols[band]), 0);
            mg_stop(g, 0.7, mg_hex(cols[band]), 0.26 + 0.12 * sin(i * 0.2 + band));
            mg_stop(g, 1, mg_hex(cols[band]), 0);
            cairo_rectangle(cr, x, y0, 1, len);
            mg_fill_with(cr, g);
        }
    }
    mg_hills(cr, 240, 240, 196, 10, mg_hex(0x22384E), mg_hex(0x0C1624), 71);
    mg_mist(cr, 240, 180, 30, mg_hex(0x80FFC8), 0.08);
    mg_hills(cr, 240, 240, 218, 6, mg_hex(t.land_top), mg_hex(t.land_foot), 72);
}

static void scene_eclipse(cairo_t *cr, const mg_theme &t)
{
    // Nebula clouds.
    mg_rng rng(81);
    static const uint32_t neb[3] = {0xB050E0, 0x5060FF, 0xFF70A0};
    for (int i = 0; i < 9; i++) {
        double x = rng.range(0, 240), y = rng.range(20, 200), r = rng.range(30, 70);
        cairo_pattern_t *g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        mg_stop(g, 0, mg_hex(neb[i % 3]), 0.16);
        mg_stop(g, 1, mg_hex(neb[i % 3]), 0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        mg_fill_with(cr, g);
    }
    // This scene draws its own stars over the whole board, so mg_paint_board skips its star field
    // for theme 7.
    mg_stars(cr, 0, 0, 240, 240, 90, 82);
    // The eclipsed moon: a dark disc with a golden corona.
    double cx = 150, cy = 86, r = 30;
    // The corona runs from just inside the disc edge out to 2.2 r; the dark disc painted next
    // hides everything within r.
    cairo_pattern_t *c = cairo_pattern_create_radial(cx, cy, r * 0.95, cx, cy, r * 2.2);
    mg_stop(c, 0, mg_hex(0xFFE0A0), 0.85);
    mg_stop(c, 0.12, mg_hex(0xFFB060), 0.45);
    mg_stop(c, 1, mg_hex(0xA040C0), 0);
    cairo_arc(cr, cx, cy, r * 2.2, 0, 2 * M_PI);
    mg_fill_with(cr, c);
    mg_set(cr, mg_hex(0x0E0616));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // A small ringed planet.
    double px = 52, py = 168;
    cairo_pattern_t *pl = cairo_pattern_create_radial(px - 5, py - 5, 1, px, py, 14);
    mg_stop(pl, 0, mg_hex(0xFFC8A0));
    mg_stop(pl, 1, mg_hex(0x804060));
    cairo_arc(cr, px, py, 12, 0, 2 * M_PI);
    mg_fill_with(cr, pl);
    cairo_save(cr);
    // The ring path is built under a vertical scale of 0.32, giving an ellipse 44 wide and about
    // 14 tall. Restoring before the stroke keeps the 1.4 line width unscaled.
    cairo_translate(cr, px, py);
    cairo_scale(cr, 1, 0.32);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    mg_set(cr, mg_hex(0xF0D8FF), 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    mg_hills(cr, 240, 240, 226, 5, mg_hex(t.land_top), mg_hex(t.land_foot), 83);
}

void mg_paint_board(cairo_t *cr, int theme)
{
    // theme indexes the eight-entry table, so it must be 0 to 7; the default case of the switch
    // handles 7.
    const mg_theme &t = MG_THEMES[theme];
    mg_sky(cr, 240, 240, mg_hex(t.sky_top), mg_hex(t.sky_mid), mg_hex(t.sky_low));
    if (theme != 7)
        mg_stars(cr, 0, 0, 240, 170, 110, 100 + theme);
    switch (theme) {
    case 0: scene_meadow(cr, t); break;
    case 1: scene_lake(cr, t); break;
    case 2: scene_forest(cr, t); break;
    case 3: scene_dunes(cr, t); break;
    case 4: scene_peaks(cr, t); break;
    case 5: scene_coast(cr, t); break;
    case 6: scene_aurora(cr, t); break;
    default: scene_eclipse(cr, t); break;
    }
    // The scene stays in the back: dim it and lay out the 10 x 10 sockets
    // that a cleared cell leaves behind.
    cairo_set_source_rgba(cr, 0.01, 0.01, 0.05, 0.12);
    cairo_paint(cr);
    // The sockets sit on the same 24-pixel grid as the cells, and 10 × 24 = 240. Each is a faint
    // dark fill with a rim that is dark on top and light below, so it reads as sunken.
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 10; c++) {
            double x = c * 24, y = r * 24;
            mg_rounded(cr, x + 2, y + 2, 20, 20, 4);
            cairo_set_source_rgba(cr, 0, 0, 0.04, 0.16);
            cairo_fill(cr);
            mg_rounded(cr, x + 2.4, y + 2.4, 19.2, 19.2, 3.8);
            cairo_pattern_t *rim = cairo_pattern_create_linear(0, y + 2, 0, y + 22);
            mg_stop(rim, 0, mg_hex(0x000000), 0.30);
            mg_stop(rim, 1, mg_hex(0xFFFFFF), 0.13);
            cairo_set_source(cr, rim);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
            // cairo_set_source keeps its own reference to the pattern, so this one can be released
            // straight away.
            cairo_pattern_destroy(rim);
        }
}

// A raised tile: dark gap, rounded body with a lit top edge.
static void tile(cairo_t *cr, const mg_theme &t, mg_rgb a, mg_rgb b)
{
    // The groove colour fills the whole 24 × 24 square first, so the 1-pixel margin around the
    // body shows as the gap between tiles.
    mg_set(cr, mg_hex(t.groove));
    cairo_rectangle(cr, 0, 0, 24, 24);
    cairo_fill(cr);
    mg_rounded(cr, 1, 1, 22, 22, 4.5);
    cairo_pattern_t *g = cairo_pattern_create_linear(0, 1, 0, 23);
    mg_stop(g, 0, a);
    mg_stop(g, 1, b);
    mg_fill_with(cr, g);
    mg_rounded(cr, 1.7, 1.7, 20.6, 20.6, 3.9);
    // This rim is light on top and dark below, the reverse of the socket rim, so the tile reads as
    // raised.
    cairo_pattern_t *rim = cairo_pattern_create_linear(0, 1, 0, 23);
    mg_stop(rim, 0, mg_hex(0xFFFFFF), 0.55);
    mg_stop(rim, 0.45, mg_hex(0xFFFFFF), 0.08);
    mg_stop(rim, 1, mg_hex(0x000000), 0.35);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // Soft sheen on the upper half.
    mg_rounded(cr, 2.5, 2.5, 19, 9, 3.5);
    cairo_pattern_t *sh = cairo_pattern_create_linear(0, 2.5, 0, 11.5);
    mg_stop(sh, 0, mg_hex(0xFFFFFF), 0.22);
    mg_stop(sh, 1, mg_hex(0xFFFFFF), 0);
    mg_fill_with(cr, sh);
}

static void glow(cairo_t *cr, double r, mg_rgb c, double alpha)
{
    // Always centred on the cell centre (12, 12), with alpha falling to 0 at radius r.
    cairo_pattern_t *g = cairo_pattern_create_radial(12, 12, 0, 12, 12, r);
    mg_stop(g, 0, c, alpha);
    mg_stop(g, 1, c, 0);
    cairo_arc(cr, 12, 12, r, 0, 2 * M_PI);
    mg_fill_with(cr, g);
}

static void outlined(cairo_t *cr, mg_rgb fill_top, mg_rgb fill_foot, double top, double foot, double line)
{
    // Works on the caller's current path. cairo_stroke consumes that path, so a copy is appended
    // again for the fill. The stroke is 2 × line wide and centred on the edge; the fill then
    // covers its inner half, leaving an outline line wide outside the shape.
    cairo_path_t *p = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, line * 2);
    mg_set(cr, mg_hex(0x0A0A1E), 0.9);
    cairo_stroke(cr);
    cairo_append_path(cr, p);
    cairo_pattern_t *g = cairo_pattern_create_linear(0, top, 0, foot);
    mg_stop(g, 0, fill_top);
    mg_stop(g, 1, fill_foot);
    mg_fill_with(cr, g);
    cairo_path_destroy(p);
}

static void arrow(cairo_t *cr, const mg_theme &t, int code)
{
    // Both ends of the tile mix tile_b toward groove, by half at the top and by three quarters at
    // the foot, which keeps arrows darker than number tiles.
    mg_rgb a = mg_mix(mg_hex(t.tile_b), mg_hex(t.groove), 0.5);
    mg_rgb b = mg_mix(mg_hex(t.tile_b), mg_hex(t.groove), 0.75);
    tile(cr, t, a, b);
    glow(cr, 10, mg_hex(t.accent), 0.35);
    // Turns: right 0, up -90, left 180, down 90 degrees.
    static const double turn[4] = {0, -90, 180, 90};
    cairo_save(cr);
    cairo_translate(cr, 12, 12);
    // code 10 to 13 picks the turn: 10 right, 11 up, 12 left, 13 down. Up is -90 because cairo's y
    // axis points down.
    cairo_rotate(cr, turn[code - 10] * M_PI / 180);
    cairo_move_to(cr, -7.5, -2.6);
    cairo_line_to(cr, 1, -2.6);
    cairo_line_to(cr, 1, -7);
    cairo_line_to(cr, 8, 0);
    cairo_line_to(cr, 1, 7);
    cairo_line_to(cr, 1, 2.6);
    cairo_line_to(cr, -7.5, 2.6);
    cairo_close_path(cr);
    // The path keeps its rotation, but restoring before outlined puts the gradient (y 5 to 19) and
    // the line width back in tile space. The shading therefore runs top to bottom whichever way
    // the arrow points.
    cairo_restore(cr);
    outlined(cr, mg_hex(0xFFFFFF), mg_hex(t.accent), 5, 19, 0.8);
}

static void star_path(cairo_t *cr, double cx, double cy, double r_out, double r_in)
{
    for (int i = 0; i < 10; i++) {
        // Ten points 36 degrees apart, starting straight up and alternating between outer and
        // inner radius, make a five-pointed star.
        double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? r_in : r_out;
        if (i == 0)
            cairo_move_to(cr, cx + r * cos(a), cy + r * sin(a));
        else
            cairo_line_to(cr, cx + r * cos(a), cy + r * sin(a));
    }
    cairo_close_path(cr);
}

static void teleport(cairo_t *cr, const mg_theme &t, int pair)
{
    static const uint32_t light[3] = {0x7CF0FF, 0xFF8CE6, 0xFFC060};
    static const uint32_t dark[3] = {0x0A4A70, 0x6A1060, 0x70300A};
    // pair 0 to 2 picks a matching light and dark colour.
    mg_rgb l = mg_hex(light[pair]), d = mg_hex(dark[pair]);
    tile(cr, t, mg_mix(d, l, 0.35), d);
    // A whirl of rings around the mark.
    cairo_pattern_t *g = cairo_pattern_create_radial(12, 12, 1, 12, 12, 11);
    mg_stop(g, 0, l, 0.95);
    mg_stop(g, 0.45, l, 0.35);
    mg_stop(g, 1, d, 0);
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * M_PI);
    mg_fill_with(cr, g);
    cairo_set_line_width(cr, 0.9);
    // Three arcs of 4.2 radians at radii 5.5, 7.7 and 9.9, each starting 2.1 radians further round
    // and 0.18 fainter. cairo_new_path stops cairo_arc from joining a line from any current point
    // left behind.
    for (int i = 0; i < 3; i++) {
        double r = 5.5 + i * 2.2, a0 = i * 2.1;
        cairo_new_path(cr);
        cairo_arc(cr, 12, 12, r, a0, a0 + 4.2);
        mg_set(cr, mg_mix(l, mg_hex(0xFFFFFF), 0.5), 0.75 - i * 0.18);
        cairo_stroke(cr);
    }
    // The pair's mark: circle, diamond or triangle, readable without colour.
    cairo_new_path(cr);
    if (pair == 0) {
        cairo_arc(cr, 12, 12, 4.3, 0, 2 * M_PI);
    } else if (pair == 1) {
        cairo_move_to(cr, 12, 6.4);
        cairo_line_to(cr, 17.6, 12);
        cairo_line_to(cr, 12, 17.6);
        cairo_line_to(cr, 6.4, 12);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, 12, 6.2);
        cairo_line_to(cr, 17.8, 16.6);
        cairo_line_to(cr, 6.2, 16.6);
        cairo_close_path(cr);
    }
    outlined(cr, mg_hex(0xFFFFFF), mg_mix(l, mg_hex(0xFFFFFF), 0.55), 6, 18, 0.9);
}

void mg_paint_cell(cairo_t *cr, int theme, int code)
{
    const mg_theme &t = MG_THEMES[theme];
    if (code >= 1 && code <= 9) {
        // Higher counts get a deeper, warmer tile so a busy cell stands out.
        double k = (code - 1) / 8.0;
        mg_rgb a = mg_mix(mg_hex(t.tile_a), mg_hex(t.accent), 0.05 + 0.22 * k);
        mg_rgb b = mg_mix(mg_hex(t.tile_b), mg_hex(t.groove), 0.1 + 0.35 * k);
        tile(cr, t, a, b);
        // A one-character string plus its terminator; code is 1 to 9 here, so it is always a
        // single digit.
        char digit[2] = {(char)('0' + code), 0};
        mg_text_style st;
        st.face = MG_SANS_BOLD;
        st.size = 15.5;
        st.line_w = 1.1;
        st.top = mg_hex(0xFFFFFF);
        st.foot = mg_mix(mg_hex(0xFFFFFF), mg_hex(t.accent), 0.6);
        mg_text(cr, digit, 12, 17.6, 1, st);
    } else if (code >= 10 && code <= 13) {
        arrow(cr, t, code);
    } else if (code == 14) {
        // Start: a mint landing ring.
        mg_rgb l = mg_hex(0x9CFFD0), d = mg_hex(0x0E5A44);
        tile(cr, t, mg_mix(d, l, 0.3), d);
        glow(cr, 11, l, 0.55);
        cairo_new_path(cr);
        // The same circle is stroked twice, wide and dark and then narrow and light, which leaves
        // a dark edge on each side. Each stroke clears the path, so the arc is added again before
        // the second one.
        cairo_arc(cr, 12, 12, 6.6, 0, 2 * M_PI);
        cairo_set_line_width(cr, 3.6);
        mg_set(cr, mg_hex(0x06201A), 0.9);
        cairo_stroke(cr);
        cairo_arc(cr, 12, 12, 6.6, 0, 2 * M_PI);
        cairo_set_line_width(cr, 2.0);
        mg_set(cr, mg_hex(0xEFFFF6));
        cairo_stroke(cr);
        // The centre dot is left as the current path for outlined to take.
        cairo_arc(cr, 12, 12, 2.6, 0, 2 * M_PI);
        outlined(cr, mg_hex(0xFFFFFF), l, 9, 15, 0.8);
    } else if (code == 15) {
        // Goal: a golden star.
        mg_rgb l = mg_hex(0xFFE080), d = mg_hex(0x6A3A08);
        tile(cr, t, mg_mix(d, l, 0.35), d);
        glow(cr, 12, l, 0.7);
        star_path(cr, 12, 12.6, 9.2, 3.9);
        outlined(cr, mg_hex(0xFFFFF0), mg_hex(0xFFB020), 3, 21, 0.9);
    } else if (code >= 16 && code <= 21) {
        // Codes 16 and 19 give pair 0, 17 and 20 give pair 1, and 18 and 21 give pair 2, so the
        // two codes of a pair draw the same picture.
        teleport(cr, t, (code - 16) % 3);
    }
}

void mg_paint_cells(cairo_t *cr, int theme)
{
    // Frames start at code 1, since code 0 draws nothing. Frame k goes to column (k - 1) %
    // MG_CELLS_ACROSS and row (k - 1) / MG_CELLS_ACROSS, so the frame after a full row starts
    // again at x 0.
    for (int k = 1; k <= MG_CELL_FRAMES; k++) {
        cairo_save(cr);
        cairo_translate(cr, ((k - 1) % MG_CELLS_ACROSS) * 24, ((k - 1) / MG_CELLS_ACROSS) * 24);
        cairo_rectangle(cr, 0, 0, 24, 24);
        // The clip keeps glows and outlines inside the frame's own square; cairo_restore drops the
        // clip and the translation before the next frame.
        cairo_clip(cr);
        mg_paint_cell(cr, theme, k);
        cairo_restore(cr);
    }
}
