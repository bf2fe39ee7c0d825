#include "game/buttons.h"

#include <SDL/SDL.h>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "audio/volumes.h"
#include "core/input.h"
#include "core/names.h"
#include "core/screen_table.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "game/hints.h"
#include "game/rules.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/video.h"

// Also in mid-glide: the undo finishes the move at once and takes it back.
static bool undo_allowed() { return undo_count >= 1; }

static bool shift_held()
{
    return (SDL_GetModState() & KMOD_SHIFT) != 0 || key_down(input, SDLK_LSHIFT) || key_down(input, SDLK_RSHIFT);
}

// Moves queued before an undo were meant for the board it takes away: an
// undo command drops them even while a glide keeps it from acting.
static void undo_now()
{
    queue_clear(input);
    undo_move();
}

static void switch_sound()
{
    if (settings.sound_on == 1) {
        settings.sound_on = 0;
        set_volumes(0, 0);
    } else {
        settings.sound_on = 1;
        set_volumes(settings.music_vol * 16, settings.sfx_vol * 16);
    }
    sound_apply_volume();
    music_apply_volume();
}

// Draws a text button and says whether the last tap lies on it.
static bool button(font &f, const char *text, int x, int y, int variant, int mode, int left = 0, int right = 0)
{
    f.x = (float)x;
    f.y = (float)y;
    f.variant = variant;
    f.Print(text, mode, left, right);
    return f.IsInside(input.click_x, input.click_y);
}

// Where the buttons stand: below the portrait board, in the corners of the
// landscape and square boards (highlighted, to stand out on the picture),
// in a column right of the board on the 600-high screen.
struct button_layout {
    int variant;
    int restart_x, restart_y;
    bool quit;  // no room for save and quit on a board as high as the screen
    int quit_x, quit_y, quit_mode;
    int undo_x, undo_y;
    bool redo;  // no room for it on a board as wide and high as the screen
    int redo_x, redo_y;
    int sound_x, sound_y, sound_mode;
};

static button_layout layout()
{
    int s = settings.scale, h = screen_height();
    if (h == 240 * s && screen_width() == 320 * s)  // landscape: Redo in the strip, below the level line
        return {1, s, s, false, 0, 0, 0, s, 225 * s, true, 246 * s, 72 * s, 0, 225 * s, 2};
    if (h == 240 * s)
        return {1, s, s, false, 0, 0, 0, s, 225 * s, false, 0, 0, 0, 225 * s, 2};
    if (h == 600)
        return {
            0, 310 * s, 10 * s, true, 310 * s, 30 * s, 0, 310 * s, 50 * s, true, 310 * s, 110 * s, 310 * s, 70 * s, 0};
    // Portrait: beside Undo, left of the pad's down area.
    return {0, s, 241 * s, true, 0, 241 * s, 2, s, 305 * s, true, 40 * s, 304 * s, 0, 305 * s, 2};
}

// The box a text button covers, placed as button() places it.
static shape_rect text_box(font &f, const char *text, int x, int y, int mode, int right = 0)
{
    int w = f.TextWidth(text);
    if (mode == 2)
        x = (right ? right : screen_width()) - w;
    return {x, y, x + w, y + f.row_height};
}

std::vector<button_box> game_button_boxes()
{
    std::vector<button_box> boxes;
    if (settings.device_kind == 2)
        return boxes;
    int s = settings.scale;
    button_layout b = layout();
    boxes.push_back({"Restart", text_box(verdana10, "Restart", b.restart_x, b.restart_y, 0)});
    if (b.quit)
        boxes.push_back({"Save&Quit", text_box(verdana10, "Save&Quit", b.quit_x, b.quit_y, b.quit_mode)});
    if (settings.device_kind == 1) {
        boxes.push_back({"_", text_box(verdana7, "_", s, s, 2, 228 * s)});
        boxes.push_back({"X", text_box(verdana7, "X", s, s, 2)});
    }
    // The pad is painted in the portrait panel whatever the device.
    if (screen_height() == 320 * s)
        for (const pad_area &a : dpad_rects)
            boxes.push_back({"pad", {a.x * s, a.y * s, (a.x + a.w) * s, (a.y + a.h) * s}});
    boxes.push_back({"Undo", text_box(verdana10, "Undo", b.undo_x, b.undo_y, 0)});
    if (b.redo)
        boxes.push_back({"Redo", text_box(verdana10, "Redo", b.redo_x, b.redo_y, 0)});
    int hx, hy, hv;
    if (settings.hints && hint_button_place(hx, hy, hv))
        boxes.push_back({"Hint", text_box(verdana10, "Hint", hx, hy, 0)});
    if (settings.device_kind == 1 || settings.device_kind == 4)
        boxes.push_back({"Sound Off", text_box(verdana10, "Sound Off", b.sound_x, b.sound_y, b.sound_mode)});
    return boxes;
}

