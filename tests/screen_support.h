// What the screen tests share: the screen layouts, a private media folder (the
// generated media when the build made them, else stand-ins made here), the main
// loop stepped frame by frame, SDL events pushed as a player makes them, and the
// display's pixels compared with the picture drawn under them.
//
// frame() is declared here and defined by the header of each kind of screen test:
// the game screen tests run the game screen alone, the menu tests the whole loop.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/pack.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/bursts.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/video.h"
#include "screens/all_screens.h"
#include "shell/app.h"
#include "tests/render_support.h"
#include "tests/sound_bytes.h"

struct test_layout {
    const char *name;
    int kind, scale, w, h;
};
const test_layout PORTRAIT = {"portrait", 1, 1, 240, 320};
const test_layout PORTRAIT2 = {"portrait2", 1, 2, 480, 640};
const test_layout LANDSCAPE = {"landscape", 1, 1, 320, 240};
const test_layout SQUARE = {"square", 1, 1, 240, 240};
const test_layout DESKTOP = {"desktop", 4, 2, 800, 600};

// --- stand-in media -------------------------------------------------------------

// A solid picture in one colour.
inline void save_solid(const std::string &path, int w, int h, SDL_Color colour)
{
    save_picture(path, w, h, std::vector<Uint8>((size_t)(w * h), 0), {colour});
}

// A sheet of f x f frames, `across` per row; frame k in colours[k % n]. With
// a ring, each frame has a 2-pixel border in palette entry 0 (the colour key).
inline void save_sheet(
    const std::string &path, int f, int across, int count, const std::vector<SDL_Color> &colours, bool ring)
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
    save_picture(path, w, h, px, palette);
}

inline std::string fit(const std::string &s, size_t n)
{
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

// A font for the printable characters: every glyph a box, copy 0 in white,
// copy 1 (the highlight) in red, row apart; plus its metrics file. The box's
// right half is cut away in the bands of the character code's 0 bits, so that
// another text shows. The top-left pixel is background, the colour key.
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
                for (int x = 0; x < gw; x++) {
                    int band = y / (gh / 8 > 0 ? gh / 8 : 1);
                    bool cut = band < 7 && x >= gw / 2 && !((chars[(size_t)i] >> band) & 1);
                    px[(size_t)((1 + y + v * row) * w + 1 + i * (gw + 1) + x)] = cut ? 0 : (Uint8)(1 + v);
                }
    save_palettised_bmp(dir + name + ".bmp", w, h, px, {{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}});

    std::string t = fit("Glyph count:", 13) + std::to_string(n) + fit("\r\nCharacters:", 18);
    for (char c : chars)
        t += std::string(1, c) + " ";
    t += fit("\r\nWidths:", 19);
    for (int i = 0; i < n; i++)
        t += std::to_string(gw) + " ";
    t += fit("\r\nRectangles:", 18);
    for (int i = 0; i < n; i++)
        t += std::to_string(1 + i * (gw + 1)) + " 1 " + std::to_string(gw) + " " + std::to_string(gh) + " ";
    write_file(dir + name + ".txt", t);
}

