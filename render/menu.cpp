/*
 * Draws and drives the game's menus: a scrolling list of labels, a two-choice answer and a line of
 * typed text, each read from the shared input state once per frame. List screens call menu_run
 * each frame, which handles keys before drawing, so a mouse click on a drawn label overrides a key
 * choice made in the same frame. Every accepted press plays menu_click and calls input_block, so
 * one press acts once.
 */
#include "render/menu.h"

#include <SDL/SDL.h>

#include "audio/audio.h"
#include "core/input.h"
#include "core/pacer.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/host.h"
#include "render/font.h"
#include "render/video.h"

void menu_click() { sound_play(sounds[0], 1); }

bool menu_choose_key()
{
    // Every code from KEY_SELECT to KEY_SOUND chooses, so any of them confirms the highlighted
    // item.
    for (int code = KEY_SELECT; code <= KEY_SOUND; code++) {
        // The keyboard's minimise key (backquote) sits where a slip chooses.
        if (code == KEY_MINIMIZE && settings.device_kind == 4)
            continue;
        if (key_down(input, code))
            return true;
    }
    return false;
}

bool menu_back_key() { return key_down(input, KEY_BACK) || key_down(input, KEY_PAD_BACK); }

int menu_keys(const menu_list &m, int &cursor)
{
    // Both arrows are tested in the same frame, and the cursor stays within 0..count-1.
    if (key_down(input, KEY_DOWN) && cursor < m.count - 1) {
        menu_click();
        cursor++;
        input_block(input);
    }
    if (key_down(input, KEY_UP) && cursor > 0) {
        menu_click();
        cursor--;
        input_block(input);
    }
    if (menu_choose_key()) {
        menu_click();
        input_block(input);
        return cursor;
    }
    if (menu_back_key()) {
        menu_click();
        input_block(input);
        return MENU_BACK;
    }
    return MENU_NONE;
}

// Keeps the cursor near the middle of the window, clamped to the list's ends: with count 10 and
// visible 4, cursor 9 gives 7, clamped to 6; cursor 1 gives -1, clamped to 0.
int menu_first_shown(const menu_list &m, int cursor)
{
    if (m.visible <= 0 || m.count <= m.visible)
        return 0;
    int first = cursor - m.visible / 2;
    if (first > m.count - m.visible)
        first = m.count - m.visible;
    return first < 0 ? 0 : first;
}

int menu_draw(const menu_list &m, int cursor)
{
    font &f = *m.face;
    int first = menu_first_shown(m, cursor);
    // A visible of 0 or less shows the whole list.
    int last = m.visible > 0 && first + m.visible < m.count ? first + m.visible : m.count;
    int clicked = MENU_NONE;
    for (int i = first; i < last; i++) {
        f.x = (float)m.x;
        f.y = (float)(m.y + (i - first) * m.step);
        f.variant = cursor == i ? 1 : 0;
        f.Print(m.labels[i], m.mode, 0, 0);
        // Boxes are tested in drawing order, so if a click lies on several, the later label wins.
        if (f.IsInside(input.click_x, input.click_y))
            clicked = i;
    }
    // The font is shared, so the highlight is reset for whoever draws next.
    f.variant = 0;
    return clicked;
}

int menu_run(const menu_list &m, int &cursor)
{
    int chosen = menu_keys(m, cursor);
    int clicked = menu_draw(m, cursor);
    if (clicked != MENU_NONE) {
        menu_click();
        return clicked;
    }
    return chosen;
}

void menu_answer_keys(int &cursor)
{
    if (key_down(input, KEY_RIGHT)) {
        menu_click();
        cursor++;
        input_block(input);
    }
    if (key_down(input, KEY_LEFT)) {
        menu_click();
        cursor--;
        input_block(input);
    }
    // Two answers wrap round: stepping right from 1 gives 0, and left from 0 gives 1.
    if (cursor > 1)
        cursor = 0;
    else if (cursor < 0)
        cursor = 1;
    if (menu_choose_key()) {
        menu_click();
        // A choice is signalled as 10 plus the answer (10 or 11). Back gives 11, the same value as
        // choosing the second answer.
        cursor += 10;
        input_block(input);
    } else if (menu_back_key()) {
        menu_click();
        cursor = 11;
        input_block(input);
    }
}

