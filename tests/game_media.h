// Shared by the game screen tests: a display of one screen layout with the
// game's pictures and fonts loaded, frames driven as the main loop drives them,
// SDL events pushed as a player makes them, and hand-made levels.
//
// The pictures come from the generated media when the build made them for the
// layout (TEST_BUILD_DIR/media or layouts/<layout>/media, matched by its config.tll), copied
// to a scratch folder so saves never touch them; otherwise small pictures and
// fonts are made here. Assertions are about layout and logic, never about art.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/pack.h"
#include "game/board.h"
#include "game/bursts.h"
#include "game/game_screen.h"
#include "game/levels.h"
#include "game/rules.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/video.h"
#include "shell/app.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "tests/render_support.h"

struct test_layout {
    const char *name;
    int kind, scale, w, h;
};
const test_layout PORTRAIT = {"portrait", 1, 1, 240, 320};
const test_layout LANDSCAPE = {"landscape", 1, 1, 320, 240};
const test_layout SQUARE = {"square", 1, 1, 240, 240};
const test_layout DESKTOP = {"desktop", 4, 2, 800, 600};

// --- media --------------------------------------------------------------------

// A generated media folder made for this layout, or "".
inline std::string real_media_for(const test_layout &l)
{
    std::vector<std::string> candidates = {
        TEST_BUILD_DIR "/layouts/" + std::string(l.name) + "/media/", TEST_BUILD_DIR "/media/"};
    for (const std::string &dir : candidates) {
        FILE *f = fopen((dir + "config.tll").c_str(), "rb");
        if (!f)
            continue;
        int kind = 0, s = 0, w = 0, h = 0;
        int got = fscanf(f, "%d %d %d %d", &kind, &s, &w, &h);
        fclose(f);
        if (got == 4 && s == l.scale && w == l.w && h == l.h &&
            std::filesystem::exists(dir + "gfx.def") && std::filesystem::exists(dir + "msx.def"))
            return dir;
    }
    return "";
}

// A solid picture in one colour.
inline void save_solid_bmp(const std::string &path, int w, int h, SDL_Color colour)
{
    save_palettised_bmp(path, w, h, std::vector<Uint8>((size_t)(w * h), 0), {colour});
}

// A sheet of f x f frames, `across` per row; frame k in colours[k % n]. With
// a ring, each frame has a 2-pixel border in palette entry 0 (the colour key).
inline void save_sheet_bmp(const std::string &path, int f, int across, int count,
                           const std::vector<SDL_Color> &colours, bool ring)
{
    int rows = (count + across - 1) / across, w = f * across, h = f * rows;
    std::vector<Uint8> px((size_t)(w * h), 0);
    std::vector<SDL_Color> palette = {{0, 0, 0, 0}};
    palette.insert(palette.end(), colours.begin(), colours.end());
    for (int k = 0; k < count; k++)
        for (int y = 0; y < f; y++)
            for (int x = 0; x < f; x++) {
                bool border = ring && (x < 2 || y < 2 || x >= f - 2 || y >= f - 2);
                px[(size_t)((k / across * f + y) * w + k % across * f + x)] =
                    border ? 0 : (Uint8)(1 + k % colours.size());
            }
    save_palettised_bmp(path, w, h, px, palette);
}

inline std::string fit(const std::string &s, size_t n)
{
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

// A font for the printable characters: every glyph a filled box, copy 0 in
// white, copy 1 (the highlight) in red, row apart; plus its metrics file.
inline void save_font(const std::string &dir, const char *name, int scale, int row)
{
    int gw = 4 * scale, gh = row > 2 ? row - 2 : 16 * scale;
    std::string chars;
    for (int c = 33; c < 127; c++)
        chars += (char)c;
    int n = (int)chars.size(), w = 1 + n * (gw + 1), h = (row > 0 ? row : 0) + gh + 2;
    std::vector<Uint8> px((size_t)(w * h), 0);
    for (int v = 0; v < (row > 0 ? 2 : 1); v++)
        for (int i = 0; i < n; i++)
            for (int y = 0; y < gh; y++)
                for (int x = 0; x < gw; x++)
                    px[(size_t)((1 + y + v * row) * w + 1 + i * (gw + 1) + x)] = (Uint8)(1 + v);
    save_palettised_bmp(dir + name + ".bmp", w, h, px,
                        {{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}});

    std::string t = fit("Glyph count:", 13) + std::to_string(n) + fit("\r\nCharacters:", 18);
    for (char c : chars)
        t += std::string(1, c) + " ";
    t += fit("\r\nWidths:", 19);
    for (int i = 0; i < n; i++)
        t += std::to_string(gw) + " ";
    t += fit("\r\nRectangles:", 18);
    for (int i = 0; i < n; i++)
        t += std::to_string(1 + i * (gw + 1)) + " 1 " + std::to_string(gw) + " " +
             std::to_string(gh) + " ";
    write_file(dir + name + ".txt", t);
}

// Every picture the game screen draws, in plain colours, sized for the layout.
inline void make_fixture_media(const std::string &dir, const test_layout &l)
{
    int s = l.scale, c = 24 * s;
    // Screen-sized pictures in a checker of 16-pixel squares, so a part taken
    // from the wrong place shows.
    std::vector<Uint8> checker((size_t)(l.w * l.h));
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++)
            checker[(size_t)(y * l.w + x)] = (Uint8)((x / 16 + y / 16) % 2);
    for (const char *name : {"gra.jpg", "areyou.jpg", "level.jpg", "intro.jpg", "loading.jpg",
                             "bad.jpg", "end1.jpg", "end2.jpg", "end3.jpg", "end4.jpg"}) {
        Uint8 k = (Uint8)(std::string(name).size() * 13);
        save_palettised_bmp(dir + name, l.w, l.h, checker,
                            {{k, 40, (Uint8)(255 - k), 0}, {k, 160, 60, 0}});
    }
    for (int set = 1; set <= 8; set++) {
        save_solid_bmp(dir + std::to_string(set) + ".jpg", 240 * s, 240 * s,
                       {(Uint8)(20 * set), 90, 30, 0});
        std::vector<SDL_Color> cells;
        for (int k = 0; k < 21; k++)
            cells.push_back({200, (Uint8)(10 * k), (Uint8)(25 * set), 0});
        save_sheet_bmp(dir + cell_sheet_name(set * 10), c, 7, 21, cells, false);
    }
    save_sheet_bmp(dir + "ja.bmp", c, 5, 20, {{255, 255, 0, 0}}, true);
    save_sheet_bmp(dir + "particle.bmp", 5 * s, 6, 6, {{250, 250, 250, 0}}, true);
    save_font(dir, "verdana12", s, 19 * s);
    save_font(dir, "verdana10", s, 16 * s);
    save_font(dir, "verdana7", s, 11 * s);
    save_font(dir, "bravo80", s, 0);
}

