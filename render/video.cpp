#include "render/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/audio.h"
#include "core/input.h"
#include "core/settings.h"
#include "platform/host.h"
#include "render/fade.h"
#include "render/notice.h"
#include "render/scaler.h"
#include "render/scaler_copy.h"

SDL_Surface *screen;
SDL_Surface *screen2[3];
bool drawing_enabled;

static int video_w, video_h;  // the frame the game draws
static int video_fullscreen;
// The window the player sized this session (0: the frame's size) and the
// desktop's own resolution, which full screen keeps.
static int window_w, window_h;
static int desktop_w, desktop_h;
// What SDL_SetVideoMode gave. When its size is not the frame's, the game draws
// into frame_surface (then `screen`) and each flip scales that into it.
static SDL_Surface *display;
static SDL_Surface *frame_surface;
static scaler_view view;
static int view_smooth;
static Uint32 bar_rgb;    // the backdrop's darkest colour, 0xRRGGBB
static int bars_to_fill;  // flips that still paint the bars (a mode set clears them)
// Every mode set may make a new window, and a new window has no icon.
static SDL_Surface *window_icon;

int screen_width() { return video_w; }
int screen_height() { return video_h; }

static Uint32 mode_flags(int fullscreen)
{
    Uint32 resizable = !fullscreen && host_scales_frame() ? SDL_RESIZABLE : 0;
    return SDL_HWSURFACE | SDL_ASYNCBLIT | host_fullscreen_flag(fullscreen) | resizable;
}

// Full screen keeps the desktop's resolution; a window keeps the size it was given.
static void mode_size(int fullscreen, int &w, int &h)
{
    w = video_w;
    h = video_h;
    if (!host_scales_frame())
        return;
    if (fullscreen && desktop_w > 0 && desktop_h > 0) {
        w = desktop_w;
        h = desktop_h;
    } else if (!fullscreen && window_w > 0 && window_h > 0) {
        w = window_w;
        h = window_h;
    }
}

// A mode set loses the display's pixels: a frame drawn straight onto it is kept aside.
static void keep_frame()
{
    if (frame_surface || !screen || screen != display)
        return;
    SDL_Surface *kept = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    if (kept)
        screen = frame_surface = kept;
}

