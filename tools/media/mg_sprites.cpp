/*
 * Paints the token and spark sprite sheets in base units; the caller scales the context for the
 * layout. The token sheet paints 20 frames, 5 across, each clipped to its 24-unit square. Each
 * frame is drawn by mg_paint_token with direction f/5 and step f%5, so every row holds one
 * direction. Within a frame, the phase step/5 drives a hop, a stretch, and craters sliding round
 * the face. When one unit maps to under 1.5 device pixels, the eyes and smile are snapped to the
 * pixel grid as rectangles. The spark sheet paints six four-pointed glints in one row of 5-unit
 * squares.
 */
#include "mg_sprites.h"

#include "mg_paint.h"

#include <algorithm>
#include <cmath>

// One frame of the token: a small moon that rolls the way it goes, its
// craters sliding across the face and its eyes looking ahead.
void mg_paint_token(cairo_t *cr, int dir, int step)
{
    // Rows are right, left, down and up; dir must be 0..3 because it indexes this table directly.
    static const double dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const double dx = dirs[dir][0], dy = dirs[dir][1];
    // Steps 0..4 give a phase of 0..0.8. The hop lifts the centre by 0.9·sin(ph·π); for example,
    // step 2 gives sin(0.4π) ≈ 0.95, so cy ≈ 11.74.
    const double ph = step / 5.0;
    const double cx = 12, cy = 12.6 - 0.9 * sin(ph * M_PI), r = 8.6;
    // A slight stretch along the way of travel while it hops.
    const double stretch = 1 + 0.05 * sin(ph * M_PI);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Stretches along the axis of travel and squeezes across it by the same factor. Step 0 gives a
    // factor of 1, so the first frame is round.
    cairo_scale(cr, dx != 0 ? stretch : 1 / stretch, dy != 0 ? stretch : 1 / stretch);

    // A dark disc 1.1 units larger is filled first, forming the outline under the gradient body.
    cairo_arc(cr, 0, 0, r + 1.1, 0, 2 * M_PI);
    mg_set(cr, mg_hex(0x0C0A24));
    cairo_fill(cr);
    cairo_pattern_t *body = cairo_pattern_create_radial(-r * 0.35, -r * 0.45, 0.5, 0, 0, r);
    mg_stop(body, 0, mg_hex(0xFFFFF4));
    mg_stop(body, 0.6, mg_hex(0xFFEBAA));
    mg_stop(body, 1, mg_hex(0xD9A84E));
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    mg_fill_with(cr, body);

    // Craters travel along the way of motion and wrap round the sphere.
    cairo_save(cr);
    // The clip sits slightly inside the body so craters never cover the rim.
    cairo_arc(cr, 0, 0, r - 0.4, 0, 2 * M_PI);
    cairo_clip(cr);
    // Each row holds a crater's two coordinates in units of r, then its radius as a fraction of r.
    static const double craters[3][3] = {{-0.25, 0.62, 0.17}, {0.55, -0.62, 0.14}, {-0.7, -0.1, 0.13}};
    for (auto &c : craters) {
        // The offset's sign follows the direction. The fmod wraps the position back into -1..1;
        // for example, 0.9 + 0.64 = 1.54 becomes fmod(4.54, 2) - 1 = -0.46, so the crater
        // reappears on the far side.
        double along = (dx != 0 ? c[0] : c[1]) + (dx + dy) * ph * 0.8;
        along = fmod(along + 3.0, 2.0) - 1.0;  // back into -1..1
        double across = dx != 0 ? c[1] : c[0];
        // Foreshortens craters near the edge along the motion axis. The 0.05 floor keeps the width
        // at least sqrt(0.05) ≈ 0.22 of its full size.
        double fore = sqrt(std::max(0.05, 1 - along * along));
        double px = (dx != 0 ? along : across) * r, py = (dx != 0 ? across : along) * r;
        double rw = c[2] * r * (dx != 0 ? fore : 1), rh = c[2] * r * (dy != 0 ? fore : 1);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // Scales a unit circle into an rw×rh ellipse. The restore before the fill keeps the path,
        // because cairo does not save the path with the state, while the fill runs at the crater's
        // scale.
        cairo_scale(cr, rw, rh);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        mg_set(cr, mg_hex(0xC8954A), 0.55);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Eyes look where it goes; up and down tilt the gaze too.
    const double ex = dx * 2.6, ey = dy * 2.2 - 0.6;
    double unit = 1, zero = 0;
    // Measures how many device pixels one user unit spans in x, including both the sheet scale and
    // the hop stretch.
    cairo_user_to_device_distance(cr, &unit, &zero);
    const bool tiny = unit < 1.5;  // one pixel per base unit: draw on the pixel grid
    for (int side = -1; side <= 1; side += 2) {
        double x = ex + side * 2.6, y = ey;
        if (tiny) {
            double px = x, py = y;
            cairo_user_to_device(cr, &px, &py);
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            // Snaps each eye to a 2×3-pixel block starting one pixel above the point. Its
            // one-pixel highlight sits on the right only when moving right.
            int ix = (int)floor(px), iy = (int)floor(py - 1);
            cairo_rectangle(cr, ix, iy, 2, 3);
            mg_set(cr, mg_hex(0x1A1030));
            cairo_fill(cr);
            cairo_rectangle(cr, ix + (dx > 0 ? 1 : 0), iy, 1, 1);
            mg_set(cr, mg_hex(0xFFFFFF));
            cairo_fill(cr);
            cairo_restore(cr);
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.25, 1.7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        mg_set(cr, mg_hex(0x1A1030));
        cairo_fill(cr);
        cairo_arc(cr, x - 0.35 + dx * 0.3, y - 0.7 + dy * 0.3, 0.55, 0, 2 * M_PI);
        mg_set(cr, mg_hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // A small smile.
    if (tiny) {
        // The pixel smile is a 3-pixel bottom with one raised pixel at each corner, 3.8 units
        // below the eyes.
        double px = ex, py = ey + 3.8;
        cairo_user_to_device(cr, &px, &py);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        int ix = (int)floor(px), iy = (int)floor(py);
        cairo_rectangle(cr, ix - 1, iy, 3, 1);
        cairo_rectangle(cr, ix - 2, iy - 1, 1, 1);
        cairo_rectangle(cr, ix + 2, iy - 1, 1, 1);
        mg_set(cr, mg_hex(0x5A2A20));
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        // Clears any leftover path so the arc does not begin with a line from a previous point.
        cairo_new_path(cr);
        cairo_arc(cr, ex, ey + 1.4, 1.7, 0.2 * M_PI, 0.8 * M_PI);
        cairo_set_line_width(cr, 0.75);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        mg_set(cr, mg_hex(0x5A2A20));
        cairo_stroke(cr);
    }
    // Cheeks.
    for (int side = -1; side <= 1; side += 2) {
        // Cheeks stay anti-aliased even on the tiny grid.
        cairo_arc(cr, ex + side * 4.6, ey + 2.6, 1.1, 0, 2 * M_PI);
        mg_set(cr, mg_hex(0xF29A7A), 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void mg_paint_token_sheet(cairo_t *cr)
{
    for (int f = 0; f < MG_TOKEN_FRAMES; f++) {
        cairo_save(cr);
        // Frame f sits at column f%5 and row f/5 in 24-unit cells. Since dir is also f/5, each row
        // holds one direction.
        cairo_translate(cr, (f % MG_TOKEN_ACROSS) * 24, (f / MG_TOKEN_ACROSS) * 24);
        cairo_rectangle(cr, 0, 0, 24, 24);
        cairo_clip(cr);
        mg_paint_token(cr, f / 5, f % 5);
        cairo_restore(cr);
    }
}

void mg_paint_spark_sheet(cairo_t *cr)
{
    // Frame f is centred at (5f + 2.5, 2.5). The largest radius, 2.5, just reaches the edges of
    // its 5-unit square.
    static const uint32_t cols[MG_SPARK_FRAMES] = {0xFFFFFF, 0xFFE27A, 0x7CF0FF, 0xD8A8FF, 0xA8FFD0, 0xFFB0D8};
    static const double size[MG_SPARK_FRAMES] = {2.5, 2.2, 2.5, 1.9, 2.3, 1.6};
    for (int f = 0; f < MG_SPARK_FRAMES; f++) {
        double cx = f * 5 + 2.5, cy = 2.5, r = size[f];
        cairo_save(cr);
        cairo_rectangle(cr, f * 5, 0, 5, 5);
        cairo_clip(cr);
        // A four-pointed glint, white at the heart.
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 0.38, cy - r * 0.38);
        cairo_line_to(cr, cx + r, cy);
        cairo_line_to(cr, cx + r * 0.38, cy + r * 0.38);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r * 0.38, cy + r * 0.38);
        cairo_line_to(cr, cx - r, cy);
        cairo_line_to(cr, cx - r * 0.38, cy - r * 0.38);
        cairo_close_path(cr);
        // The gradient runs from white at the heart, to the frame colour at 0.45, to that colour
        // mixed 30% toward dark violet at the tips.
        cairo_pattern_t *g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        mg_stop(g, 0, mg_hex(0xFFFFFF));
        mg_stop(g, 0.45, mg_hex(cols[f]));
        mg_stop(g, 1, mg_mix(mg_hex(cols[f]), mg_hex(0x402060), 0.3));
        mg_fill_with(cr, g);
        cairo_restore(cr);
    }
}
