/*
 * Paints the program icon with Cairo in a 48-unit square scaled to the wanted pixel size, using
 * the first board theme's colours, cells and token, and saves it as PNG files in a hicolor folder
 * tree, one per listed size.
 */
#include "mg_icon.h"

#include "mg_board.h"
#include "mg_image.h"
#include "mg_paint.h"
#include "mg_sprites.h"

#include <sys/stat.h>

const int MG_ICON_SIZES[8] = {16, 24, 32, 48, 64, 128, 256, 512};

void mg_paint_icon(cairo_t *cr, int pixels)
{
    const mg_theme &t = MG_THEMES[0];
    cairo_save(cr);
    cairo_scale(cr, pixels / 48.0, pixels / 48.0);
    // The inner save scopes the rounded clip, so the rim stroked after its restore is not cut in
    // half by the clip edge.
    cairo_save(cr);
    mg_rounded(cr, 1, 1, 46, 46, 9);
    cairo_clip(cr);
    mg_sky(cr, 48, 48, mg_hex(t.sky_top), mg_hex(t.sky_mid), mg_hex(t.sky_low));
    // Small icons keep only the shapes that stay readable.
    if (pixels >= 32)
        mg_stars(cr, 3, 3, 26, 16, pixels >= 64 ? 14 : 6, 7);
    mg_moon(cr, 35, 12, 6.5, 0.45, pixels >= 32 ? 1.6 : 0);
    if (pixels >= 32)
        mg_hills(cr, 48, 48, 34, 3, mg_hex(t.land_top), mg_hex(t.land_foot), 3);

    // A number tile, the goal and an arrow: the board in brief, the token on the middle one.
    static const int codes[3] = {1, 15, 10};
    for (int i = 0; i < 3; i++) {
        cairo_save(cr);
        cairo_translate(cr, 3 + i * 14, 30);
        // Each 24-unit cell shrinks to 14 units, so the three at x 3, 17 and 31 fill 3 to 45.
        cairo_scale(cr, 14.0 / 24, 14.0 / 24);
        mg_paint_cell(cr, 0, codes[i]);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 10, 9);
    cairo_scale(cr, 28.0 / 24, 28.0 / 24);
    mg_paint_token(cr, 2, 0);
    cairo_restore(cr);
    cairo_restore(cr);

    // A thin rim keeps the shape on light and dark panels alike.
    mg_rounded(cr, 1.25, 1.25, 45.5, 45.5, 8.75);
    // At 24 pixels the scale is 0.5, so the 1.5-unit rim draws 0.75 pixels wide.
    cairo_set_line_width(cr, pixels >= 32 ? 0.75 : 1.5);
    mg_set(cr, mg_hex(t.accent), 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Creates each slash-ended prefix, then the full path; mkdir results are ignored, so a failure
// shows up only when the PNG write fails.
static void make_folder(const std::string &path)
{
    for (size_t i = 1; i <= path.size(); i++)
        if (i == path.size() || path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0755);
}

bool mg_write_icons(const std::string &dir)
{
    for (int n : MG_ICON_SIZES) {
        std::string folder = dir + "/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
        make_folder(folder);
        mg_canvas c(n, n);
        mg_paint_icon(c.cr, n);
        cairo_surface_flush(c.surf);
        if (cairo_surface_write_to_png(c.surf, (folder + "/trellune.png").c_str()) != CAIRO_STATUS_SUCCESS)
            return false;
    }
    return true;
}