int menu_answer_x()
{
    // Tested in this order; the last matching screen wins.
    int s = settings.scale;
    int x = 72 * s;
    if (screen_height() == 600)
        x = 155 * s;
    if (screen_width() == 320)
        x = 114 * s;
    if (screen_height() == 220)
        x = 82 * s;
    return x;
}

// The character a key press types, or 0: SDL 1.2 gives the unshifted symbol.
static char typed_char(int symbol, bool shift)
{
    if (symbol >= 'a' && symbol <= 'z')
        return (char)(shift ? symbol - 'a' + 'A' : symbol);
    // Shifted digits give 0, since the symbol they type is not known here; keypad digits type
    // whatever the modifiers.
    if (symbol >= '0' && symbol <= '9' && !shift)
        return (char)symbol;
    if (symbol >= SDLK_KP0 && symbol <= SDLK_KP9)
        return (char)('0' + symbol - SDLK_KP0);
    switch (symbol) {
    case SDLK_SPACE: return ' ';
    case SDLK_MINUS: return shift ? '_' : '-';
    case SDLK_KP_MINUS: return '-';
    case SDLK_PERIOD: return '.';
    }
    return 0;
}

static void add_text(menu_text &t, const std::string &more)
{
    // Characters past the limit or refused by allowed are dropped one by one, so the rest of a
    // paste still gets in.
    for (char c : more)
        if (t.text.size() < t.limit && t.allowed(c))
            t.text += c;
}

int menu_text_keys(menu_text &t)
{
    std::string pasted;
    if (host_paste_take(pasted))
        add_text(t, pasted);
    // Typing is no menu: every press counts, none waits out the repeat block
    // (the Shift of a capital would otherwise swallow its letter).
    input.block_length = 0;
    if (!input.key_event)
        return MENU_NONE;
    // The key is taken here: the folded codes (digits as directions) never act.
    int symbol = input.last_symbol;
    input.key_event = 0;
    keys_clear(input);
    bool shift = (input.last_mod & KMOD_SHIFT) != 0, ctrl = (input.last_mod & KMOD_CTRL) != 0;
    if ((ctrl && symbol == 'v') || (shift && symbol == SDLK_INSERT)) {
        host_paste_request();
        return MENU_NONE;
    }
    if (symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER || symbol == SDLK_ESCAPE) {
        menu_click();
        // After confirming or leaving, the repeat block is set to target_fps, so the held Enter or
        // Escape does not carry over.
        input.block_length = (int)pacer.target_fps;
        input_block(input);
        return symbol == SDLK_ESCAPE ? MENU_BACK : 0;
    }
    if (symbol == SDLK_BACKSPACE) {
        if (!t.text.empty())
            t.text.pop_back();
        return MENU_NONE;
    }
    // With Ctrl held nothing is typed, so shortcuts never enter letters.
    char c = ctrl ? 0 : typed_char(symbol, shift);
    if (c)
        add_text(t, std::string(1, c));
    return MENU_NONE;
}

void menu_text_draw(const menu_text &t, font &f, int y)
{
    std::string shown = t.text + "_";
    int room = screen_width() - 8 * settings.scale;
    // The underscore marks the typing position. Leading characters are dropped until the line
    // fits, so the end being typed stays visible.
    while (shown.size() > 1 && f.TextWidth(shown.c_str()) > room)
        shown.erase(0, 1);
    f.variant = 1;
    f.y = (float)y;
    f.Print(shown.c_str(), 1, 0, 0);
    f.variant = 0;
}

int menu_print_broken(font &f, const std::string &text, int y, int width)
{
    size_t at = 0;
    f.variant = 0;
    while (at < text.size()) {
        size_t n = 1;
        // Cuts by characters, not words. Each line takes the longest prefix that fits, and always
        // at least one character, so a glyph wider than width still advances. The result is the y
        // below the last line.
        while (at + n < text.size() && f.TextWidth(text.substr(at, n + 1).c_str()) <= width)
            n++;
        f.y = (float)y;
        f.Print(text.substr(at, n).c_str(), 1, 0, 0);
        y += f.row_height;
        at += n;
    }
    return y;
}
