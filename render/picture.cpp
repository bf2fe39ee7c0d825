#include "render/picture.h"

#include <SDL/SDL_image.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "assets/pack.h"

static bool ends_with(const char *name, const char *ending)
{
    size_t n = strlen(name), e = strlen(ending);
    return n >= e && strcasecmp(name + n - e, ending) == 0;
}

static Uint32 le32(const Uint8 *p) { return p[0] | p[1] << 8 | p[2] << 16 | (Uint32)p[3] << 24; }
static Uint16 le16(const Uint8 *p) { return (Uint16)(p[0] | p[1] << 8); }

// The JPEG decoder allocates the whole picture by the size its frame header
// claims before it reads a single pixel: look at that claim first.
static bool jpeg_size_ok(SDL_RWops *src)
{
    int start = SDL_RWtell(src);
    Uint8 m[9];
    bool ok = SDL_RWread(src, m, 2, 1) == 1 && m[0] == 0xFF && m[1] == 0xD8;
    bool sized = false;
    // Segments up to the first frame header: FF, marker, big-endian length.
    while (ok && !sized && SDL_RWread(src, m, 4, 1) == 1 && m[0] == 0xFF) {
        int marker = m[1], length = m[2] << 8 | m[3];
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            ok = length >= 8 && SDL_RWread(src, m, 5, 1) == 1;
            int h = m[1] << 8 | m[2], w = m[3] << 8 | m[4];
            ok = ok && w >= 1 && w <= PICTURE_MAX_SIDE && h >= 1 && h <= PICTURE_MAX_SIDE;
            sized = true;
        } else {
            ok = length >= 2 && SDL_RWseek(src, length - 2, RW_SEEK_CUR) >= 0;
        }
    }
    SDL_RWseek(src, start, RW_SEEK_SET);
    if (!ok || !sized)
        SDL_SetError("Not a JPEG file, or not of a size we draw");
    return ok && sized;
}

// SDL_image's BMP reader trusts its header (a cut one is read as garbage, a
// colour count past 256 overruns the palette), so only the layout we write is
// handed over: a Windows header, 8, 24 or 32 bits, uncompressed, with the
// palette and every pixel row inside the bytes.
static bool bmp_header_ok(SDL_RWops *src)
{
    int start = SDL_RWtell(src);
    int end = SDL_RWseek(src, 0, RW_SEEK_END);
    Uint8 h[54];
    bool read = SDL_RWseek(src, start, RW_SEEK_SET) == start && end - start >= (int)sizeof h &&
        SDL_RWread(src, h, sizeof h, 1) == 1;
    SDL_RWseek(src, start, RW_SEEK_SET);
    if (!read || h[0] != 'B' || h[1] != 'M') {
        SDL_SetError("Not a BMP file");
        return false;
    }
    long long size = end - start, data = le32(h + 10), info = le32(h + 14);
    long long w = (Sint32)le32(h + 18), height = (Sint32)le32(h + 22);
    int planes = le16(h + 26), bits = le16(h + 28);
    Uint32 compression = le32(h + 30), colours = le32(h + 46);
    if (height < 0)
        height = -height;  // rows stored top-down
    if (info < 40 || info > 124 || planes != 1 || (bits != 8 && bits != 24 && bits != 32) || compression != 0 ||
        colours > 256) {
        SDL_SetError("Unsupported BMP format");
        return false;
    }
    if (w < 1 || w > PICTURE_MAX_SIDE || height < 1 || height > PICTURE_MAX_SIDE) {
        SDL_SetError("BMP size %lldx%lld out of range", w, height);
        return false;
    }
    long long palette = bits == 8 && colours == 0 ? 256 : colours;
    long long row = (w * bits + 31) / 32 * 4;
    if (14 + info + 4 * palette > data || data + row * height > size) {
        SDL_SetError("BMP data cut short");
        return false;
    }
    return true;
}

// What the sprite may convert: a sane size, a depth we ship, a palette where
// the pixels are indices.
static bool surface_ok(SDL_Surface *s)
{
    int bits = s->format->BitsPerPixel;
    if (s->w < 1 || s->w > PICTURE_MAX_SIDE || s->h < 1 || s->h > PICTURE_MAX_SIDE ||
        (bits != 8 && bits != 24 && bits != 32) || (bits == 8 && !s->format->palette) || !s->pixels) {
        SDL_SetError("Unsupported picture format");
        return false;
    }
    return true;
}

// Decodes src by the type of name and closes it.
static SDL_Surface *decode(SDL_RWops *src, const char *name)
{
    if (!src)
        return nullptr;  // the reason is in SDL_GetError() already
    SDL_Surface *image = nullptr;
    if (ends_with(name, ".jpg"))
        image = jpeg_size_ok(src) ? IMG_LoadJPG_RW(src) : nullptr;
    else if (ends_with(name, ".bmp"))
        image = bmp_header_ok(src) ? IMG_LoadBMP_RW(src) : nullptr;
    else
        SDL_SetError("%s is neither a .jpg nor a .bmp name", name);
    SDL_RWclose(src);
    if (image && !surface_ok(image)) {
        SDL_FreeSurface(image);
        image = nullptr;
    }
    return image;
}

SDL_Surface *picture_load(const char *folder, const char *name)
{
    if (gfx_pack.count == 0)
        return decode(SDL_RWFromFile((std::string(folder) + name).c_str(), "rb"), name);

    int size = 0;
    unsigned char *bytes = pack_read(gfx_pack, name, &size);
    if (!bytes)
        return nullptr;  // pack_read left the reason in SDL_GetError()
    SDL_Surface *image = decode(SDL_RWFromMem(bytes, size), name);
    free(bytes);
    return image;
}
