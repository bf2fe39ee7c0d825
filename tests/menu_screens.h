// What the menu screen tests share: a headless video mode, the game's media (the
// generated folder when it has been built, else small stand-ins made here), the main
// loop run frame by frame on a clock the test owns, and ways to press keys, tap the
// screen, hear the click and look at pixels.
#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/video.h"
#include "shell/app.h"
#include "shell/input.h"
#include "shell/settings.h"

namespace menus {

inline bool file_exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

inline std::string read_text(const std::string &path)
{
    std::string text;
    if (FILE *f = fopen(path.c_str(), "rb")) {
        char buf[256];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        fclose(f);
    }
    return text;
}

inline void write_bytes(const std::string &path, const void *bytes, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes, 1, size, f);
    fclose(f);
}

inline void put16(std::vector<unsigned char> &b, unsigned v)
{
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}
inline void put32(std::vector<unsigned char> &b, unsigned v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Silence as a 16-bit mono WAV: long enough that a started sound is still playing
// when the test looks.
inline std::vector<unsigned char> silent_wav(int ms)
{
    unsigned samples = 22050u * (unsigned)ms / 1000u, data = samples * 2;
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
    put32(b, 36 + data);
    for (char c : std::string("WAVEfmt "))
        b.push_back((unsigned char)c);
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, 22050);
    put32(b, 44100);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string("data"))
        b.push_back((unsigned char)c);
    put32(b, data);
    b.resize(b.size() + data, 0);
    return b;
}

inline void save_picture(const std::string &path, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff, 0xff00, 0xff0000, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// A stand-in font: every printable character a solid box, white in copy 0 and
// yellow in copy 1, with the metrics file laid out as the game reads it.
inline void save_font(const std::string &folder, const char *name, int row, int s)
{
    const int first = 33, count = 94, w = 4 * s, h = row > 1 ? row * s - 2 : 8 * s;
    int copy_h = row * s > 0 ? row * s : h;
    SDL_Surface *pic = SDL_CreateRGBSurface(SDL_SWSURFACE, count * (w + 1), 2 * copy_h, 24,
                                            0xff, 0xff00, 0xff0000, 0);
    SDL_FillRect(pic, nullptr, SDL_MapRGB(pic->format, 0, 0, 0));
    SDL_Rect top = {0, 0, (Uint16)pic->w, (Uint16)h};
    SDL_FillRect(pic, &top, SDL_MapRGB(pic->format, 255, 255, 255));
    SDL_Rect lit = {0, (Sint16)copy_h, (Uint16)pic->w, (Uint16)h};
    SDL_FillRect(pic, &lit, SDL_MapRGB(pic->format, 255, 255, 0));
    SDL_SaveBMP(pic, (folder + name + ".bmp").c_str());
    SDL_FreeSurface(pic);

    std::string m = std::string(13, '#') + std::to_string(count) + std::string(18, '#');
    for (int i = 0; i < count; i++)
        m += std::string(1, (char)(first + i)) + ",";
    m += std::string(19, '#');
    for (int i = 0; i < count; i++)
        m += std::to_string(w) + ",";
    m += std::string(18, '#');
    for (int i = 0; i < count; i++)
        m += std::to_string(i * (w + 1)) + ",0," + std::to_string(w) + "," +
             std::to_string(h) + ",";
    write_bytes(folder + name + ".txt", m.data(), m.size());
}

// The generated media when the build made them, else stand-ins in the desktop layout.
inline std::string real_media() { return TEST_BUILD_DIR "/media/"; }
inline bool have_real_media() { return file_exists(real_media() + "gfx.def"); }

// A private media folder, so the options and continue files the tests write never
// touch the game's own: links to every generated file, or the stand-ins.
inline std::string make_media_folder()
{
    static std::string made;
    char name[] = "/tmp/trellune-menus-XXXXXX";
    std::string folder = made = std::string(mkdtemp(name)) + "/";
    atexit([] { std::filesystem::remove_all(made); });
    if (have_real_media()) {
        DIR *d = opendir(real_media().c_str());
        while (dirent *e = d ? readdir(d) : nullptr) {
            std::string n = e->d_name;
            if (n == "." || n == ".." || n == "opt.tll" || n == "cont.tll")
                continue;
            if (symlink((real_media() + n).c_str(), (folder + n).c_str()) != 0)
                ADD_FAILURE() << "cannot link " << n;
        }
        if (d)
            closedir(d);
        return folder;
    }

    const int s = 2, w = 800, h = 600;
    write_bytes(folder + "config.tll", "4 2 800 600", 11);
    write_bytes(folder + "gfx.def", "end 0 0", 7);  // empty indexes: loose files
    write_bytes(folder + "msx.def", "end 0 0", 7);
    save_picture(folder + "loading.jpg", w, h, 0, 0, 0);
    save_picture(folder + "intro.jpg", w, h, 20, 40, 90);
    save_picture(folder + "bad.jpg", w, h, 90, 10, 10);
    save_picture(folder + "end1.jpg", w, h, 10, 90, 10);
    save_picture(folder + "end2.jpg", 16 * s, h, 200, 200, 200);
    save_picture(folder + "end3.jpg", w / 2, h / 2, 200, 0, 0);
    save_picture(folder + "end4.jpg", w / 2, h / 2, 0, 0, 200);
    for (const char *n : {"gra.jpg", "areyou.jpg", "level.jpg", "klocki.jpg", "1.jpg"})
        save_picture(folder + n, w, h, 60, 60, 60);
    save_picture(folder + "ja.bmp", 24 * s, 24 * s, 255, 0, 255);
    save_picture(folder + "particle.bmp", 5 * s, 5 * s, 255, 255, 255);
    save_font(folder, "verdana12", 19, s);
    save_font(folder, "verdana10", 16, s);
    save_font(folder, "verdana7", 11, s);
    save_font(folder, "bravo80", 0, s);
    // The mixer takes a WAV for a tune as readily as a module.
    std::vector<unsigned char> wav = silent_wav(1000);
    for (const char *n : {"intro.mod", "tl_gra.mod", "tl_gra2.mod", "tl_gra3.mod", "tl_gra4.mod",
                          "tl_gra5.mod", "tl_1.wav", "tl_2.wav", "level.wav", "level_n.wav",
                          "maybe.wav", "tl_end.wav"})
        write_bytes(folder + n, wav.data(), wav.size());
    return folder;
}

// The test owns the clock: the pacer never sleeps.
inline Uint32 &clock_ms()
{
    static Uint32 now = 1000;
    return now;
}
inline Uint32 fake_now() { return clock_ms(); }
inline void fake_delay(Uint32 ms) { clock_ms() += ms; }

// Opens a w x h mode (the configured one when w is 0) with every asset loaded once.
inline void open_game(int w = 0, int h = 0)
{
    static bool loaded = false;
    if (!loaded) {
        // Headless, and with a sound device, whoever starts the test.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        media_path = make_media_folder();
        config_load();
    }
    screen_free_buffers();
    video_init("Trellune", w ? w : settings.screen_w, h ? h : settings.screen_h, 0);
    drawing_enabled = true;
    pacer_clock = {fake_now, fake_delay};
    pacer_set_frame(50);
    pacer_start();
    fps = 20;
    if (!loaded) {
        loaded = true;
        load_assets();
        // A click that lasts, so that a test can hear whether one was played.
        static std::vector<unsigned char> click = silent_wav(1500);
        sounds[0].load(click.data(), true, (unsigned)click.size());
    }
}

// The state a screen finds when the player has just started the game.
inline void fresh_state()
{
    settings.music_vol = 5;
    settings.sfx_vol = 8;
    settings.fullscreen = 0;
    settings.fade_effects = 0;
    settings.sound_on = 1;
    settings.level = 1;
    running = true;
    suspended = false;
    video_reset_pending = false;
    fader.done = 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    input_reset(input);
    input.press_x = input.press_y = 0;
}

// One turn of the main loop: one event pumped, the current screen updated.
inline void frame() { app_turn(); }
inline void frames(int n)
{
    for (int i = 0; i < n; i++)
        app_turn();
}
// Runs frames until done() holds; false after limit frames.
inline bool run_until(const std::function<bool()> &done, int limit = 200)
{
    for (int i = 0; i < limit; i++) {
        if (done())
            return true;
        app_turn();
    }
    return done();
}
inline bool reach(const char *phase, int limit = 200)
{
    return run_until([phase] { return phase_name == phase; }, limit);
}

inline void push_key(int sym, bool down)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = (SDLKey)sym;
    SDL_PushEvent(&e);
}
inline void push_pen(int x, int y, bool down)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = (Uint16)x;
    e.button.y = (Uint16)y;
    SDL_PushEvent(&e);
}
// A key pressed in one frame and released in the next.
inline void press(int sym)
{
    push_key(sym, true);
    frame();
    push_key(sym, false);
    frame();
}
inline void tap(int x, int y)
{
    push_pen(x, y, true);
    frame();
    push_pen(x, y, false);
    frame();
}

