#include "render/fade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "render/video.h"

fade fader;
std::vector<fade_start> *fade_log;

// The reduced-motion cross-fade: frames still to blend, out of cross_total.
static int cross_left, cross_total;

static void cross_start()
{
    cross_total = std::max(2, fps / 4);
    cross_left = cross_total;
}

void fade_cross_from_display()
{
    screen_screen2(0);
    cross_start();
}

int fade_cross_frames_left() { return cross_left; }

void fade_cross_over()
{
    if (cross_left <= 0 || !screen2[0])
        return;
    int alpha = 255 * cross_left / (cross_total + 1);
    cross_left--;
    if (SDL_SetAlpha(screen2[0], SDL_SRCALPHA, (Uint8)alpha) < 0)
        return;
    screen2_screen(0);
    SDL_SetAlpha(screen2[0], 0, 255);  // the transitions read it opaque
}

void capture_transition(const std::function<void()> &draw_new)
{
    screen_screen2(0);
    draw_new();
    screen_screen2(1);
    screen2_screen(0);
}

void fade::set_colour(int r, int g, int b)
{
    red = r;
    green = g;
    blue = b;
}

static void put_pixel(SDL_Surface *s, int x, int y, Uint32 value)
{
    if (x < 0 || y < 0 || x >= s->w || y >= s->h)
        return;
    Uint8 *p = (Uint8 *)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: *p = (Uint8)value; break;
    case 2: *(Uint16 *)p = (Uint16)value; break;
    case 3:
        p[0] = (Uint8)value;
        p[1] = (Uint8)(value >> 8);
        p[2] = (Uint8)(value >> 16);
        break;
    case 4: *(Uint32 *)p = value; break;
    }
}

// Types 3 and 4 fade to a plain colour: it replaces the captured new picture.
static void fill_new_picture(int r, int g, int b)
{
    SDL_Surface *s = screen2[1];
    if (!s || !screen)
        return;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) < 0) {
        fprintf(stderr, "Can't lock screen: %s\n", SDL_GetError());
        return;  // writing an unlocked hardware surface is not safe
    }
    Uint32 value = SDL_MapRGB(screen->format, (Uint8)(r & 255), (Uint8)(g & 255), (Uint8)(b & 255));
    int w = screen_width(), h = screen_height();
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++)
            put_pixel(s, x, y, value);
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
}

void fade::start()
{
    if (fade_log)
        fade_log->push_back(
            {type, direction, distance_a, distance_b, duration, zoom_x0, zoom_y0, zoom_alpha, red, green, blue});
    if (reduced_motion()) {
        done = 1;
        cross_start();
        return;
    }
    cross_left = 0;
    done = 0;
    float f = (float)frames();
    alpha_step = 255.0f / f;
    step = 1;
    if (type == 2 || type == 4 || type == 5 || type == 6) {
        move_step_a = (float)distance_a / f;
        move_step_b = (float)distance_b / f;
    }
    if (type == 3 || type == 4)
        fill_new_picture(red, green, blue);
    if (type == 6) {
        zoom_step_x = (float)((1.0 - zoom_x0) / (double)f);
        zoom_step_y = (float)((1.0 - zoom_y0) / (double)f);
    }
    int extent = direction < 3 ? screen_height() : screen_width();
    if (type == 7 || type == 8)
        strip_step = (float)extent / f;
    if (type == 9)
        strip_step = (float)(extent / bands()) / f;
}

// Where the sliding picture stands; shown is false for a direction outside 1-8.
void fade::slide_position(int pa, int pb, int &px, int &py, bool &shown) const
{
    // Per direction, the sign with which the way still to go along distance a
    // and along distance b counts on x, then on y.
    static const signed char way[8][4] = {{0, 0, 1, 0}, {0, 0, -1, 0}, {1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 1, 1, 0},
        {0, 1, -1, 0}, {1, 0, 0, -1}, {-1, 0, 0, -1}};
    shown = direction >= 1 && direction <= 8;
    if (!shown) {
        px = py = 0;
        return;
    }
    const signed char *k = way[direction - 1];
    int left_a = distance_a - pa, left_b = distance_b - pb;
    px = k[0] * left_a + k[1] * left_b;
    py = k[2] * left_a + k[3] * left_b;
}

static bool set_alpha(SDL_Surface *s, int alpha) { return s && SDL_SetAlpha(s, SDL_SRCALPHA, (Uint8)alpha) >= 0; }

