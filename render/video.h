// The video mode, the display surface and its three back buffers.
#pragma once
#include <SDL/SDL.h>

extern SDL_Surface *screen;      // the display surface
extern SDL_Surface *screen2[3];  // back buffers in the display's format
extern bool drawing_enabled;     // nothing is drawn before start-up switches this on

// Both return the full-screen state that took effect: a refused full screen
// falls back to a window; with no mode at all the program ends (status 1).
int video_init(const char *caption, int width, int height, int fullscreen);
int video_reset(const char *caption, int fullscreen);
// The mode's height: the display's shape squares it only in full screen.
int video_mode_height(int width, int height, int fullscreen, int display_w, int display_h);
// The window's icon (colour key set), kept and given again after every mode set;
// the video module frees it. Null forgets it.
void video_set_icon(SDL_Surface *icon);
// Where modes are set; tests swap in one that refuses some.
extern SDL_Surface *(*video_set_mode)(int w, int h, int bpp, Uint32 flags);
void screen_flip();
void screen_screen2(int n);
void screen2_screen(int n);
void screen2_screen(int n, int pos_x, int pos_y);
void screen2_screen(int n, int pos_x, int pos_y, int x, int y, int x1, int y1);
void screen_free_buffers();
int screen_width();
int screen_height();
