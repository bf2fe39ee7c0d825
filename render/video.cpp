#include "render/video.h"

#include <cstdio>
#include <cstdlib>

#include "audio/audio.h"
#include "platform/host.h"

SDL_Surface *screen;
SDL_Surface *screen2[3];
bool drawing_enabled;

static int video_w, video_h;
static int video_fullscreen;

int screen_width() { return video_w; }
int screen_height() { return video_h; }

static Uint32 mode_flags(int fullscreen) { return SDL_HWSURFACE | SDL_ASYNCBLIT | host_fullscreen_flag(fullscreen); }

void video_init(const char *caption, int width, int height, int fullscreen)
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
    int depth = info && info->vfmt ? info->vfmt->BitsPerPixel : 0;
    if (depth <= 8) {
        fprintf(stderr, "forced 16 bpp mode\n");
        depth = 16;
    }

    // A square display gets a square mode; the dummy driver reports 0x0, which is not one.
    if (info && info->current_w > 0 && info->current_w == info->current_h)
        video_h = video_w;

    // SDL_VideoModeOK crashes without a video driver; then no mode is OK.
    Uint32 flags = mode_flags(fullscreen);
    if (!video_up || SDL_VideoModeOK(video_w, video_h, depth, flags) == 0) {
        fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", video_w, video_h, depth, SDL_GetError());
        flags = fullscreen ? host_fullscreen_flag(fullscreen) : SDL_SWSURFACE;
    }

    screen = SDL_SetVideoMode(video_w, video_h, depth, flags);
    if (!screen) {
        fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", video_w, video_h, depth, SDL_GetError());
        exit(0);
    }

    for (int i = 0; i < 3; i++)
        screen2[i] = host_display_format(screen);

    SDL_WM_SetCaption(caption, NULL);
}

void video_reset(const char *caption, int fullscreen)
{
    video_fullscreen = fullscreen;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    screen = SDL_SetVideoMode(video_w, video_h, 0, mode_flags(fullscreen));
    SDL_WM_SetCaption(caption, NULL);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
}

void screen_flip()
{
    if (!drawing_enabled)
        return;
    if (SDL_Flip(screen) == -1)
        fprintf(stderr, "No flip");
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
    for (int i = 0; i < 3; i++) {
        if (screen2[i]) {
            SDL_FreeSurface(screen2[i]);
            screen2[i] = nullptr;
        }
    }
}
