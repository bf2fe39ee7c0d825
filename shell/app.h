// Application state, start-up, the main loop and its frame pacer.
#pragma once
#include <SDL/SDL.h>
#include <string>

extern bool running;              // the loop runs while true; the menu's Exit clears it
extern bool suspended;            // minimised or after a video reset: no screen updates
extern bool video_reset_pending;  // full screen toggled; consumed by options_save
extern std::string screen_name;   // "intro", "gra", ...: picks the screen update
extern std::string phase_name;    // "faza1", ...: the step within the screen
extern int fps;                   // frames per second every duration is scaled by
extern int offset_x, offset_y;    // board corner: 60 on a 600-high screen, else 0
extern std::string media_path;    // the media folder, ending in '/' (shell/paths)
extern int menu_cursor;           // highlighted entry of the menus and questions; +10 = chosen
extern int phase_frames;          // frames spent in a waiting phase (game and end screens)
extern int startup_level;         // --level: the level to start at once, 0 for the menu
extern std::string startup_code;  // --play: the level code to play at once, "" for none
extern bool music_lowered;        // the pause keeps the music at a quarter of its level

// Frame pacer: 20 frames per second, lowered to 15 when frames keep coming late.
struct pacer_state {
    unsigned int target_fps;
    int frame_ms;
    Uint32 deadline;
    unsigned int late_count;
};
extern pacer_state pacer;

// Where the pacer reads time and sleeps; tests swap in a clock they drive.
struct tick_source {
    Uint32 (*now)();
    void (*delay)(Uint32 ms);
};
extern tick_source pacer_clock;

// Where the loop asks whether the window is fully active; tests swap in their own.
extern Uint8 (*app_state)();

void pacer_set_frame(int ms);
void pacer_start();
void pacer_wait();

void resume();
void apply_volumes();  // the settings' volumes, the music lowered while paused
void minimize();
const char *number_text(int value);

struct file_places;
// fullscreen: this run's mode from the command line, -1 for the one in opt.tll.
void app_startup(const file_places &places, int fullscreen);
void app_turn();  // one turn of the main loop
void app_shutdown();
