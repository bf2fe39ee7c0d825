#include "render/picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/pack.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/host.h"

// The largest side a picture may have in this layout: twice the layout's longer
// side, counted as at least the handheld's 320 base pixels (a font sheet is as
// wide as two of them). A decoder allocates what a header claims before it reads
// a pixel, so a claim beyond this is refused unread.
int picture_side_limit()
{
    int side = std::max({settings.screen_w, settings.screen_h, 320 * settings.scale});
    return side > 0 && side <= PICTURE_MAX_SIDE / 2 ? 2 * side : PICTURE_MAX_SIDE;
}

static bool side_ok(long long w, long long h)
{
    return w >= 1 && w <= picture_side_limit() && h >= 1 && h <= picture_side_limit();
}

static bool ends_with(const char *name, const char *ending)
{
    size_t n = strlen(name), e = strlen(ending);
    return n >= e && strcasecmp(name + n - e, ending) == 0;
}

static Uint32 le32(const Uint8 *p) { return p[0] | p[1] << 8 | p[2] << 16 | (Uint32)p[3] << 24; }
static Uint16 le16(const Uint8 *p) { return (Uint16)(p[0] | p[1] << 8); }

// The JPEG decoder allocates the whole picture by the size its frame header
// claims before it reads a single pixel: look at that claim first.
static bool jpeg_size_ok(const Uint8 *p, size_t n)
{
    bool ok = n >= 2 && p[0] == 0xFF && p[1] == 0xD8;
    bool sized = false;
    size_t at = 2;
    // Segments up to the first frame header: FF, marker, big-endian length.
    while (ok && !sized && at + 4 <= n && p[at] == 0xFF) {
        int marker = p[at + 1], length = p[at + 2] << 8 | p[at + 3];
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            ok = length >= 8 && at + 9 <= n;
            int h = ok ? p[at + 5] << 8 | p[at + 6] : 0, w = ok ? p[at + 7] << 8 | p[at + 8] : 0;
            ok = ok && side_ok(w, h);
            sized = true;
        } else {
            ok = length >= 2;
            at += 2 + (size_t)length;
        }
    }
    if (!ok || !sized)
        SDL_SetError("Not a JPEG file, or not of a size we draw");
    return ok && sized;
}

// SDL_image's BMP reader trusts its header (a cut one is read as garbage, a
// colour count past 256 overruns the palette), so only the layout we write is
// handed over: a Windows header, 8, 24 or 32 bits, uncompressed, with the
// palette and every pixel row inside the bytes.
static bool bmp_header_ok(const Uint8 *h, size_t n)
{
    if (n < 54 || h[0] != 'B' || h[1] != 'M') {
        SDL_SetError("Not a BMP file");
        return false;
    }
    long long size = (long long)n, data = le32(h + 10), info = le32(h + 14);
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
    if (!side_ok(w, height)) {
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
    if (!side_ok(s->w, s->h) || (bits != 8 && bits != 24 && bits != 32) || (bits == 8 && !s->format->palette) ||
        !s->pixels) {
        SDL_SetError("Unsupported picture format");
        return false;
    }
    return true;
}

// Decodes the bytes by the type of name.
static SDL_Surface *decode(const Uint8 *bytes, size_t n, const char *name)
{
    bool jpeg = ends_with(name, ".jpg");
    if (!jpeg && !ends_with(name, ".bmp")) {
        SDL_SetError("%s is neither a .jpg nor a .bmp name", name);
        return nullptr;
    }
    if (!(jpeg ? jpeg_size_ok(bytes, n) : bmp_header_ok(bytes, n)))
        return nullptr;
    SDL_Surface *image = host_decode_picture(bytes, (int)n, jpeg);
    if (image && !surface_ok(image)) {
        SDL_FreeSurface(image);
        image = nullptr;
    }
    return image;
}

// A loose picture's bytes; pictures larger than any we draw are not read.
static unsigned char *read_loose(const std::string &path, int *size)
{
    FILE *f = open_regular(path, nullptr);
    if (!f) {
        SDL_SetError("Couldn't open %s", path.c_str());
        return nullptr;
    }
    const long most = 64L << 20;
    unsigned char *bytes = nullptr;
    long n = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    if (n >= 0 && n <= most && fseek(f, 0, SEEK_SET) == 0) {
        bytes = (unsigned char *)malloc(n > 0 ? (size_t)n : 1);
        if (bytes && fread(bytes, 1, (size_t)n, f) != (size_t)n) {
            free(bytes);
            bytes = nullptr;
        }
    }
    fclose(f);
    if (!bytes)
        SDL_SetError("Couldn't read %s", path.c_str());
    *size = bytes ? (int)n : 0;
    return bytes;
}

SDL_Surface *picture_load(const char *folder, const char *name)
{
    int size = 0;
    unsigned char *bytes =
        gfx_pack.count == 0 ? read_loose(std::string(folder) + name, &size) : pack_read(gfx_pack, name, &size);
    if (!bytes)
        return nullptr;  // the reason is in SDL_GetError()
    SDL_Surface *image = decode(bytes, (size_t)size, name);
    free(bytes);
    return image;
}
