/*
 * Copies a frame of 32-bit pixels into a window at the offset and size that scaler_view gives. A
 * view with a whole multiple is drawn by repeating each pixel and each row k times. Any other view
 * is filtered bilinearly, with sampling taps computed per axis. scaler_fill_bars paints the window
 * outside the picture. Both entry points return the number of bytes they wrote.
 */
#include "render/scaler_copy.h"

#include <cstring>
#include <vector>

static uint32_t *row_at(void *base, int pitch, int y, int x)
{
    // The pitch counts bytes, so the row is stepped in bytes before x is counted in pixels.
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
        // This is the first of the k window rows that frame row y becomes.
        uint32_t *first = row_at(window, window_pitch, v.off_y + y * k, v.off_x);
        uint32_t *to = first;
        if (k == 1)
            memcpy(to, from, (size_t)v.frame_w * 4);
        else if (k == 2)
            for (int x = 0; x < v.frame_w; x++, to += 2)
                to[0] = to[1] = from[x];
        else
            for (int x = 0; x < v.frame_w; x++)
                for (int i = 0; i < k; i++)
                    *to++ = from[x];
        // The other k - 1 rows are byte copies of the row just widened, so each pixel is widened
        // once.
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
        // This maps the centre of output pixel i back into the source, less half a pixel. With out
        // 4 and in 2, the positions are -64 (clamped to 0), 64 and 192, which all lie on pixel 0.
        // Output 3 gives 320, which the clamp below sets to {1, 1, 0}.
        long long pos = ((2LL * i + 1) * in * 256) / (2LL * out) - 128;  // in 1/256 of a pixel
        if (pos < 0)
            pos = 0;
        int at = (int)(pos >> 8);
        // At the last source pixel and beyond, both taps name in - 1, so no read ever passes the
        // row's end.
        if (at >= in - 1)
            t[(size_t)i] = {in - 1, in - 1, 0};
        else
            t[(size_t)i] = {at, at + 1, (int)(pos & 255)};
    }
    return t;
}

// Byte by byte in 16 bits (255 * 256 fits): loops the compiler turns into
// vector instructions, as they touch every output pixel.
static void blend_rows(const uint8_t *a, const uint8_t *b, int weight, uint8_t *to, size_t n)
{
    // The two weights sum to 256, so the blend never exceeds 255 * 256, which fits in 16 bits.
    uint16_t wb = (uint16_t)weight, wa = (uint16_t)(256 - weight);
    for (size_t i = 0; i < n; i++)
        to[i] = (uint8_t)((uint16_t)(a[i] * wa + b[i] * wb) >> 8);
}

static void blend_bytes(const uint8_t *a, const uint8_t *b, const uint16_t *weight, uint8_t *to, size_t n)
{
    for (size_t i = 0; i < n; i++)
        to[i] = (uint8_t)((uint16_t)(a[i] * (uint16_t)(256 - weight[i]) + b[i] * weight[i]) >> 8);
}

// The horizontal taps with one weight per byte, and room to gather a row's
// two source pixels per output pixel.
struct across_taps {
    std::vector<tap> taps;
    std::vector<uint16_t> byte_weight;
    std::vector<uint32_t> left, right;

    void set(int out, int in)
    {
        taps = ::taps(out, in);
        byte_weight.resize((size_t)out * 4);
        // All 4 bytes of a pixel get that pixel's weight, so every channel blends alike, whatever
        // its order.
        for (size_t i = 0; i < byte_weight.size(); i++)
            byte_weight[i] = (uint16_t)taps[i / 4].weight;
        left.resize((size_t)out);
        right.resize((size_t)out);
    }
};

static void widen_row(const uint32_t *from, across_taps &across, uint32_t *to)
{
    size_t n = across.taps.size();
    const tap *t = across.taps.data();
    for (size_t x = 0; x < n; x++) {
        across.left[x] = from[t[x].at];
        across.right[x] = from[t[x].next];
    }
    blend_bytes((const uint8_t *)across.left.data(), (const uint8_t *)across.right.data(), across.byte_weight.data(),
        (uint8_t *)to, n * 4);
}

// Bilinear: each frame row widened at most once, output rows mixed from two of them.
static void copy_filtered(const scaler_view &v, const void *frame, int frame_pitch, void *window, int window_pitch)
{
    // thread_local keeps these buffers between frames, so they are only resized. The taps are
    // rebuilt on each call, because the view may change.
    static thread_local std::vector<uint32_t> upper, lower;
    static thread_local across_taps across;
    std::vector<tap> down = taps(v.out_h, v.frame_h);
    across.set(v.out_w, v.frame_w);
    upper.resize((size_t)v.out_w);
    lower.resize((size_t)v.out_w);
    int upper_row = -1, lower_row = -1;
    for (int y = 0; y < v.out_h; y++) {
        const tap &t = down[(size_t)y];
        // t.at never falls from one output row to the next, so the lower row of the last step
        // often becomes the upper one. Swapping the two buffers saves widening that row again.
        if (upper_row != t.at) {
            if (lower_row == t.at) {
                upper.swap(lower);
                // After the swap, lower holds the old upper row, which no longer matches any
                // source row.
                lower_row = -1;
            } else {
                widen_row(row_at(frame, frame_pitch, t.at), across, upper.data());
            }
            upper_row = t.at;
        }
        uint32_t *to = row_at(window, window_pitch, v.off_y + y, v.off_x);
        // With weight 0 the output row is the upper row exactly, so the lower row is not needed.
        if (t.weight == 0) {
            memcpy(to, upper.data(), (size_t)v.out_w * 4);
            continue;
        }
        if (lower_row != t.next) {
            widen_row(row_at(frame, frame_pitch, t.next), across, lower.data());
            lower_row = t.next;
        }
        blend_rows(
            (const uint8_t *)upper.data(), (const uint8_t *)lower.data(), t.weight, (uint8_t *)to, (size_t)v.out_w * 4);
    }
}

size_t scaler_copy(const scaler_view &v, const void *frame, int frame_pitch, void *window, int window_pitch)
{
    if (v.whole > 0)
        copy_whole(v, frame, frame_pitch, window, window_pitch);
    else
        copy_filtered(v, frame, frame_pitch, window, window_pitch);
    // This counts the picture's area only; the bars are left to scaler_fill_bars.
    return (size_t)v.out_w * (size_t)v.out_h * 4;
}

static size_t fill(void *window, int pitch, int x, int y, int w, int h, uint32_t colour)
{
    for (int row = y; row < y + h; row++) {
        uint32_t *to = row_at(window, pitch, row, x);
        for (int i = 0; i < w; i++)
            to[i] = colour;
    }
    // A bar of zero or negative size writes nothing and counts 0 bytes.
    return (size_t)(w > 0 && h > 0 ? w * h : 0) * 4;
}

size_t scaler_fill_bars(const scaler_view &v, void *window, int window_pitch, uint32_t colour)
{
    int below = v.off_y + v.out_h, right = v.off_x + v.out_w;
    // The top and bottom bars span the full width. The side bars span only the picture's rows, so
    // no corner is painted twice.
    return fill(window, window_pitch, 0, 0, v.window_w, v.off_y, colour) +
        fill(window, window_pitch, 0, below, v.window_w, v.window_h - below, colour) +
        fill(window, window_pitch, 0, v.off_y, v.off_x, v.out_h, colour) +
        fill(window, window_pitch, right, v.off_y, v.window_w - right, v.out_h, colour);
}
