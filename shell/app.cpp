#include "shell/app.h"

#include <cstdio>
#include <cstdlib>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/gamepad.h"
#include "core/input.h"
#include "core/keymap.h"
#include "core/names.h"
#include "core/pack.h"
#include "core/paths.h"
#include "core/screen_table.h"
#include "core/settings.h"
#include "game/board.h"
#include "game/bursts.h"
#include "game/custom_levels.h"
#include "game/levels.h"
#include "game/records.h"
#include "platform/host.h"
#include "render/notice.h"
#include "render/video.h"

// A custom level started from outside the game ends in the custom levels list.
static void back_to_custom(bool) { screen_enter(SCREEN_CUSTOM); }
// A level started by --level and won aside from the run: the level select, on it.
static void back_to_levels(int level) { screen_enter_after_win(SCREEN_LEVELS, level); }

// --play (or a link's level code on the page): that level at once; a code that
// does not read (only the page gets this far with one) leaves the menu saying why.
static void start_code()
{
    lc_level lv;
    std::string reason;
    if (startup_code.empty())
        return;
    if (lc_decode(startup_code, lv, reason)) {
        level_start_custom(lv, back_to_custom);
        return;
    }
    fprintf(stderr, "trellune: --play: %s\n", reason.c_str());
    // The reason's two halves on lines of their own fit the narrow layouts.
    size_t half = reason.find(": ");
    notice_show(reason.substr(0, half == std::string::npos ? half : half + 1).c_str(), 8 * fps);
    if (half != std::string::npos)
        notice_show(reason.substr(half + 2).c_str(), 8 * fps);
}

void app_startup(const file_places &places, int fullscreen)
{
    media_path = places.media;
    save_path = places.saves;
    // Without both pack indexes nothing can be played: say which is missing, and
    // fail, before any window opens.
    if (!pack_index_ready(media_path, "msx.def") || !pack_index_ready(media_path, "gfx.def"))
        exit(1);
    settings.level = 1;
    config_load();
    settings_remove_temporaries();
    options_load();
    keymap_load();
    if (fullscreen >= 0)
        options_override_fullscreen(fullscreen);
    levels_read();
    level_names_read();
    cont_load();
    records_load();
    custom_load();
    // --level takes only a level the player has reached: say which, before any window.
    if (startup_level && !records_reachable(startup_level)) {
        int most = 1;
        while (records_reachable(most + 1))
            most++;
        if (most == 1)
            fprintf(stderr, "trellune: level %d is not reachable: only level 1 is\n", startup_level);
        else
            fprintf(stderr, "trellune: level %d is not reachable: levels 1 to %d are\n", startup_level, most);
        exit(2);
    }

    settings.fullscreen = video_init("Trellune", settings.screen_w, settings.screen_h, settings.fullscreen);

    pad_open_all();

    offset_x = offset_y = 0;
    if (screen_height() == 600)
        offset_x = offset_y = 60;

    if (settings.sound_on == 1)
        set_volumes(settings.music_vol * 16, settings.sfx_vol * 16);
    sound_apply_volume();
    music_apply_volume();

    drawing_enabled = true;
    srand(SDL_GetTicks());
    pacer_set_frame(1000 / fps);
    pacer_start();
    running = true;

    load_assets();
    bursts_reset();  // play starts with no bursts
    screen_enter(SCREEN_INTRO);
    if (startup_level == settings.level)
        level_start();
    else if (startup_level)
        level_start_replay(startup_level, back_to_levels);  // the run's level stays
    start_code();

    video_reset_pending = false;
    suspended = false;
}

void app_turn()
{
    input_pump(input);
    if (input.quit_request == 1) {
        input.quit_request = 0;
        screen_quit(screen_name);
        running = false;
    }

    if (host_active())
        resume();

    if (!suspended) {
        if (screen_step update = screen_update(screen_name))
            update();
    }

    pacer_wait();
    fps = (int)pacer.target_fps;
}

void app_shutdown()
{
    screen_free_buffers();
    SDL_Quit();
}
