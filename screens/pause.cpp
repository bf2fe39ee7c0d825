#include "screens/pause.h"

#include "audio/volumes.h"
#include "core/input.h"
#include "core/names.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/shapes.h"
#include "render/video.h"
#include "screens/intro.h"
#include "screens/options.h"

static const char *const pause_entries[3] = {"Resume", "Options", "Save&Quit"};

static void lower_music(bool lowered)
{
    music_lowered = lowered;
    apply_volumes();
}

static void resume_play()
{
    lower_music(false);
    screen_name = SCREEN_GAME;
    phase_name = PHASE_6;
    input_reset(input);
}

// Options left from the pause come back to it, the new volumes lowered again.
static void back_from_options() { enter_pause(); }

void enter_pause()
{
    screen_name = SCREEN_PAUSE;
    phase_name = PHASE_1;
    menu_cursor = 0;
    lower_music(true);
    input_reset(input);
}

static menu_list pause_menu()
{
    int s = settings.scale;
    int top = screen_height() / 2 - 30 * s;
    return {pause_entries, 3, &verdana12, 0, top, 22 * s, 1};
}

void update_pause()
{
    // The board as play left it, dimmed, under the entries.
    draw_backdrop();
    draw_cells();
    draw_token();
    shape_box(screen, 0, 0, screen->w - 1, screen->h - 1, {0, 0, 0, 150});

    // A panel under the entries, framed like the game's other panels.
    int s = settings.scale, cx = screen_width() / 2, cy = screen_height() / 2;
    shape_box(screen, cx - 70 * s, cy - 68 * s, cx + 70 * s, cy + 42 * s, {12, 16, 44, 220});
    shape_frame(screen, cx - 70 * s, cy - 68 * s, cx + 70 * s, cy + 42 * s, {214, 180, 110, 255});
    verdana12.variant = 0;
    verdana12.y = (float)(cy - 60 * s);
    verdana12.Print("PAUSED", 1, 0, 0);

    // P (or Start) again resumes, as Escape does.
    bool again = key_down_char(input, 'p') || key_down(input, KEY_PAD_START);
    int chosen = menu_run(pause_menu(), menu_cursor);
    if (again || chosen == MENU_BACK || chosen == 0) {
        resume_play();
    } else if (chosen == 1) {
        lower_music(false);  // the volumes are heard as they are set
        enter_options_from(back_from_options);
    } else if (chosen == 2) {
        lower_music(false);
        options_save(true);
        if (!custom_leave())
            enter_intro();
    }
    pen_clear(input);
    screen_flip();
}