// After a mode set: the frame drawn straight when it fills the display, else scaled.
static void attach_frame()
{
    view_smooth = settings.smooth_scaling;
    view = scaler_fit(video_w, video_h, display->w, display->h, view_smooth);
    if (scaler_is_identity(view)) {
        if (frame_surface) {
            SDL_BlitSurface(frame_surface, nullptr, display, nullptr);
            SDL_FreeSurface(frame_surface);
            frame_surface = nullptr;
        }
        screen = display;
        return;
    }
    SDL_PixelFormat *f = display->format;
    if (!frame_surface || frame_surface->w != video_w || frame_surface->h != video_h ||
        frame_surface->format->BitsPerPixel != f->BitsPerPixel || frame_surface->format->Rmask != f->Rmask ||
        frame_surface->format->Gmask != f->Gmask || frame_surface->format->Bmask != f->Bmask) {
        SDL_Surface *fresh =
            SDL_CreateRGBSurface(SDL_SWSURFACE, video_w, video_h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
        if (fresh && frame_surface)
            SDL_BlitSurface(frame_surface, nullptr, fresh, nullptr);
        if (frame_surface)
            SDL_FreeSurface(frame_surface);
        frame_surface = fresh;
    }
    if (!frame_surface) {
        fprintf(stderr, "Couldn't make the %dx%d frame: %s\n", video_w, video_h, SDL_GetError());
        exit(1);
    }
    screen = frame_surface;
    bars_to_fill = 2;  // both buffers of a double-buffered display
}

static SDL_Surface *sdl_set_mode(int w, int h, int bpp, Uint32 flags) { return SDL_SetVideoMode(w, h, bpp, flags); }
SDL_Surface *(*video_set_mode)(int w, int h, int bpp, Uint32 flags) = sdl_set_mode;

// Every mode set restarts SDL's event states. Pointer motion is not part of the
// input record, and one queued event per mouse movement would delay or drop keys.
static SDL_Surface *set_mode(int bpp, Uint32 flags)
{
    int w, h;
    mode_size(flags & SDL_FULLSCREEN ? 1 : 0, w, h);
    // The scaled copy works on 32-bit pixels; SDL converts for other displays.
    if (w != video_w || h != video_h)
        bpp = 32;
    SDL_Surface *s = video_set_mode(w, h, bpp, flags);
    if (!s)
        fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", w, h, bpp, SDL_GetError());
    else if (window_icon)
        host_window_icon(window_icon);
    host_ignore_pointer_motion();
    display = s;
    if (!s)
        return nullptr;
    attach_frame();
    return screen;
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
    if (frame_surface)
        SDL_FreeSurface(frame_surface);
    frame_surface = nullptr;
    screen = display = nullptr;
    video_w = width;
    video_h = height;
    video_fullscreen = fullscreen;

    input_window = {video_window_resized, video_to_frame};
    bool video_up = SDL_Init(SDL_INIT_VIDEO) >= 0;
    if (!video_up)
        fprintf(stderr, "Couldn't initialize SDL_VIDEO: %s\n", SDL_GetError());
    std::string why;
    if (video_up && !host_video_driver_usable(why)) {
        SDL_Quit();  // gives the terminal back
        fprintf(stderr, "Couldn't open a display: %s\n", why.c_str());
        exit(1);
    }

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
    // Asked before the first mode set, this is the desktop's own resolution.
    desktop_w = info && host_scales_frame() ? info->current_w : 0;
    desktop_h = info && host_scales_frame() ? info->current_h : 0;
    window_w = window_h = 0;

    // SDL_VideoModeOK crashes without a video driver; then no mode is OK. A
    // window may be larger than the display, so only full screen asks it
    // (sdl12-compat refuses such a window here, then sets it all the same).
    Uint32 flags = mode_flags(fullscreen);
    int mode_w, mode_h;
    mode_size(fullscreen, mode_w, mode_h);
    if (!video_up || (fullscreen && SDL_VideoModeOK(mode_w, mode_h, depth, flags) == 0)) {
        fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", mode_w, mode_h, depth, SDL_GetError());
        flags = fullscreen ? host_fullscreen_flag(fullscreen) : SDL_SWSURFACE | (mode_flags(0) & SDL_RESIZABLE);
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

// After a mode set the window is new and empty: the frame it had is shown at
// once, as a screen that waits (for a key, or for the window to be active
// again) would leave it empty.
static void show_frame_now()
{
    bool was = drawing_enabled;
    drawing_enabled = true;
    screen_flip();
    drawing_enabled = was;
}

int video_reset(const char *caption, int fullscreen)
{
    int previous = video_fullscreen;
    video_fullscreen = fullscreen;
    keep_frame();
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
    show_frame_now();
    return video_fullscreen;
}

// The frame scaled into the display. Once the bars are painted only the
// frame's part of the window is sent on: two copies of the scaled size at most.
static void present_scaled()
{
    if (view_smooth != settings.smooth_scaling) {
        view_smooth = settings.smooth_scaling;
        view = scaler_fit(video_w, video_h, display->w, display->h, view_smooth);
        bars_to_fill = 2;
    }
    if (display->format->BytesPerPixel != 4 || screen->format->BytesPerPixel != 4) {
        // Not the 32 bits asked for: shown unscaled rather than misread.
        SDL_Rect at = {(Sint16)view.off_x, (Sint16)view.off_y, 0, 0};
        SDL_BlitSurface(screen, nullptr, display, &at);
        SDL_Flip(display);
        return;
    }
    if (SDL_LockSurface(display) < 0)
        return;
    bool whole_window = bars_to_fill > 0 || (display->flags & SDL_DOUBLEBUF);
    if (bars_to_fill > 0) {
        bars_to_fill--;
        Uint32 bar = SDL_MapRGB(display->format, (Uint8)(bar_rgb >> 16), (Uint8)(bar_rgb >> 8), (Uint8)bar_rgb);
        scaler_fill_bars(view, display->pixels, display->pitch, bar);
    }
    scaler_copy(view, screen->pixels, screen->pitch, display->pixels, display->pitch);
    SDL_UnlockSurface(display);
    if (whole_window)
        SDL_Flip(display);
    else
        SDL_UpdateRect(display, view.off_x, view.off_y, (Uint32)view.out_w, (Uint32)view.out_h);
}

void screen_flip()
{
    if (!drawing_enabled)
        return;
    fade_cross_over();
    notice_draw();
    if (display && screen != display)
        present_scaled();
    else if (SDL_Flip(screen) == -1)
        fprintf(stderr, "No flip");
    if (host_flip_shows_at_once())
        notice_remove();
}

static int side_cap(int desktop, int frame)
{
    int cap = desktop > 0 ? desktop : VIDEO_SIDE_UNKNOWN_DESKTOP;
    if (cap < frame)
        cap = frame;
    return cap < VIDEO_SIDE_MOST ? cap : VIDEO_SIDE_MOST;
}

void video_window_cap(int &w, int &h, int desktop_w, int desktop_h, int frame_w, int frame_h)
{
    int most_w = side_cap(desktop_w, frame_w), most_h = side_cap(desktop_h, frame_h);
    if (w > most_w)
        w = most_w;
    if (h > most_h)
        h = most_h;
}

void video_window_resized(int w, int h)
{
    if (video_fullscreen || !host_scales_frame() || w <= 0 || h <= 0 || !display)
        return;
    video_window_cap(w, h, desktop_w, desktop_h, video_w, video_h);
    if (w == display->w && h == display->h)
        return;
    window_w = w;
    window_h = h;
    keep_frame();
    if (!set_mode(display->format->BitsPerPixel, mode_flags(0))) {
        window_w = window_h = 0;  // back to the frame's own size, which worked
        if (!set_mode(0, mode_flags(0)))
            exit(1);
    }
    show_frame_now();
}

void video_to_frame(int window_x, int window_y, int &frame_x, int &frame_y)
{
    scaler_to_frame(view, window_x, window_y, frame_x, frame_y);
}

void video_set_backdrop(SDL_Surface *backdrop)
{
    if (!backdrop || SDL_LockSurface(backdrop) < 0)
        return;
    int best = 3 * 256;
    SDL_PixelFormat *f = backdrop->format;
    int bytes = f->BytesPerPixel;
    for (int y = 0; y < backdrop->h; y++) {
        const Uint8 *row = (const Uint8 *)backdrop->pixels + y * backdrop->pitch;
        for (int x = 0; x < backdrop->w; x++) {
            Uint32 p = 0;
            memcpy(&p, row + x * bytes, (size_t)bytes);  // little-endian hosts
            Uint8 r, g, b;
            SDL_GetRGB(p, f, &r, &g, &b);
            if (r + g + b < best) {
                best = r + g + b;
                bar_rgb = (Uint32)r << 16 | (Uint32)g << 8 | b;
            }
        }
    }
    SDL_UnlockSurface(backdrop);
    bars_to_fill = 2;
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
    if (frame_surface) {
        SDL_FreeSurface(frame_surface);
        frame_surface = nullptr;
    }
    screen = display = nullptr;
    for (int i = 0; i < 3; i++) {
        if (screen2[i]) {
            SDL_FreeSurface(screen2[i]);
            screen2[i] = nullptr;
        }
    }
}