// Every file the game loads, in plain colours, sized for the layout, with empty
// pack indexes so that the pictures are read as loose files.
inline void make_fixture_media(const std::string &dir, const test_layout &l)
{
    int s = l.scale, c = 24 * s;
    write_file(dir + "config.tll",
        std::to_string(l.kind) + " " + std::to_string(s) + " " + std::to_string(l.w) + " " + std::to_string(l.h));
    write_file(dir + "gfx.def", "end 0 0");
    write_file(dir + "msx.def", "end 0 0");

    // Screen-sized pictures in a checker of 16-pixel squares, so a part taken
    // from the wrong place shows; each picture in colours of its own.
    std::vector<Uint8> checker((size_t)(l.w * l.h));
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++)
            checker[(size_t)(y * l.w + x)] = (Uint8)((x / 16 + y / 16) % 2);
    int k = 0;
    for (const char *name : {"loading.jpg", "intro.jpg", "gra.jpg", "areyou.jpg", "level.jpg", "bad.jpg", "end1.jpg"}) {
        Uint8 r = (Uint8)(30 + 30 * k++);
        save_picture(dir + name, l.w, l.h, checker, {{r, 40, (Uint8)(255 - r), 0}, {r, 160, 60, 0}});
    }
    // The end of the game: a border strip and two pictures laid over the first.
    save_solid(dir + "end2.jpg", 16 * s, l.h, {200, 200, 200, 0});
    save_solid(dir + "end3.jpg", l.w / 2, l.h / 2, {200, 0, 0, 0});
    save_solid(dir + "end4.jpg", l.w / 2, l.h / 2, {0, 0, 200, 0});

    for (int set = 1; set <= 8; set++) {
        save_solid(dir + std::to_string(set) + ".jpg", 240 * s, 240 * s, {(Uint8)(20 * set), 90, 30, 0});
        std::vector<SDL_Color> cells;
        for (int i = 0; i < 21; i++)
            cells.push_back({200, (Uint8)(10 * i), (Uint8)(25 * set), 0});
        save_sheet(dir + cell_sheet_name(set * 10), c, 7, 21, cells, false);
    }
    save_sheet(dir + "ja.bmp", c, 5, 20, {{255, 255, 0, 0}}, true);
    save_sheet(dir + "particle.bmp", 5 * s, 6, 6, {{250, 250, 250, 0}}, true);
    save_font(dir, "verdana12", s, 19 * s);
    save_font(dir, "verdana10", s, 16 * s);
    save_font(dir, "verdana7", s, 11 * s);
    save_font(dir, "bravo80", s, 0);

    // A short looping tune for every tune, a second of tone for every effect.
    std::vector<unsigned char> tune = sound_bytes::module(), wav = sound_bytes::wav(22050);
    for (const char *n : {"intro.mod", "tl_gra.mod", "tl_gra2.mod", "tl_gra3.mod", "tl_gra4.mod", "tl_gra5.mod"})
        write_file(dir + n, std::string(tune.begin(), tune.end()));
    for (const char *n : {"tl_1.wav", "tl_2.wav", "level.wav", "level_n.wav", "maybe.wav", "tl_end.wav"})
        write_file(dir + n, std::string(wav.begin(), wav.end()));
}

// --- media folders ----------------------------------------------------------------

// A fresh folder, removed with its contents when the test program ends.
inline std::string scratch_dir()
{
    static struct scratch_dirs {
        std::vector<std::string> dirs;
        ~scratch_dirs()
        {
            for (const std::string &d : dirs)
                std::filesystem::remove_all(d);
        }
    } made;
    made.dirs.push_back(make_temp_dir());
    return made.dirs.back();
}

// The generated media the build made for layout l, or "": layouts/<name>/media
// or the build's own media folder, matched by its config.tll. With no layout
// given, the build's own media folder whatever its layout.
inline std::string built_media(const test_layout *l)
{
    std::vector<std::string> candidates = {TEST_BUILD_DIR "/media/"};
    if (l)
        candidates.insert(candidates.begin(), TEST_BUILD_DIR "/layouts/" + std::string(l->name) + "/media/");
    for (const std::string &dir : candidates) {
        if (!std::filesystem::exists(dir + "gfx.def") || !std::filesystem::exists(dir + "msx.def"))
            continue;
        if (!l)
            return dir;
        int kind = 0, s = 0, w = 0, h = 0;
        int got = sscanf(read_file(dir + "config.tll").c_str(), "%d %d %d %d", &kind, &s, &w, &h);
        if (got == 4 && s == l->scale && w == l->w && h == l->h)
            return dir;
    }
    return "";
}

// A private media folder, so that the saves a test makes never touch the game's
// own: links to the files of `built`, or stand-ins for layout l when it is "".
// Saves from an earlier run of the game are left out, so they never leak into a
// test; the game writes a save as a new file renamed over the old, never
// through a link.
inline std::string media_folder(const std::string &built, const test_layout &l)
{
    std::string dir = scratch_dir();
    if (built.empty()) {
        make_fixture_media(dir, l);
        return dir;
    }
    for (const auto &e : std::filesystem::directory_iterator(built)) {
        std::string n = e.path().filename().string();
        if (e.is_regular_file() && n != "opt.tll" && n != "cont.tll")
            std::filesystem::create_symlink(e.path(), dir + n);
    }
    return dir;
}

