#include "render/video.h"

#include <cstdio>
#include <cstdlib>

#include "audio/audio.h"
#include "platform/host.h"
#include "render/notice.h"

SDL_Surface *screen;
SDL_Surface *screen2[3];
bool drawing_enabled;

static int video_w, video_h;
static int video_fullscreen;
// Every mode set may make a new window, and a new window has no icon.
static SDL_Surface *window_icon;

int screen_width() { return video_w; }
int screen_height() { return video_h; }

static Uint32 mode_flags(int fullscreen) { return SDL_HWSURFACE | SDL_ASYNCBLIT | host_fullscreen_flag(fullscreen); }

static SDL_Surface *sdl_set_mode(int w, int h, int bpp, Uint32 flags) { return SDL_SetVideoMode(w, h, bpp, flags); }
SDL_Surface *(*video_set_mode)(int w, int h, int bpp, Uint32 flags) = sdl_set_mode;

// Every mode set restarts SDL's event states. Pointer motion is not part of the
// input record, and one queued event per mouse movement would delay or drop keys.
static SDL_Surface *set_mode(int bpp, Uint32 flags)
{
    SDL_Surface *s = video_set_mode(video_w, video_h, bpp, flags);
    if (!s)
        fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", video_w, video_h, bpp, SDL_GetError());
    else if (window_icon)
        host_window_icon(window_icon);
    host_ignore_pointer_motion();
    return s;
}

void video_set_icon(SDL_Surface *icon)
{
    if (window_icon)
        SDL_FreeSurface(window_icon);
    window_icon = icon;
    if (window_icon)
        host_window_icon(window_icon);
}

int video_mode_height(int width, int height, int fullscreen, int display_w, int display_h)
{
    // A square display gets a square mode in full screen only: a window keeps the
    // layout's own shape. The dummy driver reports 0x0, which is not square.
    if (fullscreen && display_w > 0 && display_w == display_h)
        return width;
    return height;
}

int video_init(const char *caption, int width, int height, int fullscreen)
{
    video_w = width;
    video_h = height;
    video_fullscreen = fullscreen;

    bool video_up = SDL_Init(SDL_INIT_VIDEO) >= 0;
    if (!video_up)
        fprintf(stderr, "Couldn't initialize SDL_VIDEO: %s\n", SDL_GetError());

    speaker_open();

    if (SDL_NumJoysticks() > 0 && !SDL_JoystickOpen(0))
        fprintf(stderr, "Couldn't open joystick 0: %s\n", SDL_GetError());

    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    int depth = host_display_depth(info);
    if (depth <= 8) {
        fprintf(stderr, "forced 16 bpp mode\n");
        depth = 16;
    }

    if (info)
        video_h = video_mode_height(video_w, video_h, fullscreen, info->current_w, info->current_h);

    // SDL_VideoModeOK crashes without a video driver; then no mode is OK.
    Uint32 flags = mode_flags(fullscreen);
    if (!video_up || SDL_VideoModeOK(video_w, video_h, depth, flags) == 0) {
        fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", video_w, video_h, depth, SDL_GetError());
        flags = fullscreen ? host_fullscreen_flag(fullscreen) : SDL_SWSURFACE;
    }

    screen = set_mode(depth, flags);
    if (!screen && fullscreen) {
        // Full screen refused (a display smaller than the layout): play in a window.
        video_fullscreen = 0;
        video_h = height;
        screen = set_mode(depth, mode_flags(0));
    }
    if (!screen)
        exit(1);

    for (int i = 0; i < 3; i++)
        screen2[i] = host_display_format(screen);

    SDL_WM_SetCaption(caption, NULL);
    return video_fullscreen;
}

int video_reset(const char *caption, int fullscreen)
{
    int previous = video_fullscreen;
    video_fullscreen = fullscreen;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    screen = set_mode(0, mode_flags(fullscreen));
    if (!screen && fullscreen != previous) {
        // The new mode cannot be had: back to the one that worked.
        video_fullscreen = previous;
        screen = set_mode(0, mode_flags(previous));
    }
    if (!screen)
        exit(1);
    SDL_WM_SetCaption(caption, NULL);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    host_ignore_pointer_motion();
    return video_fullscreen;
}

void screen_flip()
{
    if (!drawing_enabled)
        return;
    notice_draw();
    if (SDL_Flip(screen) == -1)
        fprintf(stderr, "No flip");
    if (host_flip_shows_at_once())
        notice_remove();
}

static void copy(SDL_Surface *from, SDL_Rect *src, SDL_Surface *to, int x, int y, const char *message)
{
    if (!drawing_enabled)
        return;
    SDL_Rect dst;
    dst.x = (Sint16)x;
    dst.y = (Sint16)y;
    dst.w = dst.h = 0;
    if (SDL_UpperBlit(from, src, to, &dst) < 0)
        fputs(message, stderr);
}

void screen_screen2(int n) { copy(screen, nullptr, screen2[n], 0, 0, "Blit error: screen_screen2(int n)\n"); }

void screen2_screen(int n) { copy(screen2[n], nullptr, screen, 0, 0, "Blit error: screen2_screen(int n)"); }

void screen2_screen(int n, int pos_x, int pos_y)
{
    copy(screen2[n], nullptr, screen, pos_x, pos_y, "Blit error: screen2_screen(int n, int pos_x, int pos_y)");
}

void screen2_screen(int n, int pos_x, int pos_y, int x, int y, int x1, int y1)
{
    SDL_Rect src;
    src.x = (Sint16)x;
    src.y = (Sint16)y;
    src.w = (Uint16)x1;
    src.h = (Uint16)y1;
    copy(screen2[n], &src, screen, pos_x, pos_y,
        "Blit error: screen2_screen(int n, int pos_x, int pos_y, int x, int y, int x1, int y1)");
}

void screen_free_buffers()
{
    video_set_icon(nullptr);
    for (int i = 0; i < 3; i++) {
        if (screen2[i]) {
            SDL_FreeSurface(screen2[i]);
            screen2[i] = nullptr;
        }
    }
}