// Part of buffer 1 copied to the same place on the display.
static void part(int x, int y, int w, int h) { screen2_screen(1, x, y, x, y, w, h); }

// Column edge of buffer 1 repeated over the display's columns from..to-1: one
// fill per row instead of one tall, one-pixel-wide blit per column.
static void stretch_column(int edge, int from, int to)
{
    SDL_Surface *src = screen2[1];
    if (!drawing_enabled || !src || edge < 0 || edge >= src->w || from >= to || SDL_LockSurface(src) < 0)
        return;
    int bpp = src->format->BytesPerPixel;
    for (int r = 0; r < src->h && r < screen->h; r++) {
        Uint32 value = 0;
        memcpy(&value, (Uint8 *)src->pixels + r * src->pitch + edge * bpp, (size_t)bpp);
        SDL_Rect row = {(Sint16)from, (Sint16)r, (Uint16)(to - from), 1};
        SDL_FillRect(screen, &row, value);
    }
    SDL_UnlockSurface(src);
}

void fade::curtain(int p)
{
    int W = screen_width(), H = screen_height();
    int limit = direction < 3 ? H : W;
    if (p > limit)
        p = limit;
    // Each remaining row (column) gets one line of the edge copied to it: the
    // same picture as stretching whole strips, at linear cost.
    switch (direction) {
    case 1:  // the edge row p is stretched over the rest of the screen
        if (p <= 0)
            break;
        part(0, 0, W, p);
        for (int r = p; r < H; r++)
            screen2_screen(1, 0, r, 0, p, W, 1);
        break;
    case 2:
        screen2_screen(1, 0, H - p, 0, H - p, W, H);
        for (int r = 0; r < H - p; r++)
            screen2_screen(1, 0, r, 0, H - p, W, 1);
        break;
    case 3:
        if (p <= 0)
            break;
        part(0, 0, p, H);
        stretch_column(p, p, W);
        break;
    case 4:
        screen2_screen(1, W - p, 0, W - p, 0, W, H);
        stretch_column(W - p, 0, W - p);
        break;
    }
}

void fade::interlace(int p)
{
    int W = screen_width(), H = screen_height();
    if (p % 2 != 0)
        p--;
    int limit = direction < 3 ? H : W;
    if (p > limit)
        p = limit;
    int k = (int)strip_step;
    // Two sweeps from opposite edges; only the lines reached this frame are drawn.
    if (direction == 1) {
        for (int r = p - k; r < p + 2; r += 2) {
            part(0, r, W, 1);
            part(0, H - r - 1, W, 1);
        }
    } else if (direction == 3) {
        for (int c = p - k; c < p + 2; c += 2) {
            part(c, 0, 1, H);
            part(W - c - 1, 0, 1, H);
        }
    }
}

void fade::blinds(int p)
{
    int W = screen_width(), H = screen_height();
    int n = bands();
    int band = (direction < 3 ? H : W) / n;
    if (p > band)
        p = band;
    switch (direction) {
    case 1:
        for (int i = 0; i <= n; i++)
            part(0, i * band, W, p);
        break;
    case 2:
        for (int i = 0; i < n; i++)
            part(0, H - i * band - p, W, p);
        break;
    case 3:
        for (int i = 0; i <= n; i++)
            part(i * band, 0, p, H);
        break;
    case 4:
        for (int i = 0; i <= n; i++)
            part(W - i * band - p, 0, p, H);
        break;
    }
}

// The size SDL_gfx's zoomSurface gives a side of n pixels at scale z.
static int zoomed_side(int n, double z)
{
    int side = (int)floor((double)n * fabs(z) + 0.5);
    return side < 1 ? 1 : side;
}

// Source pixel of each destination pixel from..to-1 along one side, picked in
// 16.16 fixed point exactly as zoomSurface picks them without smoothing (a
// negative scale mirrors).
static void zoom_map(std::vector<int> &map, int from, int to, int dst_side, int src_side, double z)
{
    int step = (int)(65536.0 * (float)src_side / (float)dst_side);
    map.resize((size_t)std::max(to - from, 0));
    for (int i = from; i < to; i++) {
        int k = (int)(((int64_t)i * step) >> 16);
        map[(size_t)(i - from)] = z < 0 ? src_side - 1 - k : k;
    }
}

