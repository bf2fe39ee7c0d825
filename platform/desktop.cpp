#include <SDL/SDL_image.h>

#include "platform/host.h"
#include "shell/app.h"

void host_run(const file_places &places, int fullscreen)
{
    app_startup(places, fullscreen);
    while (running)
        app_turn();
    app_shutdown();
}

// Decoded by the type the name says, never by what the bytes claim to be.
SDL_Surface *host_decode_picture(const void *bytes, int size, bool jpeg)
{
    SDL_RWops *src = SDL_RWFromConstMem(bytes, size);
    if (!src)
        return nullptr;
    SDL_Surface *image = jpeg ? IMG_LoadJPG_RW(src) : IMG_LoadBMP_RW(src);
    SDL_RWclose(src);
    return image;
}

SDL_Surface *host_display_format(SDL_Surface *image) { return SDL_DisplayFormat(image); }

void host_colour_key(SDL_Surface *image)
{
    if (!image->format->palette || image->w <= 0 || image->h <= 0)
        return;
    SDL_LockSurface(image);
    Uint8 key = *(Uint8 *)image->pixels;
    SDL_UnlockSurface(image);
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, key);
}

int host_display_depth(const SDL_VideoInfo *info) { return info && info->vfmt ? info->vfmt->BitsPerPixel : 0; }

// Windowed unless the player asked for full screen; desktops have no "the screen".
Uint32 host_fullscreen_flag(int fullscreen) { return fullscreen ? SDL_FULLSCREEN : 0; }

bool host_scales_frame() { return true; }

void host_ignore_pointer_motion() { SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE); }

SDL_Thread *host_start_thread(int (*body)(void *), void *data) { return SDL_CreateThread(body, data); }

void host_window_icon(SDL_Surface *image) { SDL_WM_SetIcon(image, nullptr); }

void host_iconify() { SDL_WM_IconifyWindow(); }

bool host_active() { return app_state() == (SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE); }

void host_saved() { }

bool host_bad_code_ends_run() { return true; }

bool host_flip_shows_at_once() { return true; }
