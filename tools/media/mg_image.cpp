/*
 * Holds Cairo pictures in memory and encodes them for the game: JPEG straight from the surface's
 * pixels, or an 8-bit BMP after mg_quantise turns coverage into a key index and reduces colours.
 * Pixel reads go through mg_canvas::row, which flushes Cairo first. Quantising unpremultiplies
 * each solid pixel, keeps it off the key even after 5-6-5 conversion, builds a palette (exact or
 * median-cut), then maps every distinct colour to its nearest non-key entry.
 */
#include "mg_image.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

mg_canvas::mg_canvas(int w_, int h_)
    : w(w_)
    , h(h_)
{
    surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surf);
}

// The context is destroyed before the surface it draws on.
mg_canvas::~mg_canvas()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
}

uint32_t *mg_canvas::row(int y)
{
    // Flushing makes drawing still pending in Cairo land in memory before the caller reads the
    // pixels.
    cairo_surface_flush(surf);
    return (uint32_t *)(cairo_image_surface_get_data(surf) + (size_t)y * cairo_image_surface_get_stride(surf));
}

// Undoes Cairo's premultiplication with rounding, e.g. alpha 128 with red 64 gives (64*255+64)/128
// = 128; alpha 0 yields black, and the result carries no alpha byte.
static uint32_t unpremultiply(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    if (a < 255) {
        r = std::min(255u, (r * 255 + a / 2) / a);
        g = std::min(255u, (g * 255 + a / 2) / a);
        b = std::min(255u, (b * 255 + a / 2) / a);
    }
    return (r << 16) | (g << 8) | b;
}