// Scratch folders are removed when the test program ends.
struct scratch_dirs {
    std::vector<std::string> dirs;
    ~scratch_dirs()
    {
        for (const std::string &d : dirs)
            std::filesystem::remove_all(d);
    }
};
inline scratch_dirs scratch;

inline bool using_real_media;

// Opens the layout's video mode and loads the game's pictures and fonts.
inline void open_layout(const test_layout &l)
{
    if (screen && (screen_width() != l.w || screen_height() != l.h)) {
        // A fresh video subsystem: after a square mode SDL reports a square
        // display, and the game would open a square window again.
        screen_free_buffers();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        screen = nullptr;
    }
    if (!screen || screen_width() != l.w || screen_height() != l.h) {
        testing::internal::CaptureStderr();  // "forced 16 bpp mode"
        video_init("Trellune", l.w, l.h, 0);
        testing::internal::GetCapturedStderr();
    }
    drawing_enabled = true;

    settings.device_kind = l.kind;
    settings.scale = l.scale;
    settings.screen_w = l.w;
    settings.screen_h = l.h;
    settings.music_vol = 5;
    settings.sfx_vol = 8;
    settings.fullscreen = 0;
    settings.fade_effects = 1;
    settings.sound_on = 1;
    offset_x = offset_y = l.h == 600 ? 60 : 0;
    fps = 20;

    std::string dir = make_temp_dir();
    scratch.dirs.push_back(dir);
    std::string real = real_media_for(l);
    using_real_media = !real.empty();
    media_path = dir;
    testing::internal::CaptureStderr();
    if (using_real_media) {
        for (const auto &e : std::filesystem::directory_iterator(real))
            if (e.is_regular_file())
                std::filesystem::copy_file(e.path(), dir + e.path().filename().string());
        // Saves from an earlier run of the game must not leak into the tests.
        std::filesystem::remove(dir + "cont.tll");
        std::filesystem::remove(dir + "opt.tll");
        load_assets();
    } else {
        gfx_pack.count = msx_pack.count = 0;
        make_fixture_media(dir, l);
        load_pictures();
        bursts_reset();
    }
    testing::internal::GetCapturedStderr();
}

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

// --- frames and events ----------------------------------------------------------------

// One turn of the main loop as far as the game needs it: one event, one update.
inline void frame()
{
    input_pump(input);
    if (!suspended && screen_name == "gra")
        game_update();
}

inline void frames(int n)
{
    for (int i = 0; i < n; i++)
        frame();
}

inline void push_key(SDLKey sym, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

inline void push_pen(int x, int y, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = (Uint16)x;
    e.button.y = (Uint16)y;
    SDL_PushEvent(&e);
}

// A key pressed in one frame and let go in the next.
inline void press(SDLKey sym)
{
    push_key(sym, true);
    frame();
    push_key(sym, false);
    frame();
}

// A tap: pen down in one frame, up in the next.
inline void tap(int x, int y)
{
    push_pen(x, y, true);
    frame();
    push_pen(x, y, false);
    frame();
}

inline void drain_events()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// Starts level n and runs frames until play begins.
inline void play_level(int n)
{
    drain_events();
    suspended = false;
    settings.level = n;
    level_start();
    for (int i = 0; i < 400 && phase_name != "faza6"; i++)
        frame();
    ASSERT_EQ(phase_name, "faza6");
    ASSERT_EQ(screen_name, "gra");
}

// --- pixels ---------------------------------------------------------------------------

inline Uint32 screen_pixel(int x, int y) { return pixel(screen, x, y); }

// A point of the token's frame 0 that is not transparent, relative to its corner.
inline bool token_solid_point(int &px, int &py)
{
    SDL_Surface *s = token.surface;
    if (!s)
        return false;
    bool keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
    int f = (int)token.frame_w;
    for (int y = f / 2; y < f; y++)
        for (int x = f / 2; x < f; x++)
            if (!keyed || pixel(s, x, y) != s->format->colorkey) {
                px = x;
                py = y;
                return true;
            }
    return false;
}
