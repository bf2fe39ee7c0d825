// Shared by the game screen tests: a display of one screen layout with the
// game's pictures and fonts loaded (open_layout), the game screen run frame by
// frame as the main loop runs it, and hand-made levels.
//
// The pictures come from the generated media when the build made them for the
// layout, else from stand-ins (see screen_support.h). Assertions are about layout
// and logic, never about art.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "assets/catalogue.h"
#include "core/input.h"
#include "core/pack.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/bursts.h"
#include "game/game_screen.h"
#include "game/levels.h"
#include "game/rules.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/video.h"
#include "tests/render_support.h"
#include "tests/screen_support.h"

// --- levels ------------------------------------------------------------------------

// A level drawn as text, one string per row: '.' hole, 1-9 numbers, S start,
// G goal, > ^ < v arrows, a b c teleports and A B C their partners.
inline void set_level(int n, std::initializer_list<const char *> rows)
{
    static const std::string codes = ".123456789>^<vSGabcABC";
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++)
            level_store[n - 1][x][y] = 0;
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; row[x] && x < LEVEL_SIDE; x++) {
            size_t code = codes.find(row[x]);
            level_store[n - 1][x][y] = code == std::string::npos ? 0 : (int)code;
        }
        y++;
    }
}

inline int cell_px() { return 24 * settings.scale; }
inline float cell_x(int c) { return (float)(offset_x + cell_px() * c); }
inline float cell_y(int r) { return (float)(offset_y + cell_px() * r); }
inline bool token_at(int c, int r) { return token.x == cell_x(c) && token.y == cell_y(r); }

// --- frames -----------------------------------------------------------------------

// One turn of the main loop as far as the game needs it: one event, one update.
inline void frame()
{
    input_pump(input);
    if (!suspended && screen_name == "gra")
        game_update();
}

// Starts level n and runs frames until play begins.
inline void play_level(int n)
{
    drain_events();
    suspended = false;
    settings.level = n;
    level_start();
    reach("faza6", 400);
    ASSERT_EQ(phase_name, "faza6");
    ASSERT_EQ(screen_name, "gra");
    finish_cross_fade();
}

// A point of frame 0 of a sheet that is not transparent, relative to its corner.
inline bool solid_point(const sprite &sheet, int &px, int &py)
{
    SDL_Surface *s = sheet.surface;
    if (!s)
        return false;
    bool keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
    int f = (int)sheet.frame_w;
    for (int y = f / 2; y < f; y++)
        for (int x = f / 2; x < f; x++)
            if (!keyed || pixel(s, x, y) != s->format->colorkey) {
                px = x;
                py = y;
                return true;
            }
    return false;
}

inline bool token_solid_point(int &px, int &py) { return solid_point(token, px, py); }
