#include "screens/options.h"

#include <vector>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/input.h"
#include "core/names.h"
#include "core/settings.h"
#include "core/state.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/transition.h"
#include "render/video.h"
#include "screens/controls.h"
#include "screens/intro.h"
#include "screens/pages.h"

// A 600-high screen offers full screen.
static bool offers_fullscreen() { return screen_height() == 600; }

// The rows, top to bottom: two volumes, the switches, the controls page and
// Exit. Each layout shows the rows it has, all on one page: the step of 20
// (times the scale) leaves room for seven above Exit.
enum row_kind { ROW_MUSIC, ROW_SFX, ROW_FULLSCREEN, ROW_MOTION, ROW_HINTS, ROW_SCALING, ROW_CONTROLS, ROW_EXIT };

static std::vector<row_kind> shown_rows()
{
    std::vector<row_kind> rows = {ROW_MUSIC, ROW_SFX};
    if (offers_fullscreen())
        rows.push_back(ROW_FULLSCREEN);
    for (row_kind r : {ROW_MOTION, ROW_HINTS, ROW_SCALING, ROW_CONTROLS, ROW_EXIT})
        rows.push_back(r);
    return rows;
}

// The row under menu_cursor (1 is the first).
static row_kind cursor_row()
{
    std::vector<row_kind> rows = shown_rows();
    int i = menu_cursor < 1 ? 0 : menu_cursor > (int)rows.size() ? (int)rows.size() - 1 : menu_cursor - 1;
    return rows[(size_t)i];
}

static int cursor_of(row_kind kind)
{
    std::vector<row_kind> rows = shown_rows();
    for (size_t i = 0; i < rows.size(); i++)
        if (rows[i] == kind)
            return (int)i + 1;
    return 1;
}

static const char *label_of(row_kind kind)
{
    switch (kind) {
    case ROW_MUSIC: return "Music Vol:";
    case ROW_SFX: return "Sfx Vol:";
    case ROW_FULLSCREEN: return "FullScreen:";
    case ROW_MOTION: return "Reduced motion";
    case ROW_HINTS: return "Hints:";
    case ROW_SCALING: return "Scaling:";
    case ROW_CONTROLS: return "Controls";
    case ROW_EXIT: return "Exit";
    }
    return "";
}

// The switch a row flips, or null for the other rows.
static int *switch_of(row_kind kind)
{
    switch (kind) {
    case ROW_FULLSCREEN: return &settings.fullscreen;
    case ROW_MOTION: return &settings.fade_effects;
    case ROW_HINTS: return &settings.hints;
    case ROW_SCALING: return &settings.smooth_scaling;
    default: return nullptr;
    }
}

static const char *value_of(row_kind kind)
{
    if (kind == ROW_SCALING)
        return settings.smooth_scaling ? "Smooth" : "Pixel perfect";
    int *value = switch_of(kind);
    return value && *value ? "YES" : "NO";
}

// Flipping a switch makes no sound. Full screen takes effect when the options
// are left; the others at once.
static void flip(row_kind kind)
{
    int *value = switch_of(kind);
    *value = *value ? 0 : 1;
    if (kind == ROW_FULLSCREEN)
        video_reset_pending = true;
    input_block(input);
}

static bool tapped(const font &f) { return f.IsInside(input.click_x, input.click_y); }

// Where Exit leads: the main menu, or the pause it was opened from.
static void (*options_back)() = enter_intro;

