// What the menu screen tests share: the game opened in the build's layout (the
// desktop one with stand-in media), the main loop run frame by frame on a clock
// the test owns, the state of a fresh start, text hit boxes and the click.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/input.h"
#include "core/settings.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/video.h"
#include "screens/all_screens.h"
#include "shell/app.h"
#include "tests/screen_support.h"
#include "tests/sound_bytes.h"

// The test owns the clock: the pacer never sleeps.
inline Uint32 &clock_ms()
{
    static Uint32 now = 1000;
    return now;
}
inline Uint32 fake_now() { return clock_ms(); }
inline void fake_delay(Uint32 ms) { clock_ms() += ms; }

// Opens a w x h mode (the configured one when w is 0) with every asset loaded
// once, and again after a test opened another layout (open_layout); every
// screen in the screen table.
inline void open_game(int w = 0, int h = 0)
{
    screens_register_all();
    static std::string game_media;
    bool load = game_media.empty() || media_path != game_media;
    if (load) {
        // Headless, and with a sound device, whoever starts the test.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (game_media.empty())
            game_media = media_folder(built_media(nullptr), DESKTOP);
        media_path = game_media;
        config_load();
    }
    screen_free_buffers();
    video_init("Trellune", w ? w : settings.screen_w, h ? h : settings.screen_h, 0);
    drawing_enabled = true;
    pacer_clock = {fake_now, fake_delay};
    pacer_set_frame(50);
    pacer_start();
    fps = 20;
    if (load) {
        load_assets();
        // A click that lasts, so that a test can hear whether one was played.
        static std::vector<unsigned char> click = sound_bytes::wav(22050 * 3 / 2);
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
    settings.hints = 1;
    settings.level = 1;
    running = true;
    suspended = false;
    video_reset_pending = false;
    fader.done = 1;
    drain_events();
    input_reset(input);
    input.press_x = input.press_y = 0;
}

// One turn of the main loop: one event pumped, the current screen updated.
inline void frame() { app_turn(); }

// The middle of a text's hit box as the screen lays it out.
struct point {
    int x, y;
};
inline point middle_of(font &f, const char *text, int x, int y)
{
    return {x + f.TextWidth(text) / 2, y + f.row_height / 2};
}

// Whether the click sound started since the last call.
inline bool sound_available() { return speaker.ready(); }
inline void silence() { speaker.stopSounds(); }
inline bool clicked()
{
    bool playing = speaker.playingSounds() > 0;
    silence();
    return playing;
}
