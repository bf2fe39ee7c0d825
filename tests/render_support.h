// Helpers shared by the rendering and asset tests: a headless display, pixels, fixture files.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mg_image.h"  // the media generator's JPEG writer
#include "render/video.h"

// A w x h display with its back buffers; the dummy driver gives 16 bits per pixel.
// A mode of another size comes from a fresh video subsystem: after a square mode
// SDL reports a square display, and the game would open a square window again.
inline void open_test_video(int w = 240, int h = 320)
{
    if (screen && (screen_width() != w || screen_height() != h)) {
        screen_free_buffers();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        screen = nullptr;
    }
    if (!screen) {
        testing::internal::CaptureStderr();  // "forced 16 bpp mode"
        video_init("Trellune", w, h, 0);
        testing::internal::GetCapturedStderr();
    }
    drawing_enabled = true;
}

inline Uint32 rgb(int r, int g, int b) { return SDL_MapRGB(screen->format, r, g, b); }

inline Uint32 pixel(SDL_Surface *s, int x, int y)
{
    SDL_LockSurface(s);
    Uint8 *p = (Uint8 *)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    memcpy(&v, p, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    return v;
}

inline void rgb_at(SDL_Surface *s, int x, int y, Uint8 &r, Uint8 &g, Uint8 &b)
{
    SDL_GetRGB(pixel(s, x, y), s->format, &r, &g, &b);
}

inline void fill(SDL_Surface *s, Uint32 colour, int x = 0, int y = 0, int w = -1, int h = -1)
{
    SDL_Rect r;
    r.x = (Sint16)x;
    r.y = (Sint16)y;
    r.w = (Uint16)(w < 0 ? s->w : w);
    r.h = (Uint16)(h < 0 ? s->h : h);
    SDL_FillRect(s, &r, colour);
}

// A surface in the display's format.
inline SDL_Surface *display_surface(int w, int h)
{
    SDL_PixelFormat *f = screen->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

// A fresh folder, with the trailing slash the loaders expect.
inline std::string make_temp_dir()
{
    char name[] = "/tmp/trellune-test-XXXXXX";
    if (!mkdtemp(name))
        abort();
    return std::string(name) + "/";
}

// A fresh folder that is removed again with its contents.
struct temp_dir {
    std::string path = make_temp_dir();
    temp_dir() = default;
    temp_dir(const temp_dir &) = delete;
    ~temp_dir() { std::filesystem::remove_all(path); }
};

inline void write_file(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

inline std::string read_file(const std::string &path)
{
    std::string bytes;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = fgetc(f)) != EOF)
        bytes += (char)c;
    fclose(f);
    return bytes;
}

// A palettised BMP: indices row by row into the given palette.
inline void save_palettised_bmp(
    const std::string &path, int w, int h, const std::vector<Uint8> &indices, const std::vector<SDL_Color> &palette)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
    SDL_SetColors(s, const_cast<SDL_Color *>(palette.data()), 0, (int)palette.size());
    for (int y = 0; y < h; y++)
        memcpy((Uint8 *)s->pixels + y * s->pitch, &indices[y * w], w);
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// A picture of palette indices in the type its name says, as the game decodes it:
// a JPEG (best quality, colours within a few steps) for .jpg, else a palettised BMP.
inline void save_picture(
    const std::string &path, int w, int h, const std::vector<Uint8> &indices, const std::vector<SDL_Color> &palette)
{
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".jpg") != 0) {
        save_palettised_bmp(path, w, h, indices, palette);
        return;
    }
    mg_canvas c(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const SDL_Color &p = palette[indices[(size_t)(y * w + x)]];
            c.row(y)[x] = 0xFF000000u | (Uint32)p.r << 16 | (Uint32)p.g << 8 | p.b;
        }
    mg_bytes bytes = mg_jpeg(c, 100);
    write_file(path, std::string(bytes.begin(), bytes.end()));
}

// A 4x4 green JPEG (baseline, no subsampling), as a small encoder writes it.
inline std::string green_jpeg()
{
    static const unsigned char bytes[] = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x02, 0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04, 0x04,
        0x03, 0x04, 0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06, 0x07, 0x09, 0x08, 0x06, 0x07, 0x09, 0x07,
        0x06, 0x06, 0x08, 0x0b, 0x08, 0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08, 0x0b, 0x0c, 0x0b, 0x0a, 0x0c,
        0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x05, 0x03, 0x03,
        0x05, 0x0a, 0x07, 0x06, 0x07, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
        0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
        0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
        0x0a, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x04, 0x00, 0x04, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03,
        0x11, 0x01, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x01, 0x01, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0xff, 0xc4, 0x00, 0x14,
        0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x58, 0x15, 0xe1, 0x4d,
        0xff, 0xd9};
    return std::string((const char *)bytes, sizeof bytes);
}
