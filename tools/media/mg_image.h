// Pictures in memory and the two file encodings the game decodes:
// JPEG (opaque art) and 8-bit palettised BMP (colour-keyed sprites and fonts).
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> mg_bytes;

// One Cairo ARGB32 surface with its context; owns both.
struct mg_canvas {
    cairo_surface_t *surf = nullptr;
    cairo_t *cr = nullptr;
    int w = 0, h = 0;
    mg_canvas(int w, int h);
    ~mg_canvas();
    mg_canvas(const mg_canvas &) = delete;
    mg_canvas &operator=(const mg_canvas &) = delete;
    uint32_t *row(int y);  // premultiplied ARGB, native endian
};

// A palettised picture; palette entry 0 is the transparent key.
struct mg_indexed {
    int w = 0, h = 0;
    std::vector<uint8_t> idx;
    std::vector<uint32_t> pal;  // 0x00RRGGBB, at most 256
};

// The key colour of every palettised picture: never used by opaque pixels,
// also after a conversion to a 16-bit display.
const uint32_t MG_KEY_RGB = 0xFF00FF;

mg_bytes mg_jpeg(mg_canvas &c, int quality);
mg_bytes mg_jpeg_rect(mg_canvas &c, int x, int y, int w, int h, int quality);

// Pixels under half coverage become the key; the rest keep their
// unpremultiplied colour, reduced to 255 colours when there are more.
mg_indexed mg_quantise(mg_canvas &c);
mg_bytes mg_bmp8(const mg_indexed &img);
