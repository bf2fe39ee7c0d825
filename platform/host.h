// What differs between the desktop program and the browser page; each side
// has its own file (platform/desktop.cpp, platform/web.cpp) and the build
// picks one.
#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <string>

struct file_places;

// The whole life of the program: start-up with the files in places (the page
// has its own), the main loop, shutdown. fullscreen: this run's mode, or -1.
void host_run(const file_places &places, int fullscreen);

// After SDL's video starts: false, with why, when SDL fell back to a driver
// that draws into a text terminal (no display) and the player did not ask
// for it by SDL_VIDEODRIVER.
bool host_video_driver_usable(std::string &why);

// A JPEG (or else a BMP) decoded from bytes that were checked to be one.
SDL_Surface *host_decode_picture(const void *bytes, int size, bool jpeg);

// A copy of image in the display's format; the caller frees both.
SDL_Surface *host_display_format(SDL_Surface *image);

// Palettised art marks its see-through colour with the top-left pixel: make
// that colour transparent in image, before host_display_format.
void host_colour_key(SDL_Surface *image);

// The display's bits per pixel from SDL's video information, 0 when unknown.
int host_display_depth(const SDL_VideoInfo *info);

// The mode flag that asks for full screen, or 0 where the host does it itself.
Uint32 host_fullscreen_flag(int fullscreen);

// Whether the game scales its frame to the window itself and may resize it;
// the page's canvas is scaled by the browser instead.
bool host_scales_frame();

// Pointer motion is not part of the input record: keep it out of the event queue.
void host_ignore_pointer_motion();

// A thread running body(data), or nullptr where the platform has none (the
// page): the caller then does the work itself.
SDL_Thread *host_start_thread(int (*body)(void *), void *data);

// The icon the desktop shows for the window; image has its colour key set.
void host_window_icon(SDL_Surface *image);

// Where the game asks whether the window is fully active; tests swap in their own.
extern Uint8 (*app_state)();

// The game's minimise action, and whether the window is back in front.
void host_iconify();
bool host_active();

// A --play code that does not read: true where the program then ends before any
// window (the desktop, saying why on standard error); the page plays on and
// shows why on its screen.
bool host_bad_code_ends_run();

// Whether a flip shows the frame at once (the desktop's window). The page's
// canvas shows what it holds when the turn ends: what is drawn over a frame for
// the flip alone (a notice) is taken off at the next turn's start instead.
bool host_flip_shows_at_once();

// The call after each successful save that makes it outlive the program.
void host_saved();

// Keeps other copies of the game off the saves in folder while this one re-reads
// and rewrites one: an advisory lock on ".trellune.lock" there, waited for a few
// seconds at most. HOST_LOCK_BUSY when another copy kept it all that time;
// HOST_LOCK_NONE when there is no lock to take (the folder cannot hold the file;
// the page, where no other copy shares the saves). Either way unlock after.
enum { HOST_LOCK_NONE = -1, HOST_LOCK_BUSY = -2 };
int host_lock_saves(const std::string &folder);
void host_unlock_saves(int held);

// Pasting: SDL 1.2 has no clipboard. The request asks the system's (the X
// clipboard through xclip or xsel where one is installed, the browser's on the
// page); take gives its text once it has come, at most HOST_PASTE_LIMIT bytes.
enum { HOST_PASTE_LIMIT = 1024 };
void host_paste_request();
bool host_paste_take(std::string &text);

// The page's own address with "?level=code": a link that plays the level;
// "" where there is no page.
std::string host_level_link(const std::string &code);