void options_again()
{
    enter_options_from(options_back);
    menu_cursor = cursor_of(ROW_CONTROLS);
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

void options_save(bool keep_sound)
{
    options_write(keep_sound);
    if (!keep_sound) {
        set_volumes(settings.music_vol * 16, settings.sfx_vol * 16);
        sound_apply_volume();
        music_apply_volume();
    }
    if (video_reset_pending) {
        video_reset_pending = false;
        suspended = true;
        options_fullscreen_applied(video_reset("Trellune", settings.fullscreen));
        load_pictures();
        background.Blit();
    }
}

void options_on_quit()
{
    if (screen_name == SCREEN_OPTIONS)
        options_save(false);
}

int options_row_y(int cursor)
{
    int s = settings.scale;
    return cursor == (int)shown_rows().size() ? 170 * s : 10 * s + cursor * 20 * s;
}

// The values stand right of the longest label, "Reduced motion": in a column
// on the wide screen, ending at the menu panel's right edge on the small ones.
int options_value_x(const char *value)
{
    int s = settings.scale;
    return offers_fullscreen() ? 184 * s : 216 * s - verdana10.TextWidth(value);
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

// Keys: up and down move over the rows without wrapping, left and right
// change the volumes, a choose key acts on its row, Escape leaves. False once
// the screen was left.
static bool panel_keys(int rows)
{
    if (key_down(input, KEY_DOWN) && menu_cursor < rows) {
        menu_click();
        menu_cursor++;
        input_block(input);
    }
    row_kind row = cursor_row();
    int *volume = row == ROW_MUSIC ? &settings.music_vol : row == ROW_SFX ? &settings.sfx_vol : nullptr;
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
        return false;
    }
    if (menu_choose_key()) {
        if (row == ROW_CONTROLS) {
            open_controls();
            return false;
        }
        if (row == ROW_EXIT) {
            leave_options();
            return false;
        }
        if (switch_of(row))
            flip(row);
    }
    return true;
}

void options_panel()
{
    int s = settings.scale;
    int x = (offers_fullscreen() ? 80 : 36) * s;
    std::vector<row_kind> rows = shown_rows();

    // The switches' values first: a tap on one flips it before the keys act.
    verdana10.variant = 0;
    for (size_t i = 0; i < rows.size(); i++)
        if (switch_of(rows[i])) {
            verdana10.x = (float)options_value_x(value_of(rows[i]));
            verdana10.y = (float)options_row_y((int)i + 1);
            verdana10.Print(value_of(rows[i]), 0, 0, 0);
            if (tapped(verdana10))
                flip(rows[i]);
        }

    if (!panel_keys((int)rows.size()))
        return;

    // The labels; a switch's label is a second tap target for it.
    for (size_t i = 0; i < rows.size(); i++) {
        int cursor = (int)i + 1;
        font &f = rows[i] == ROW_EXIT ? verdana12 : verdana10;
        f.x = (float)x;
        f.y = (float)options_row_y(cursor);
        f.variant = menu_cursor == cursor ? 1 : 0;
        f.Print(label_of(rows[i]), 0, 0, 0);
        f.variant = 0;
        if (!tapped(f))
            continue;
        if (rows[i] == ROW_CONTROLS) {
            open_controls();
            return;
        }
        if (rows[i] == ROW_EXIT) {
            leave_options();
            return;
        }
        if (switch_of(rows[i]))
            flip(rows[i]);
    }

    volume_row(settings.music_vol, cursor_of(ROW_MUSIC), x, options_row_y(cursor_of(ROW_MUSIC)));
    volume_row(settings.sfx_vol, cursor_of(ROW_SFX), x, options_row_y(cursor_of(ROW_SFX)));
    verdana10.variant = 0;

    // One tap acts once, however long the pen stays down.
    pen_clear(input);
}

void enter_options() { enter_options_from(enter_intro); }

void enter_options_from(void (*back)())
{
    options_back = back;
    phase_name = PHASE_1;
    screen_name = SCREEN_OPTIONS;
    menu_cursor = 1;
    transition_spec t([] { background.Blit(); }, 8, fps);
    t.direction = 1;
    t.fresh_input = true;
    start_transition(t);
}

void update_options()
{
    if (page_arrives(options_panel, fps / 2, 2)) {
        background.Blit();
        options_panel();
    }
    screen_flip();
}
