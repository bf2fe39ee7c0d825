/*
 * Runs the custom levels screen as a small state machine: each frame update_custom_levels draws
 * the background and hands control to one of five mode runners, which switch the mode among
 * themselves. The list leads to a level's actions, the delete confirmation, the code entry or the
 * share view; play, edit and new level leave for the game or the editor. A level started from here
 * keeps its encoded code in playing, so back_here can store it and mark it won on return.
 * enter_custom_levels resets to the list and starts a fade, and update_custom_levels only draws
 * the fade until it is done.
 */
#include "screens/custom_levels.h"

#include <algorithm>
#include <vector>

#include "assets/catalogue.h"
#include "core/input.h"
#include "core/names.h"
#include "core/save_file.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/custom_levels.h"
#include "game/level_code.h"
#include "game/level_line.h"
#include "platform/host.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/shapes.h"
#include "render/transition.h"
#include "render/video.h"
#include "screens/editor.h"
#include "screens/intro.h"
#include "screens/level_select.h"

namespace {

// The runner for each mode is chosen in update_custom_levels; a runner changes mode to move the
// screen on, and the new mode runs from the next frame.
enum { LIST, ACTIONS, CONFIRM, CODE, SHARE };
int mode = LIST;
int list_at;    // cursor in the list: New level, Enter code, the levels, Exit
int action_at;  // cursor in a level's actions
int chosen;     // the level the actions are for
menu_text code_entry;
std::string code_problem;  // why the code typed last was refused
std::string share_code;

const char *const action_labels[] = {"Play", "Edit", "Share", "Delete", "Back"};
const char *const confirm_labels[] = {"Keep it", "Delete it"};

// Passed to menu_text as its character test for the code entry: only ASCII letters, digits, '-'
// and '_' pass.
bool code_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

void title(const char *text)
{
    int s = settings.scale;
    verdana12.variant = 0;
    verdana12.y = (float)(6 * s);
    verdana12.Print(text, 1, 0, 0);
}

// The first menu row's y, below the title drawn at 6 * scale: for example, scale 2 and a row
// height of 16 give 24 + 16 = 40.
int list_top() { return 12 * settings.scale + verdana12.row_height; }

std::string playing;  // the code in play, its name
std::string playing_name;

// A won code is kept in the list, marked won.
void back_here(bool won)
{
    // A code entered by hand is not in the store yet, so it is added before custom_mark_won, which
    // needs an entry to mark. Both won and lost games come back to the list.
    if (won) {
        if (custom_find(playing) < 0)
            custom_add(playing, playing_name);
        custom_mark_won(playing);
        save_file_tell(custom_file());
    }
    enter_custom_levels();
}

void play(const lc_level &lv)
{
    // Kept encoded so that back_here can find or add the level by its code once the game ends.
    playing = lc_encode(lv);
    playing_name = lv.name;
    level_start_custom(lv, back_here);
}

void new_level()
{
    lc_level lv = {};  // unnamed: "My level" unless the player names it
    lv.look = 0;
    enter_editor(lv, -1);
}

// Decodes a stored level. On failure the reason goes to code_problem and false is returned, so
// Play or Edit does nothing and the screen stays on the actions.
bool load(int index, lc_level &lv)
{
    std::string why;
    if (lc_decode(custom_levels[index].code, lv, why))
        return true;
    code_problem = why;  // the store keeps only codes that read; said in case
    return false;
}

void run_list()
{
    title("Custom levels");
    // Row layout: 0 is New level, 1 is Enter code, rows 2 onward are the stored levels in order,
    // and the last row is Exit. With 3 levels there are 6 rows and Exit is row 5.
    std::vector<std::string> texts = {"New level", "Enter code"};
    int room = screen_width() - 8 * settings.scale;
    for (const custom_entry &e : custom_levels)
        texts.push_back(level_line_fit(verdana10, (e.won ? "* " : "") + e.name, room));
    texts.push_back("Exit");
    std::vector<const char *> labels;
    for (const std::string &t : texts)
        labels.push_back(t.c_str());
    int step = verdana10.row_height + settings.scale;
    int top = list_top(), bottom = screen_height() - verdana7.row_height - 4 * settings.scale;
    // At least one row, so a screen too short for the list still shows and moves a cursor.
    int visible = std::max(1, (bottom - top) / step);
    menu_list m = {labels.data(), (int)labels.size(), &verdana10, 0, top, step, 1, visible};
    // Clamped because the store can be shorter now than when the cursor was last set.
    list_at = std::min(list_at, m.count - 1);
    int got = menu_run(m, list_at);
    verdana7.variant = 0;
    verdana7.y = (float)bottom;
    verdana7.Print(custom_levels.empty() ? "No levels yet" : "* won", 1, 0, 0);
    // The footer is printed before the choice is acted on, so it is drawn on the frame a choice is
    // made as well.
    if (got == MENU_BACK || got == m.count - 1) {
        enter_level_select();
    } else if (got == 0) {
        new_level();
    } else if (got == 1) {
        code_entry = {"", LC_CODE_MAX + 8, code_char};
        code_problem.clear();
        mode = CODE;
    } else if (got >= 2) {
        // Row 2 is store entry 0, so entry = row - 2.
        chosen = got - 2;
        action_at = 0;
        mode = ACTIONS;
    }
}

// A short list over the screen for one level.
int run_small_list(const char *const *labels, int count, int &at, const std::string &head)
{
    int s = settings.scale;
    title(level_line_fit(verdana12, head, screen_width() - 8 * s).c_str());
    int step = verdana12.row_height + s;
    menu_list m = {labels, count, &verdana12, 0, list_top(), step, 1};
    return menu_run(m, at);
}

void run_actions()
{
    // The store can change between frames, for example by a delete, so an index that no longer
    // points at an entry sends the screen back to the list.
    if (chosen < 0 || chosen >= (int)custom_levels.size()) {
        mode = LIST;
        return;
    }
    // The result indexes action_labels: 0 Play, 1 Edit, 2 Share, 3 Delete, 4 Back.
    int got = run_small_list(action_labels, 5, action_at, custom_levels[chosen].name);
    lc_level lv;
    if (got == 0 && load(chosen, lv)) {
        play(lv);
    } else if (got == 1 && load(chosen, lv)) {
        enter_editor(lv, chosen);
    } else if (got == 2) {
        keys_clear(input);  // the choosing key does not close the code at once
        share_code = custom_levels[chosen].code;
        mode = SHARE;
    } else if (got == 3) {
        action_at = 0;
        mode = CONFIRM;
    } else if (got == 4 || got == MENU_BACK) {
        mode = LIST;
    }
}

void run_confirm()
{
    int got = run_small_list(confirm_labels, 2, action_at, "Delete " + custom_levels[chosen].name + "?");
    if (got == 1) {
        if (!custom_remove(chosen))
            save_file_tell(custom_file());  // gone from the list this run only
        // The deleted row may be gone or now hold another level, so the list cursor starts again
        // at the top.
        list_at = 0;
        mode = LIST;
    } else if (got == 0 || got == MENU_BACK) {
        mode = ACTIONS;
    }
}

void run_code()
{
    int s = settings.scale, w = screen_width();
    title("Enter code");
    int y = list_top();
    verdana7.variant = 0;
    verdana7.y = (float)y;
    verdana7.Print("Type it, or paste with Ctrl+V", 1, 0, 0);
    menu_print_broken(verdana10, code_entry.text + "_", y + verdana7.row_height + 4 * s, w - 16 * s);
    if (!code_problem.empty()) {
        verdana7.variant = 1;
        verdana7.y = (float)(screen_height() - 2 * verdana7.row_height - 4 * s);
        verdana7.Print(level_line_fit(verdana7, "Not a level: " + code_problem, w - 8 * s).c_str(), 1, 0, 0);
        verdana7.variant = 0;
    }
    // menu_text_keys gives 0 when the text is confirmed and MENU_BACK when the entry is left;
    // anything else means keep typing.
    int got = menu_text_keys(code_entry);
    if (got == MENU_BACK) {
        mode = LIST;
    } else if (got == 0) {
        lc_level lv;
        code_problem.clear();
        // A code that does not decode keeps the screen in CODE mode; lc_decode's reason is in
        // code_problem and is shown on the next frame.
        if (lc_decode(code_entry.text, lv, code_problem))
            play(lv);
    }
}

void run_share()
{
    title("Share");
    custom_share_draw(share_code, list_top());
    // Any key or tap closes the view; input_block keeps that same press from acting on the actions
    // list that follows.
    if (any_key_or_tap(input)) {
        menu_click();
        input_block(input);
        mode = ACTIONS;
    }
}

}  // namespace