// Opens the layout's video mode and loads the game's pictures and fonts from a
// fresh media folder, every screen in the screen table.
inline void open_layout(const test_layout &l)
{
    screens_register_all();
    open_test_video(l.w, l.h);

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

    std::string real = built_media(&l);
    testing::internal::CaptureStderr();
    media_path = media_folder(real, l);
    if (!real.empty()) {
        load_assets();
    } else {
        gfx_pack.count = msx_pack.count = 0;
        load_pictures();
        bursts_reset();
    }
    testing::internal::GetCapturedStderr();
}

// --- frames and events ------------------------------------------------------------

// One turn of the main loop as the test drives it (see the top of this file).
void frame();

inline void frames(int n)
{
    for (int i = 0; i < n; i++)
        frame();
}

// Runs frames until done() holds; false after limit frames.
inline bool run_until(const std::function<bool()> &done, int limit = 200)
{
    for (int i = 0; i < limit; i++) {
        if (done())
            return true;
        frame();
    }
    return done();
}

inline bool reach(const char *phase, int limit = 200)
{
    return run_until([phase] { return phase_name == phase; }, limit);
}

// Saves the display when TRELLUNE_SHOTS names a folder (to look at the layouts).
inline void shot(const std::string &name)
{
    if (const char *dir = getenv("TRELLUNE_SHOTS"))
        SDL_SaveBMP(screen, (std::string(dir) + "/" + name + ".bmp").c_str());
}

// With reduced motion the old picture fades out over the first frames of a new
// screen: runs them, and one frame more drawn whole.
inline void finish_cross_fade()
{
    run_until([] { return fade_cross_frames_left() == 0; }, 20);
    frame();
}

// The key as int: SDLKey values and the ints of the tests' case tables alike.
inline void push_key(int sym, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = (SDLKey)sym;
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
inline void press(int sym)
{
    push_key(sym, true);
    frame();
    push_key(sym, false);
    frame();
}

inline void press(int sym, int times)
{
    for (int i = 0; i < times; i++)
        press(sym);
}

// A pad's button pressed in one frame and let go in the next.
inline void press_pad(int button)
{
    SDL_Event e = {};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.button = (Uint8)button;
    SDL_PushEvent(&e);
    frame();
    e.type = SDL_JOYBUTTONUP;
    SDL_PushEvent(&e);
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
    while (SDL_PollEvent(&e)) { }
    input_forget_waiting();
}

// --- what the game asks for ---------------------------------------------------------

// While it lives, the sound calls and the transitions started are recorded.
struct listening {
    std::vector<std::string> sound_calls;
    std::vector<fade_start> fades;
    listening()
    {
        audio_log = &sound_calls;
        fade_log = &fades;
    }
    ~listening()
    {
        audio_log = nullptr;
        fade_log = nullptr;
    }
    listening(const listening &) = delete;

    // The recorded calls that begin with one of the words, e.g. {"play", "music"}.
    std::vector<std::string> calls(std::initializer_list<const char *> words) const
    {
        std::vector<std::string> out;
        for (const std::string &c : sound_calls)
            for (const char *w : words)
                if (c.rfind(std::string(w) + " ", 0) == 0)
                    out.push_back(c);
        return out;
    }

    // Each transition as its step names it: the fields of `named` ("type 9
    // duration 6 direction 1 a 50"), in its order, with the recorded values.
    // Fields a step does not name keep older values and are not compared.
    std::vector<std::string> transitions(const std::vector<std::string> &named) const
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < fades.size(); i++) {
            std::istringstream in(i < named.size() ? named[i] : "type - duration - direction - a - b -");
            std::string key, value, line;
            while (in >> key >> value)
                line += (line.empty() ? "" : " ") + key + " " + field(fades[i], key);
            out.push_back(line);
        }
        return out;
    }

    static std::string field(const fade_start &f, const std::string &key)
    {
        char text[40] = "?";
        if (key == "type" || key == "duration" || key == "direction" || key == "a" || key == "b" || key == "zoom_alpha")
            snprintf(text, sizeof text, "%d",
                key == "type"            ? f.type
                    : key == "duration"  ? f.duration
                    : key == "direction" ? f.direction
                    : key == "a"         ? f.distance_a
                    : key == "b"         ? f.distance_b
                                         : f.zoom_alpha);
        else if (key == "zoom_x0" || key == "zoom_y0")
            snprintf(text, sizeof text, "%g", key == "zoom_x0" ? f.zoom_x0 : f.zoom_y0);
        else if (key == "colour")
            snprintf(text, sizeof text, "%02x%02x%02x", f.red & 255, f.green & 255, f.blue & 255);
        return text;
    }
};