mg_bytes mg_jpeg_rect(mg_canvas &c, int x0, int y0, int w, int h, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long out_size = 0;
    // libjpeg allocates the output buffer; it is copied into the result and then freed.
    jpeg_mem_dest(&cinfo, &out, &out_size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution colour: digits and thin outlines stay crisp.
    for (int i = 0; i < 3; i++)
        cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> line((size_t)w * 3);
    for (int y = 0; y < h; y++) {
        const uint32_t *src = c.row(y0 + y) + x0;
        for (int x = 0; x < w; x++) {
            // Pictures are opaque: anything see-through is flattened on black.
            uint32_t p = src[x];
            line[x * 3] = (p >> 16) & 255;
            line[x * 3 + 1] = (p >> 8) & 255;
            line[x * 3 + 2] = p & 255;
        }
        JSAMPROW rp = line.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    mg_bytes bytes(out, out + out_size);
    jpeg_destroy_compress(&cinfo);
    free(out);
    return bytes;
}

mg_bytes mg_jpeg(mg_canvas &c, int quality) { return mg_jpeg_rect(c, 0, 0, c.w, c.h, quality); }

// Median cut over the distinct colours, weighted by pixel count.
struct qbox {
    std::vector<std::pair<uint32_t, uint32_t>> cols;  // colour, count
};

static int channel(uint32_t c, int ch) { return (c >> (16 - 8 * ch)) & 255; }

// Repeatedly splits one box in two at the weighted median of its widest channel until want boxes
// exist or no box has two colours, then averages each box by pixel count into one palette colour.
static std::vector<uint32_t> median_cut(std::vector<std::pair<uint32_t, uint32_t>> cols, size_t want)
{
    std::vector<qbox> boxes(1);
    boxes[0].cols = std::move(cols);
    while (boxes.size() < want) {
        // Split the box with the widest channel range (ties: the first).
        int best = -1, best_ch = 0, best_range = 0;
        for (size_t i = 0; i < boxes.size(); i++) {
            if (boxes[i].cols.size() < 2)
                continue;
            for (int ch = 0; ch < 3; ch++) {
                int lo = 255, hi = 0;
                for (auto &e : boxes[i].cols) {
                    lo = std::min(lo, channel(e.first, ch));
                    hi = std::max(hi, channel(e.first, ch));
                }
                if (hi - lo > best_range) {
                    best_range = hi - lo;
                    best = (int)i;
                    best_ch = ch;
                }
            }
        }
        if (best < 0)
            break;
        auto &v = boxes[best].cols;
        std::stable_sort(v.begin(), v.end(),
            [&](auto &a, auto &b) { return channel(a.first, best_ch) < channel(b.first, best_ch); });
        uint64_t total = 0, acc = 0;
        for (auto &e : v)
            total += e.second;
        // The cut stops once the first part holds half the pixels but leaves at least one colour
        // on each side; counts 5, 1, 1, 3 cut after the first colour, since 5*2 >= 10.
        size_t cut = 1;
        for (size_t i = 0; i + 1 < v.size(); i++) {
            acc += v[i].second;
            cut = i + 1;
            if (acc * 2 >= total)
                break;
        }
        qbox nb;
        nb.cols.assign(v.begin() + cut, v.end());
        v.resize(cut);
        boxes.push_back(std::move(nb));
    }
    std::vector<uint32_t> pal;
    for (auto &b : boxes) {
        uint64_t n = 0, r = 0, g = 0, bl = 0;
        for (auto &e : b.cols) {
            n += e.second;
            r += (uint64_t)channel(e.first, 0) * e.second;
            g += (uint64_t)channel(e.first, 1) * e.second;
            bl += (uint64_t)channel(e.first, 2) * e.second;
        }
        // Rounded weighted mean per channel, packed as 0x00RRGGBB.
        pal.push_back((uint32_t)(((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((bl + n / 2) / n)));
    }
    return pal;
}

// A colour that a 16-bit display would fold onto the key would turn see-through.
static uint32_t away_from_key(uint32_t c)
{
    int r = channel(c, 0), g = channel(c, 1), b = channel(c, 2);
    // The test matches colours whose 5-6-5 form equals the key's (red and blue at 248 or more,
    // green under 4); raising green to 8 moves the 6-bit green off zero.
    if ((r >> 3) == 31 && (g >> 2) == 0 && (b >> 3) == 31)
        g = 8;
    return (uint32_t)(r << 16 | g << 8 | b);
}

mg_indexed mg_quantise(mg_canvas &c)
{
    mg_indexed out;
    out.w = c.w;
    out.h = c.h;
    std::vector<uint32_t> rgb((size_t)c.w * c.h);
    std::vector<bool> solid((size_t)c.w * c.h);
    std::map<uint32_t, uint32_t> count;
    for (int y = 0; y < c.h; y++) {
        const uint32_t *r = c.row(y);
        for (int x = 0; x < c.w; x++) {
            size_t i = (size_t)y * c.w + x;
            // Alpha below 128 counts as uncovered and stays index 0; count tallies pixels per
            // distinct colour for the palette weights.
            if ((r[x] >> 24) >= 128) {
                solid[i] = true;
                rgb[i] = away_from_key(unpremultiply(r[x]));
                count[rgb[i]]++;
            }
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>> cols(count.begin(), count.end());
    std::vector<uint32_t> pal;
    // With 255 or fewer colours the palette is exact; more are median-cut to 255, and the averages
    // pass away_from_key again because a mean can land on the key.
    if (cols.size() <= 255) {
        for (auto &e : cols)
            pal.push_back(e.first);
    } else {
        pal = median_cut(cols, 255);
        for (auto &p : pal)
            p = away_from_key(p);
    }
    out.pal.push_back(MG_KEY_RGB);
    out.pal.insert(out.pal.end(), pal.begin(), pal.end());
    std::map<uint32_t, uint8_t> lookup;
    for (auto &e : cols) {
        // Index 0 is skipped so no solid pixel maps to the key; the distance weights green 4, red
        // 3, blue 2, and an exact palette finds distance 0.
        int best = 1;
        long best_d = -1;
        for (size_t k = 1; k < out.pal.size(); k++) {
            long dr = channel(e.first, 0) - channel(out.pal[k], 0);
            long dg = channel(e.first, 1) - channel(out.pal[k], 1);
            long db = channel(e.first, 2) - channel(out.pal[k], 2);
            long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
            if (best_d < 0 || d < best_d) {
                best_d = d;
                best = (int)k;
            }
        }
        lookup[e.first] = (uint8_t)best;
    }
    out.idx.assign((size_t)c.w * c.h, 0);
    for (size_t i = 0; i < out.idx.size(); i++)
        if (solid[i])
            out.idx[i] = lookup[rgb[i]];
    return out;
}

static void put16(mg_bytes &b, uint32_t v)
{
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}

static void put32(mg_bytes &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

mg_bytes mg_bmp8(const mg_indexed &img)
{
    // Rows are padded to a multiple of 4 bytes: width 13 gives stride 16; pixel data starts after
    // the 14-byte file header, 40-byte info header and 1024-byte palette, at 1078.
    const uint32_t stride = (uint32_t)(img.w + 3) & ~3u;
    const uint32_t pal_bytes = 256 * 4;
    const uint32_t data_off = 14 + 40 + pal_bytes;
    mg_bytes b;
    b.reserve(data_off + stride * img.h);
    b.push_back('B');
    b.push_back('M');
    put32(b, data_off + stride * img.h);
    put32(b, 0);
    put32(b, data_off);
    put32(b, 40);
    put32(b, (uint32_t)img.w);
    put32(b, (uint32_t)img.h);  // positive: rows bottom-up
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);  // BI_RGB
    put32(b, stride * img.h);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 256);
    put32(b, 0);
    // Palette entries are written blue, green, red, zero; entries past the picture's palette are
    // black.
    for (int i = 0; i < 256; i++) {
        uint32_t c = i < (int)img.pal.size() ? img.pal[i] : 0;
        b.push_back(c & 255);
        b.push_back((c >> 8) & 255);
        b.push_back((c >> 16) & 255);
        b.push_back(0);
    }
    // The bottom row is written first, matching the positive height.
    for (int y = img.h - 1; y >= 0; y--) {
        const uint8_t *src = &img.idx[(size_t)y * img.w];
        b.insert(b.end(), src, src + img.w);
        for (uint32_t p = img.w; p < stride; p++)
            b.push_back(0);
    }
    return b;
}
