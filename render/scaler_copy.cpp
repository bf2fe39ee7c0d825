#include "render/scaler_copy.h"

#include <cstring>
#include <vector>

static uint32_t *row_at(void *base, int pitch, int y, int x)
{
    return (uint32_t *)((char *)base + (ptrdiff_t)y * pitch) + x;
}

static const uint32_t *row_at(const void *base, int pitch, int y)
{
    return (const uint32_t *)((const char *)base + (ptrdiff_t)y * pitch);
}

// Each frame row widened once, then repeated by whole rows.
static void copy_whole(const scaler_view &v, const void *frame, int frame_pitch, void *window, int window_pitch)
{
    int k = v.whole;
    for (int y = 0; y < v.frame_h; y++) {
        const uint32_t *from = row_at(frame, frame_pitch, y);
        uint32_t *first = row_at(window, window_pitch, v.off_y + y * k, v.off_x);
        uint32_t *to = first;
        for (int x = 0; x < v.frame_w; x++)
            for (int i = 0; i < k; i++)
                *to++ = from[x];
        for (int i = 1; i < k; i++)
            memcpy(row_at(window, window_pitch, v.off_y + y * k + i, v.off_x), first, (size_t)v.out_w * 4);
    }
}

// Where one output pixel samples its source axis: the nearer pixel and the
// weight (0..256) of the next one, pixel centres aligned.
struct tap {
    int at, next, weight;
};

static std::vector<tap> taps(int out, int in)
{
    std::vector<tap> t((size_t)out);
    for (int i = 0; i < out; i++) {
        long long pos = ((2LL * i + 1) * in * 256) / (2LL * out) - 128;  // in 1/256 of a pixel
        if (pos < 0)
            pos = 0;
        int at = (int)(pos >> 8);
        if (at >= in - 1)
            t[(size_t)i] = {in - 1, in - 1, 0};
        else
            t[(size_t)i] = {at, at + 1, (int)(pos & 255)};
    }
    return t;
}

// Two pixels mixed channel by channel, two channels per multiply.
static inline uint32_t mix(uint32_t a, uint32_t b, int w)
{
    uint32_t rb = ((a & 0x00ff00ffu) * (uint32_t)(256 - w) + (b & 0x00ff00ffu) * (uint32_t)w) >> 8;
    uint32_t ag = ((a >> 8) & 0x00ff00ffu) * (uint32_t)(256 - w) + ((b >> 8) & 0x00ff00ffu) * (uint32_t)w;
    return (rb & 0x00ff00ffu) | (ag & 0xff00ff00u);
}

static void widen_row(const uint32_t *from, const std::vector<tap> &across, uint32_t *to)
{
    for (size_t x = 0; x < across.size(); x++)
        to[x] = mix(from[across[x].at], from[across[x].next], across[x].weight);
}

// Bilinear: each frame row widened at most once, output rows mixed from two of them.
static void copy_filtered(const scaler_view &v, const void *frame, int frame_pitch, void *window, int window_pitch)
{
    static thread_local std::vector<uint32_t> upper, lower;
    std::vector<tap> across = taps(v.out_w, v.frame_w), down = taps(v.out_h, v.frame_h);
    upper.resize((size_t)v.out_w);
    lower.resize((size_t)v.out_w);
    int upper_row = -1, lower_row = -1;
    for (int y = 0; y < v.out_h; y++) {
        const tap &t = down[(size_t)y];
        if (upper_row != t.at) {
            if (lower_row == t.at) {
                upper.swap(lower);
                lower_row = -1;
            } else {
                widen_row(row_at(frame, frame_pitch, t.at), across, upper.data());
            }
            upper_row = t.at;
        }
        uint32_t *to = row_at(window, window_pitch, v.off_y + y, v.off_x);
        if (t.weight == 0) {
            memcpy(to, upper.data(), (size_t)v.out_w * 4);
            continue;
        }
        if (lower_row != t.next) {
            widen_row(row_at(frame, frame_pitch, t.next), across, lower.data());
            lower_row = t.next;
        }
        for (int x = 0; x < v.out_w; x++)
            to[x] = mix(upper[(size_t)x], lower[(size_t)x], t.weight);
    }
}

size_t scaler_copy(const scaler_view &v, const void *frame, int frame_pitch, void *window, int window_pitch)
{
    if (v.whole > 0)
        copy_whole(v, frame, frame_pitch, window, window_pitch);
    else
        copy_filtered(v, frame, frame_pitch, window, window_pitch);
    return (size_t)v.out_w * (size_t)v.out_h * 4;
}

static size_t fill(void *window, int pitch, int x, int y, int w, int h, uint32_t colour)
{
    for (int row = y; row < y + h; row++) {
        uint32_t *to = row_at(window, pitch, row, x);
        for (int i = 0; i < w; i++)
            to[i] = colour;
    }
    return (size_t)(w > 0 && h > 0 ? w * h : 0) * 4;
}

size_t scaler_fill_bars(const scaler_view &v, void *window, int window_pitch, uint32_t colour)
{
    int below = v.off_y + v.out_h, right = v.off_x + v.out_w;
    return fill(window, window_pitch, 0, 0, v.window_w, v.off_y, colour) +
        fill(window, window_pitch, 0, below, v.window_w, v.window_h - below, colour) +
        fill(window, window_pitch, 0, v.off_y, v.off_x, v.out_h, colour) +
        fill(window, window_pitch, right, v.off_y, v.window_w - right, v.out_h, colour);
}