// The middle of a text's hit box as the screen lays it out.
struct point {
    int x, y;
};
inline point middle_of(font &f, const char *text, int x, int y)
{
    return {x + f.TextWidth(text) / 2, y + f.row_height / 2};
}

// Whether the click sound started since the last call.
inline bool sound_available() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }
inline void silence() { Mix_HaltChannel(-1); }
inline bool clicked()
{
    bool playing = Mix_Playing(-1) > 0;
    silence();
    return playing;
}

inline void rgb_at(SDL_Surface *s, int x, int y, Uint8 &r, Uint8 &g, Uint8 &b)
{
    SDL_LockSurface(s);
    Uint8 *p = (Uint8 *)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    memcpy(&v, p, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    SDL_GetRGB(v, s->format, &r, &g, &b);
}
// Pixels of the display inside the box that differ from the picture drawn under them.
inline int ink(const sprite &under, int x, int y, int w, int h)
{
    int count = 0;
    for (int j = y; j < y + h && j < screen->h; j++)
        for (int i = x; i < x + w && i < screen->w; i++) {
            Uint8 r1, g1, b1, r2, g2, b2;
            rgb_at(screen, i, j, r1, g1, b1);
            int ux = i - (int)under.x, uy = j - (int)under.y;
            if (ux < 0 || uy < 0 || ux >= under.surface->w || uy >= under.surface->h)
                continue;
            rgb_at(under.surface, ux, uy, r2, g2, b2);
            count += r1 != r2 || g1 != g2 || b1 != b2;
        }
    return count;
}

}  // namespace menus
