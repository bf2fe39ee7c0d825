// The game's shared state: plain globals, each set up at start-up and kept
// for the whole run unless its line says otherwise. Only the standard library
// is included, so any module may read them without pulling in another.
#pragma once
#include <string>

extern bool running;              // the loop runs while true; the menu's Exit or a close request clears it
extern bool suspended;            // minimised, or after a video reset until the window is active again
extern bool video_reset_pending;  // full screen toggled on the options screen; consumed when they are saved
extern std::string screen_name;   // "intro", "gra", ...: the screen the loop updates; set by each screen's entry
extern std::string phase_name;    // "faza1", ...: the step within that screen; set by the screen itself
extern int fps;                   // frames per second every duration is scaled by; lowered by the pacer
extern int offset_x, offset_y;    // board corner: 60 on a 600-high screen, else 0; set once the mode is known
extern std::string media_path;    // the media folder, ending in '/' (core/paths); fixed at start-up
extern int menu_cursor;           // highlighted entry of the menus and questions; +10 = chosen this frame
extern int phase_frames;          // frames spent in a waiting phase (game and end screens); reset by each phase
extern int startup_level;         // --level: the level to start at once, 0 for the menu; read at start-up
extern std::string startup_code;  // --play: the level code to play at once, "" for none; read at start-up
extern bool music_lowered;        // the pause keeps the music at a quarter of its level while it shows

// The decimal text of value, in one buffer that each call overwrites.
const char *number_text(int value);
