// The video mode, the frame the game draws (`screen`: the display surface
// itself when the window has the frame's size, else scaled onto it at each
// flip) and its three back buffers.
#pragma once
#include <SDL/SDL.h>

extern SDL_Surface *screen;      // the frame: what everything draws on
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
void screen_free_buffers();  // the frame and the back buffers
// The window was resized (desktop only): a new mode at that size, the frame
// scaled into it. The size is kept for this session, not saved.
// Beyond the cap below the window is given the capped size, the frame
// letterboxed in it.
void video_window_resized(int w, int h);
// The size the game draws a w x h window at: each side at most the desktop's
// (the frame's own when that is larger; 4096 when the desktop is unknown) and
// never past 8192. SDL 1.2 refuses a scanline of 16384 pixels, and every pixel
// costs memory and time each frame.
enum { VIDEO_SIDE_MOST = 8192, VIDEO_SIDE_UNKNOWN_DESKTOP = 4096 };
void video_window_cap(int &w, int &h, int desktop_w, int desktop_h, int frame_w, int frame_h);
// A pointer position in the window as a position in the frame: every
// pointer event goes through here.
void video_to_frame(int window_x, int window_y, int &frame_x, int &frame_y);
// The bars round a scaled frame take the darkest colour of this picture.
void video_set_backdrop(SDL_Surface *backdrop);
int screen_width();
int screen_height();
