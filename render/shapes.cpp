/*
 * Blends boxes, outlines, discs and rings onto an SDL surface. Each public function locks the
 * surface and returns without drawing if that fails. It then hands each pixel of its shape to
 * blend, which drops pixels outside the clip rectangle and mixes the rest toward the colour, and
 * unlocks at the end.
 */
#include "render/shapes.h"

#include <cmath>
#include <cstring>

static bool inside_clip(SDL_Surface *s, int x, int y)
{
    const SDL_Rect &k = s->clip_rect;
    return x >= k.x && y >= k.y && x < k.x + k.w && y < k.y + k.h;
}

// One pixel mixed towards the colour by opacity a (0-255); the surface is locked.
static void blend(SDL_Surface *s, int x, int y, shape_colour c, int a)
{
    if (a <= 0 || !inside_clip(s, x, y))
        return;
    int bpp = s->format->BytesPerPixel;
    Uint8 *p = (Uint8 *)s->pixels + y * s->pitch + x * bpp;
    Uint32 v = 0;
    memcpy(&v, p, (size_t)bpp);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    if (a > 255)
        a = 255;
    // Integer mixing truncates toward zero: r 0 toward 200 at a 128 gives 100, and r 200 toward 0
    // at a 128 also gives 100.
    r = (Uint8)(r + (c.r - r) * a / 255);
    g = (Uint8)(g + (c.g - g) * a / 255);
    b = (Uint8)(b + (c.b - b) * a / 255);
    v = SDL_MapRGB(s->format, r, g, b);
    memcpy(p, &v, (size_t)bpp);
}

static void span(SDL_Surface *s, int x0, int x1, int y, shape_colour c)
{
    for (int x = x0; x <= x1; x++)
        blend(s, x, y, c, c.a);
}

static bool lock(SDL_Surface *s) { return s && SDL_LockSurface(s) == 0; }

void shape_box(SDL_Surface *s, int x0, int y0, int x1, int y1, shape_colour c)
{
    if (!lock(s))
        return;
    for (int y = y0; y <= y1; y++)
        span(s, x0, x1, y, c);
    SDL_UnlockSurface(s);
}

void shape_frame(SDL_Surface *s, int x0, int y0, int x1, int y1, shape_colour c)
{
    if (!lock(s))
        return;
    span(s, x0, x1, y0, c);
    // A one-row frame draws its line once, since blending the same pixels twice would stack the
    // opacity.
    if (y1 != y0)
        span(s, x0, x1, y1, c);
    for (int y = y0 + 1; y < y1; y++) {
        blend(s, x0, y, c, c.a);
        if (x1 != x0)
            blend(s, x1, y, c, c.a);
    }
    SDL_UnlockSurface(s);
}

void shape_disc(SDL_Surface *s, int cx, int cy, int r, shape_colour c)
{
    if (r < 0 || !lock(s))
        return;
    for (int dy = -r; dy <= r; dy++) {
        // Half the row's width: r 5 and dy 3 give sqrt(16) = 4, so the row runs from cx-4 to cx+4.
        int half = (int)std::sqrt((double)(r * r - dy * dy));
        span(s, cx - half, cx + half, cy + dy, c);
    }
    SDL_UnlockSurface(s);
}

void shape_ring(SDL_Surface *s, int cx, int cy, int r, shape_colour c)
{
    if (r < 0 || !lock(s))
        return;
    // Each pixel within a pixel of the circle, by how close it lies to it.
    for (int dy = -r - 1; dy <= r + 1; dy++)
        for (int dx = -r - 1; dx <= r + 1; dx++) {
            // The pixel's distance from the circle: at r 5, a pixel 5.3 away has off 0.3 and gets
            // 70% of the opacity.
            double off = std::fabs(std::sqrt((double)(dx * dx + dy * dy)) - r);
            if (off < 1.0)
                blend(s, cx + dx, cy + dy, c, (int)(c.a * (1.0 - off)));
        }
    SDL_UnlockSurface(s);
}