static void tap_buttons()
{
    int s = settings.scale;
    button_layout b = layout();

    verdana10.Alpha(255);
    if (button(verdana10, "Restart", b.restart_x, b.restart_y, b.variant, 0)) {
        menu_click();
        phase_name = PHASE_ASK_RESTART;
    }
    if (b.quit && button(verdana10, "Save&Quit", b.quit_x, b.quit_y, b.variant, b.quit_mode)) {
        menu_click();
        phase_name = PHASE_ASK_QUIT;
    }

    if (settings.device_kind == 1) {
        // The handheld's window buttons, top right: minimise and close.
        if (button(verdana7, "_", s, s, 1, 2, 10, 228 * s)) {
            pen_clear(input);
            suspended = true;
            minimize();
        }
        if (button(verdana7, "X", s, s, 1, 2)) {
            menu_click();
            phase_name = PHASE_ASK_QUIT;
        }
    }

    // The tap is cleared, so a pen held on "Undo" takes back one move only.
    bool undo_tapped = button(verdana10, "Undo", b.undo_x, b.undo_y, b.variant, 0);
    if (hint_advice && hint_frames > 0)
        hint_mark_text(verdana10);
    if (undo_tapped)
        queue_clear(input);
    if (undo_tapped && undo_allowed()) {
        pen_clear(input);
        undo_now();
    }
    // Redo stands off the board: plain, as the level line beside it.
    if (b.redo && button(verdana10, "Redo", b.redo_x, b.redo_y, 0, 0) && redo_possible()) {
        pen_clear(input);
        redo_move();
    }

    int hx, hy, hv;
    if (settings.hints && hint_button_place(hx, hy, hv) && button(verdana10, "Hint", hx, hy, hv, 0)) {
        pen_clear(input);
        hint_request();
    }

    if (settings.device_kind == 1 || settings.device_kind == 4) {
        const char *label = settings.sound_on == 1 ? "Sound On" : "Sound Off";
        if (button(verdana10, label, b.sound_x, b.sound_y, b.variant, b.sound_mode)) {
            pen_clear(input);
            switch_sound();
        }
    }
}

void game_buttons()
{
    if (settings.device_kind != 2)
        tap_buttons();

    // Command keys work on every kind of device. The one-shot actions clear
    // the keys, so a held key acts once.
    if (key_down(input, KEY_RESTART) || key_down_char(input, 'r')) {
        menu_click();
        phase_name = PHASE_ASK_RESTART;
    }
    if (key_down(input, KEY_MINIMIZE)) {
        suspended = true;
        minimize();
    }
    if (key_down(input, KEY_SAVEQUIT) || key_down_char(input, 'q')) {
        menu_click();
        phase_name = PHASE_ASK_QUIT;
    }
    if (key_down(input, KEY_PAD_BACK) && undo_allowed()) {
        keys_clear(input);
        undo_now();
    }
    if (key_down(input, 48) || key_down_char(input, 'u') || key_down(input, KEY_PAD_BACK))
        queue_clear(input);
    if (key_down(input, 48) && undo_allowed()) {
        keys_clear(input);
        pen_clear(input);
        undo_now();
    }
    // Y redoes, and so do U with Shift and a pad's Y.
    bool redo_key =
        key_down(input, KEY_REDO) || key_down_char(input, 'y') || (key_down_char(input, 'u') && shift_held());
    if (redo_key && redo_possible()) {
        keys_clear(input);
        redo_move();
    } else if (key_down_char(input, 'u') && !redo_key && undo_allowed()) {
        keys_clear(input);
        undo_now();
    }
    if (key_down_char(input, 'h')) {
        keys_clear(input);
        hint_request();
    }
    if (key_down(input, KEY_SOUND)) {
        keys_clear(input);
        switch_sound();
    }
    if ((key_down(input, KEY_BACK) || key_down_char(input, 'p') || key_down(input, KEY_PAD_START)) &&
        screen_can_enter(SCREEN_PAUSE)) {
        keys_clear(input);
        screen_enter(SCREEN_PAUSE);
    }
}

static const char *const question_lines[2][5] = {
    {"Restart level", "ARE YOU SURE???", " ", "/", " "},
    {"Save & Quit", "ARE YOU SURE???", " ", "/", " "},
};

void ingame_question(int kind)
{
    int s = settings.scale;
    question_picture.Blit();
    // Directions pressed around a question are not kept for after it.
    queue_clear(input);

    menu_answer_keys(menu_cursor);

    const char *const *lines = question_lines[kind == 1 ? 0 : 1];
    verdana12.y = (float)(80 * s);
    for (int i = 0; i < 5; i++) {
        verdana12.variant = 0;
        verdana12.Print(lines[i], 1, 0, 0);
        verdana12.y += (float)(22 * s);
    }

    // "YES" and "NO" stand left and right of the "/" line.
    int x = menu_answer_x();

    if (button(verdana12, "YES", x, 146 * s, menu_cursor == 0 ? 1 : 0, 0)) {
        menu_click();
        menu_cursor = 10;
    }
    if (button(verdana12, "NO", x + 64 * s, 146 * s, menu_cursor == 1 ? 1 : 0, 0)) {
        menu_click();
        menu_cursor = 11;
    }

    if (menu_cursor == 10) {
        if (kind == 1) {
            level_restart();
        } else {
            options_write(true);
            if (!custom_leave()) {
                replay_leave();  // the menu's Continue is the run's level
                screen_enter(SCREEN_INTRO);
            }
        }
    } else if (menu_cursor == 11) {
        // Back to play where it stopped, a gliding move included.
        keys_clear(input);
        phase_name = PHASE_6;
    }
}
