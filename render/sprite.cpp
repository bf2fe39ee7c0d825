#include "render/sprite.h"

#include <cstdio>

#include "platform/host.h"
#include "render/picture.h"
#include "render/video.h"

sprite::~sprite()
{
    if (surface)
        SDL_FreeSurface(surface);
}

// SDL brings 24-bit pictures (every JPEG) to the display's format through its
// generic per-pixel path, which costs as much as decoding them; packed RGB is
// converted here instead, to the same pixels. Anything else is left to SDL.
SDL_Surface *display_copy(SDL_Surface *image)
{
    const SDL_PixelFormat *from = image->format;
    const SDL_PixelFormat *to = screen ? screen->format : nullptr;
    if (!to || from->BytesPerPixel != 3 || (image->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) || to->Amask ||
        (to->BytesPerPixel != 2 && to->BytesPerPixel != 4) || from->Rshift % 8 || from->Gshift % 8 || from->Bshift % 8)
        return host_display_format(image);
    SDL_Surface *out =
        SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, to->BitsPerPixel, to->Rmask, to->Gmask, to->Bmask, 0);
    if (!out || SDL_LockSurface(image) < 0)
        return out;
    // Byte offsets of the channels within a 3-byte pixel, as it lies in memory.
    int r_at = from->Rshift / 8, g_at = from->Gshift / 8, b_at = from->Bshift / 8;
    if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
        r_at = 2 - r_at;
        g_at = 2 - g_at;
        b_at = 2 - b_at;
    }
    // Each channel's byte as its bits of the display's pixel: three lookups a pixel.
    Uint32 r_bits[256], g_bits[256], b_bits[256];
    for (Uint32 v = 0; v < 256; v++) {
        r_bits[v] = v >> to->Rloss << to->Rshift;
        g_bits[v] = v >> to->Gloss << to->Gshift;
        b_bits[v] = v >> to->Bloss << to->Bshift;
    }
    for (int y = 0; y < image->h; y++) {
        const Uint8 *in = (const Uint8 *)image->pixels + y * image->pitch;
        Uint8 *row = (Uint8 *)out->pixels + y * out->pitch;
        if (to->BytesPerPixel == 4)
            for (int x = 0; x < image->w; x++, in += 3)
                ((Uint32 *)row)[x] = r_bits[in[r_at]] | g_bits[in[g_at]] | b_bits[in[b_at]];
        else
            for (int x = 0; x < image->w; x++, in += 3)
                ((Uint16 *)row)[x] = (Uint16)(r_bits[in[r_at]] | g_bits[in[g_at]] | b_bits[in[b_at]]);
    }
    SDL_UnlockSurface(image);
    return out;
}

int sprite::Load(const char *folder, const char *name, bool colour_key)
{
    SDL_Surface *image = picture_load(folder, name);
    if (!image) {
        fprintf(stderr, "Couldn't load %s: %s\n", name, SDL_GetError());
        return -1;
    }

    if (colour_key)
        host_colour_key(image);

    if (surface)
        SDL_FreeSurface(surface);
    surface = display_copy(image);
    SDL_FreeSurface(image);
    if (!surface) {
        fprintf(stderr, "Couldn't convert image: %s\n", SDL_GetError());
        image_w = image_h = 0;
        return -1;
    }

    image_w = surface->w;
    image_h = surface->h;
    frame_w = (float)image_w;
    frame_h = (float)image_h;
    return 0;
}

static SDL_Rect at(float x, float y)
{
    SDL_Rect r;
    r.x = (Sint16)(int)x;
    r.y = (Sint16)(int)y;
    r.w = r.h = 0;
    return r;
}

void sprite::Blit()
{
    SDL_Rect dst = at(x, y);
    if (SDL_UpperBlit(surface, nullptr, screen, &dst) < 0)
        fputs("Blit error: sprite::Blit()\n", stderr);
}

void sprite::ChooseBlit(int number)
{
    if (!drawing_enabled || number < 0)
        return;
    // A row must hold at least one frame, or there is no frame to pick.
    if (!(frame_w > 0) || frame_w > (float)image_w)
        return;

    int across = (int)((float)image_w / frame_w);
    int row = number / across, column = number % across;

    SDL_Rect src;
    src.x = (Sint16)(int)((float)column * frame_w);
    src.y = (Sint16)(int)((float)row * frame_h);
    src.w = (Uint16)(int)frame_w;
    src.h = (Uint16)(int)frame_h;
    SDL_Rect dst = at(x, y);
    if (SDL_UpperBlit(surface, &src, screen, &dst) < 0)
        fputs("Blit error: sprite::ChooseBlit(int number)\n", stderr);
}

void sprite::BlitPart(int part_x, int part_y, int x1, int y1)
{
    if (!drawing_enabled)
        return;
    SDL_Rect src;
    src.x = (Sint16)part_x;
    src.y = (Sint16)part_y;
    src.w = (Uint16)x1;
    src.h = (Uint16)y1;
    SDL_Rect dst = at(x, y);
    if (SDL_UpperBlit(surface, &src, screen, &dst) < 0)
        fputs("Blit error: sprite::BlitPart(int x, int y, int x1, int y1)\n", stderr);
}

void sprite::Alpha(int value)
{
    // SDL_SetAlpha does not check for a missing surface; an unloaded sprite fails like SDL would.
    if (!surface || SDL_SetAlpha(surface, SDL_SRCALPHA, (Uint8)(value & 255)) < 0)
        fputs("Alpha error: sprite::Alpha(int value)", stderr);
}