// printf into a string, for the expected lines of a table.
inline std::string format(const char *f, ...)
{
    char text[200];
    va_list args;
    va_start(args, f);
    vsnprintf(text, sizeof text, f, args);
    va_end(args);
    return text;
}

// --- pixels -----------------------------------------------------------------------

// Pixels inside the box (the whole display by default) in which the display
// differs from what draw() paints: the display is set aside, draw() paints the
// expected picture, the two are compared and the display is put back.
inline int pixels_unlike(const std::function<void()> &draw, int x = 0, int y = 0, int w = -1, int h = -1)
{
    SDL_Surface *shown = display_surface(screen->w, screen->h);
    SDL_BlitSurface(screen, nullptr, shown, nullptr);
    draw();
    int x1 = w < 0 ? screen->w : std::min(screen->w, x + w), y1 = h < 0 ? screen->h : std::min(screen->h, y + h);
    int bpp = screen->format->BytesPerPixel, count = 0;
    SDL_LockSurface(screen);
    for (int j = y; j < y1; j++)
        for (int i = x; i < x1; i++)
            count += memcmp((Uint8 *)screen->pixels + j * screen->pitch + i * bpp,
                         (Uint8 *)shown->pixels + j * shown->pitch + i * bpp, (size_t)bpp) != 0;
    SDL_UnlockSurface(screen);
    SDL_BlitSurface(shown, nullptr, screen, nullptr);
    SDL_FreeSurface(shown);
    return count;
}

// A text drawn with `f` at (x, y), `variant` chosen, in Print's mode.
inline void print_at(font &f, const char *text, int x, int y, int variant, int mode = 0)
{
    f.x = (float)x;
    f.y = (float)y;
    f.variant = variant;
    f.Print(text, mode, 0, 0);
    f.variant = 0;
}

inline Uint32 screen_pixel(int x, int y) { return pixel(screen, x, y); }

// Pixels of the display inside the box that differ from the picture drawn under them.
inline int ink(const sprite &under, int x, int y, int w, int h)
{
    int count = 0;
    for (int j = y; j < y + h && j < screen->h; j++)
        for (int i = x; i < x + w && i < screen->w; i++) {
            int ux = i - (int)under.x, uy = j - (int)under.y;
            if (ux < 0 || uy < 0 || ux >= under.surface->w || uy >= under.surface->h)
                continue;
            Uint8 r1, g1, b1, r2, g2, b2;
            rgb_at(screen, i, j, r1, g1, b1);
            rgb_at(under.surface, ux, uy, r2, g2, b2);
            count += r1 != r2 || g1 != g2 || b1 != b2;
        }
    return count;
}

// Where the display differs from a plain fill within rows y..y+h-1 (the whole
// display by default), and how many colours it holds there; bottom is -1 when
// nothing differs.
struct changed_box {
    int left = -1, right = -1, top = -1, bottom = -1;
    int colours = 0;
};
inline changed_box changed_area(Uint32 plain, int y = 0, int h = -1)
{
    changed_box b;
    std::vector<Uint32> seen;
    int y1 = h < 0 ? screen->h : std::min(screen->h, y + h);
    for (int j = std::max(0, y); j < y1; j++)
        for (int i = 0; i < screen->w; i++) {
            Uint32 p = pixel(screen, i, j);
            if (p == plain)
                continue;
            if (b.left < 0 || i < b.left)
                b.left = i;
            b.right = std::max(b.right, i);
            if (b.top < 0)
                b.top = j;
            b.bottom = j;
            if (std::find(seen.begin(), seen.end(), p) == seen.end())
                seen.push_back(p);
        }
    b.colours = (int)seen.size();
    return b;
}
