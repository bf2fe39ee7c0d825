// The video mode, the display surface and its three back buffers.
#pragma once
#include <SDL/SDL.h>

extern SDL_Surface *screen;      // the display surface
extern SDL_Surface *screen2[3];  // back buffers in the display's format
extern bool drawing_enabled;     // nothing is drawn before start-up switches this on

void video_init(const char *caption, int width, int height, int fullscreen);
void video_reset(const char *caption, int fullscreen);
void screen_flip();
void screen_screen2(int n);
void screen2_screen(int n);
void screen2_screen(int n, int pos_x, int pos_y);
void screen2_screen(int n, int pos_x, int pos_y, int x, int y, int x1, int y1);
void screen_free_buffers();
int screen_width();
int screen_height();
