#include "screens/controls.h"

#include <string>

#include "assets/catalogue.h"
#include "core/input.h"
#include "core/keymap.h"
#include "core/names.h"
#include "core/save_file.h"
#include "core/settings.h"
#include "core/state.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/video.h"
#include "screens/options.h"
#include "screens/pages.h"

enum { ROW_DEFAULTS = KEYMAP_COUNT, ROW_EXIT, ROW_COUNT };

static const char *row_labels[ROW_COUNT];
static int waiting_action = -1;  // the action whose new key is awaited
static std::string message;      // the answer to the last change

static menu_list rows()
{
    for (int a = 0; a < KEYMAP_COUNT; a++)
        row_labels[a] = keymap_actions[a].name;
    row_labels[ROW_DEFAULTS] = "Defaults";
    row_labels[ROW_EXIT] = "Exit";
    // Nine rows in view, scrolling with the cursor: the page stays where the
    // other menu pages write, above the picture's lower part.
    int s = settings.scale;
    int x = (screen_height() == 600 ? 80 : 30) * s;
    return {row_labels, ROW_COUNT, &verdana10, x, 14 * s, 16 * s, 0, 9};
}

static void leave_controls()
{
    waiting_action = -1;
    options_again();
}

static void save_keys(const std::string &done)
{
    const save_file &keys = keymap_file();
    message = !keymap_save() ? "Keys not saved: " + keys.not_saved
        : keys.redirected    ? done + " (in " + keys.spare + ")"
                             : done;
}

// The awaited key: Escape lets the action keep its key.
static void take_new_key()
{
    if (input.last_key_down == 0)
        return;
    int symbol = input.last_symbol, code = input.last_key_down;
    keys_clear(input);
    input_block(input);
    // A pad's button is no key to bind: its B lets the action keep its key.
    if (symbol == 0 && code != KEY_PAD_BACK)
        return;
    int action = waiting_action;
    waiting_action = -1;
    if (symbol == SDLK_ESCAPE || symbol == 0) {
        message = " ";
        return;
    }
    std::string why;
    if (keymap_bind(action, symbol, why))
        save_keys((std::string(keymap_actions[action].name) + ": " + keymap_key_name(symbol)).c_str());
    else
        message = why;
}

static void draw_page()
{
    menu_list list = rows();
    int s = settings.scale;
    int chosen = waiting_action >= 0 ? MENU_NONE : menu_run(list, menu_cursor);
    if (waiting_action >= 0)
        menu_draw(list, menu_cursor);

    // The keys, in a column right of the actions in view.
    verdana10.variant = 0;
    int first = menu_first_shown(list, menu_cursor);
    for (int a = first; a < KEYMAP_COUNT && a < first + list.visible; a++) {
        verdana10.x = (float)(list.x + 90 * s);
        verdana10.y = (float)(list.y + (a - first) * list.step);
        verdana10.Print(a == waiting_action ? "?" : keymap_key_name(keymap_symbols[a]).c_str(), 0, 0, 0);
    }
    verdana7.variant = 0;
    verdana7.y = (float)(list.y + list.visible * list.step + 6 * s);
    verdana7.Print(waiting_action >= 0 ? "Press the new key (Escape keeps it)" : message.c_str(), 1, 0, 0);

    if (waiting_action >= 0) {
        take_new_key();
    } else if (chosen == MENU_BACK || chosen == ROW_EXIT) {
        leave_controls();
    } else if (chosen == ROW_DEFAULTS) {
        keymap_defaults();
        save_keys("Keys as they came");
    } else if (chosen >= 0) {
        waiting_action = chosen;
        keys_clear(input);
    }
    pen_clear(input);
}

void enter_controls()
{
    menu_cursor = 0;
    waiting_action = -1;
    message = " ";
    enter_page(SCREEN_CONTROLS);
}

void update_controls()
{
    fader.maluj();
    if (fader.done || reduced_motion()) {
        background.Blit();
        draw_page();
    }
    screen_flip();
}