// Draws the heading, the code broken over lines, and then, only when host_level_link gives a
// non-empty link, a second heading and the link, placed under the y that menu_print_broken returns
// for the code's last line.
void custom_share_draw(const std::string &code, int top)
{
    int s = settings.scale, w = screen_width();
    verdana10.variant = 0;
    verdana10.y = (float)top;
    verdana10.Print("Level code", 1, 0, 0);
    int y = menu_print_broken(verdana7, code, top + verdana10.row_height + 2 * s, w - 16 * s);
    std::string link = host_level_link(code);
    if (!link.empty()) {
        verdana10.y = (float)(y + 4 * s);
        verdana10.Print("Link", 1, 0, 0);
        menu_print_broken(verdana7, link, y + 4 * s + verdana10.row_height, w - 16 * s);
    }
}

void enter_custom_levels()
{
    intro_music_on();
    screen_name = SCREEN_CUSTOM;
    phase_name = PHASE_1;
    mode = LIST;
    transition_spec t([] { background.Blit(); }, 1, fps / 3);
    t.fresh_input = true;
    start_transition(t);
}

void update_custom_levels()
{
    // While the fade runs, only the fade is drawn and no mode runs, so no input is read.
    if (!fader.done) {
        fader.maluj();
        screen_flip();
        return;
    }
    background.Blit();
    switch (mode) {
    case LIST: run_list(); break;
    case ACTIONS: run_actions(); break;
    case CONFIRM: run_confirm(); break;
    case CODE: run_code(); break;
    case SHARE: run_share(); break;
    }
    // Taps are cleared every frame, so a tap not used this frame cannot act on the next mode.
    pen_clear(input);
    screen_flip();
}
