#include "screens/options.h"

#include "assets/catalogue.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/video.h"
#include "screens/controls.h"
#include "screens/intro.h"
#include "screens/pages.h"
#include "shell/app.h"
#include "shell/input.h"
#include "shell/settings.h"

// A 600-high screen offers full screen; smaller ones the transitions switch.
static bool offers_fullscreen() { return screen_height() == 600; }

static void flip_switch()
{
    if (offers_fullscreen()) {
        settings.fullscreen = settings.fullscreen ? 0 : 1;
        video_reset_pending = true;
    } else {
        settings.fade_effects = settings.fade_effects ? 0 : 1;
    }
    input_block(input);
}

// The dead-end warning and hints, both at once.
static void flip_hints()
{
    settings.hints = settings.hints ? 0 : 1;
    input_block(input);
}

static bool tapped(const font &f) { return f.IsInside(input.click_x, input.click_y); }

enum { ROW_CONTROLS = 5, ROW_EXIT = 6 };

// Where Exit leads: the main menu, or the pause it was opened from.
static void (*options_back)() = enter_intro;

void options_again()
{
    enter_options_from(options_back);
    menu_cursor = ROW_CONTROLS;
}

static void leave_options()
{
    menu_click();
    options_save(false);
    options_back();
}

// Going to the controls page leaves the options too: what was set is saved.
static void open_controls()
{
    menu_click();
    options_save(false);
    enter_controls();
}

void options_on_quit()
{
    if (screen_name == "options")
        options_save(false);
}

// One volume row: "<", the value, ">", each tap moving the value within 0-8.
static void volume_row(int &volume, int row, int x, int y)
{
    int s = settings.scale;
    verdana10.variant = menu_cursor == row ? 1 : 0;
    verdana10.y = (float)y;

    verdana10.x = (float)(x + 72 * s);
    verdana10.Print("<", 0, 0, 0);
    if (tapped(verdana10) && volume > 0) {
        menu_click();
        volume--;
        input_block(input);
    }
    verdana10.x = (float)(x + 94 * s);
    verdana10.Print(number_text(volume), 0, 0, 0);
    verdana10.x = (float)(x + 112 * s);
    verdana10.Print(">", 0, 0, 0);
    if (tapped(verdana10) && volume < 8) {
        menu_click();
        volume++;
        input_block(input);
    }
}

void options_panel()
{
    int s = settings.scale;
    int x = (offers_fullscreen() ? 80 : 36) * s;

    verdana10.variant = 0;
    verdana10.x = (float)((offers_fullscreen() ? 168 : 130) * s);
    verdana10.y = (float)(70 * s);
    bool on = offers_fullscreen() ? settings.fullscreen != 0 : settings.fade_effects == 0;
    verdana10.Print(on ? "YES" : "NO", 0, 0, 0);
    if (tapped(verdana10))
        flip_switch();
    verdana10.y = (float)(90 * s);
    verdana10.Print(settings.hints ? "YES" : "NO", 0, 0, 0);
    if (tapped(verdana10))
        flip_hints();

    if (key_down(input, KEY_DOWN) && menu_cursor < ROW_EXIT) {
        menu_click();
        menu_cursor++;
        input_block(input);
    }
    int *volume = menu_cursor == 1 ? &settings.music_vol
        : menu_cursor == 2         ? &settings.sfx_vol
                                   : nullptr;  // left and right act on the volume rows only
    if (volume && key_down(input, KEY_LEFT) && *volume > 0) {
        menu_click();
        (*volume)--;
        input_block(input);
    }
    if (volume && key_down(input, KEY_RIGHT) && *volume < 8) {
        menu_click();
        (*volume)++;
        input_block(input);
    }
    if (key_down(input, KEY_UP) && menu_cursor > 1) {
        menu_click();
        menu_cursor--;
        input_block(input);
    }
    if (menu_back_key()) {
        leave_options();
        return;
    }
    if (menu_choose_key()) {
        if (menu_cursor == ROW_CONTROLS) {
            open_controls();
            return;
        }
        if (menu_cursor == ROW_EXIT) {
            leave_options();
            return;
        }
        if (menu_cursor == 3)
            flip_switch();
        if (menu_cursor == 4)
            flip_hints();
    }

    static const char *const labels[5] = {"Music Vol:", "Sfx Vol:", nullptr, "Hints:", "Controls"};
    verdana10.x = (float)x;
    for (int row = 1; row <= ROW_CONTROLS; row++) {
        const char *label = labels[row - 1];
        if (!label)
            label = offers_fullscreen() ? "FullScreen:" : "Fade effects";
        verdana10.y = (float)(10 * s + row * 20 * s);
        verdana10.variant = menu_cursor == row ? 1 : 0;
        verdana10.Print(label, 0, 0, 0);
        // The labels of the switch rows are second tap targets for them.
        if (row == 3 && offers_fullscreen() && tapped(verdana10))
            flip_switch();
        if (row == 4 && tapped(verdana10))
            flip_hints();
        if (row == ROW_CONTROLS && tapped(verdana10)) {
            open_controls();
            return;
        }
    }

    volume_row(settings.music_vol, 1, x, 30 * s);
    volume_row(settings.sfx_vol, 2, x, 50 * s);
    verdana10.variant = 0;

    verdana12.x = (float)x;
    verdana12.y = (float)(170 * s);
    verdana12.variant = menu_cursor == ROW_EXIT ? 1 : 0;
    verdana12.Print("Exit", 0, 0, 0);
    verdana12.variant = 0;
    if (tapped(verdana12)) {
        leave_options();
        return;
    }

    // One tap acts once, however long the pen stays down.
    pen_clear(input);
}

void enter_options() { enter_options_from(enter_intro); }

void enter_options_from(void (*back)())
{
    options_back = back;
    phase_name = "faza1";
    screen_name = "options";
    menu_cursor = 1;
    capture_transition([] { background.Blit(); });
    fader.duration = fps;
    fader.type = 8;
    fader.direction = 1;
    fader.start();
    input_reset(input);
}

void update_options()
{
    if (page_arrives(options_panel, fps / 2, 2)) {
        background.Blit();
        options_panel();
    }
    screen_flip();
}
