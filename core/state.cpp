/*
 * Holds the shared globals' definitions, fps starting at 20, and number_text.
 */
#include "core/state.h"

#include <cstdio>

bool running;
bool suspended;
bool video_reset_pending;
std::string screen_name;
std::string phase_name;
int fps = 20;
int offset_x, offset_y;
std::string media_path;
int menu_cursor;
int phase_frames;
int startup_level;
std::string startup_code;
bool music_lowered;

const char *number_text(int value)
{
    // Static, so the returned pointer outlives the call; any int fits.
    static char text[20];
    snprintf(text, sizeof text, "%d", value);
    return text;
}