// Type 6: buffer 1 scaled by (zx, zy) as if drawn whole at (px, py). Only the part
// that lands on the display is scaled, into the same place of buffer 2, and that
// part is blitted with the fade's alpha: nothing is allocated or converted per frame.
void fade::zoom(double zx, double zy, int px, int py, int alpha)
{
    SDL_Surface *src = screen2[1], *dst = screen2[2];
    if (!src || !dst || !screen || !drawing_enabled)
        return;
    int dw = zoomed_side(src->w, zx), dh = zoomed_side(src->h, zy);
    int x0 = std::max(px, 0), y0 = std::max(py, 0);
    int x1 = std::min({px + dw, screen->w, dst->w}), y1 = std::min({py + dh, screen->h, dst->h});
    int bpp = src->format->BytesPerPixel;
    if (x0 >= x1 || y0 >= y1 || dst->format->BytesPerPixel != bpp)
        return;

    static std::vector<int> cols, rows;  // grow to the widest mode once, then stay
    zoom_map(cols, x0 - px, x1 - px, dw, src->w, zx);
    zoom_map(rows, y0 - py, y1 - py, dh, src->h, zy);
    if (SDL_LockSurface(src) < 0)
        return;
    if (SDL_LockSurface(dst) < 0) {
        SDL_UnlockSurface(src);
        return;
    }
    int n = x1 - x0;
    for (int y = y0; y < y1; y++) {
        Uint8 *out = (Uint8 *)dst->pixels + y * dst->pitch + x0 * bpp;
        int row = rows[(size_t)(y - y0)];
        if (y > y0 && row == rows[(size_t)(y - y0 - 1)]) {
            memcpy(out, out - dst->pitch, (size_t)(n * bpp));  // the same source row again
            continue;
        }
        const Uint8 *in = (const Uint8 *)src->pixels + row * src->pitch;
        if (bpp == 4)
            for (int i = 0; i < n; i++)
                ((Uint32 *)out)[i] = ((const Uint32 *)in)[cols[(size_t)i]];
        else if (bpp == 2)
            for (int i = 0; i < n; i++)
                ((Uint16 *)out)[i] = ((const Uint16 *)in)[cols[(size_t)i]];
        else
            for (int i = 0; i < n; i++)
                memcpy(out + i * bpp, in + cols[(size_t)i] * bpp, (size_t)bpp);
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);

    if (zoom_alpha == 1) {
        if (!set_alpha(dst, alpha))
            fputs("Alpha error: fade::maluj() type6 ", stderr);
    } else {
        SDL_SetAlpha(dst, 0, 255);
    }
    screen2_screen(2, x0, y0, x0, y0, n, y1 - y0);
}

void fade::maluj()
{
    if (done == 0) {
        float s = (float)step;
        int alpha = (int)(s * alpha_step);
        if (alpha > 255)
            alpha = 255;
        int pa = (int)(s * move_step_a);
        if (pa > distance_a)
            pa = distance_a;
        int pb = (int)(s * move_step_b);
        if (pb > distance_b)
            pb = distance_b;
        int p = (int)(s * strip_step);
        int px, py;
        bool shown;
        slide_position(pa, pb, px, py, shown);

        switch (type) {
        case 1:
        case 3:
            screen2_screen(0);
            if (!set_alpha(screen2[1], alpha))
                fputs("Alpha error: fade::maluj() type1", stderr);
            screen2_screen(1);
            break;
        case 2:
        case 4:
            screen2_screen(0);
            if (!set_alpha(screen2[1], alpha))
                fputs("Alpha error: fade::maluj() type2 or type4", stderr);
            if (shown)
                screen2_screen(1, px, py);
            break;
        case 5:
            if (shown)
                screen2_screen(1, px, py);
            break;
        case 6: {
            double zx = (double)(s * zoom_step_x);
            if (zx > 1.0 - zoom_x0)
                zx = 1.0 - zoom_x0;
            double zy = (double)(s * zoom_step_y);
            if (zy > 1.0 - zoom_y0)
                zy = 1.0 - zoom_y0;
            screen2_screen(0);
            if (shown)
                zoom(zoom_x0 + zx, zoom_y0 + zy, px, py, alpha);
            break;
        }
        case 7: curtain(p); break;
        case 8: interlace(p); break;
        case 9: blinds(p); break;
        }
    }

    if (step > frames())
        done = 1;
    else
        step++;
}
