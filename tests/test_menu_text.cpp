// The typed line of the menus (level names, level codes): each press with the
// modifiers it was made with, the allowed characters only, up to the limit.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <vector>

#include "core/input.h"
#include "core/pacer.h"
#include "core/state.h"
#include "render/menu.h"

namespace {

struct stroke {
    int symbol, mod;
};

// Sets each stroke into the shared input state, calls menu_text_keys, and returns what the last
// stroke gave; a stroke that does not end the typing is fed a second time to check it is spent.
int type(menu_text &t, const std::vector<stroke> &strokes)
{
    int got = MENU_NONE;
    for (const stroke &s : strokes) {
        // key_event is raised anew for every stroke, because a handled press clears it.
        input.key_event = 1;
        input.last_symbol = s.symbol;
        input.last_mod = s.mod;
        got = menu_text_keys(t);
        // No press is counted twice: the key is spent (Return and Escape end the typing).
        if (got == MENU_NONE) {
            EXPECT_EQ(menu_text_keys(t), MENU_NONE);
        }
    }
    return got;
}

// The characters a level code allows: ASCII letters, digits, '-' and '_'.
bool code_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
// Any printable ASCII character, from space to '~'.
bool any_char(char c) { return c >= ' ' && c < 127; }

TEST(MenuText, TypesWhatTheKeysAndShiftGive)
{
    // Each case starts from empty text with its own filter and limit, types its strokes, and
    // expects text to be the result.
    struct typing_case {
        const char *what;
        bool (*allowed)(char);
        size_t limit;
        std::vector<stroke> strokes;
        const char *text;
    } cases[] = {
        {"capitals with Shift", code_char, 40, {{'a', 0}, {'b', KMOD_LSHIFT}, {'c', KMOD_RSHIFT}}, "aBC"},
        {"digits, keypad, minus and underscore", code_char, 40,
            {{'7', 0}, {SDLK_KP3, 0}, {SDLK_MINUS, 0}, {SDLK_MINUS, KMOD_LSHIFT}}, "73-_"},
        {"a code takes no blanks or dots", code_char, 40, {{'x', 0}, {SDLK_SPACE, 0}, {SDLK_PERIOD, 0}, {'y', 0}},
            "xy"},
        {"a name does", any_char, 40, {{'x', 0}, {SDLK_SPACE, 0}, {SDLK_PERIOD, 0}}, "x ."},
        {"Backspace takes the last back", any_char, 40, {{'a', 0}, {'b', 0}, {SDLK_BACKSPACE, 0}}, "a"},
        {"up to the limit", any_char, 3, {{'a', 0}, {'b', 0}, {'c', 0}, {'d', 0}}, "abc"},
        {"Ctrl with a letter types nothing", any_char, 40, {{'a', 0}, {'z', KMOD_LCTRL}}, "a"},
        {"the folded keys of a keypad device do not act", any_char, 40, {{SDLK_UP, 0}, {'4', 0}}, "4"},
    };
    for (const typing_case &c : cases) {
        SCOPED_TRACE(c.what);
        menu_text t = {"", c.limit, c.allowed};
        // None of these strokes is Return or Escape, so the typing never ends and the last result
        // is MENU_NONE.
        EXPECT_EQ(type(t, c.strokes), MENU_NONE);
        EXPECT_EQ(t.text, c.text);
    }
}

TEST(MenuText, EveryPressCountsWhileTypingAndTheBlockComesBackAfter)
{
    // Sets the pacer's frame before the block length is compared with pacer.target_fps below.
    pacer_set_frame(50);
    menu_text t = {"ab", 10, any_char};
    type(t, {{'c', 0}});
    EXPECT_EQ(input.block_length, 0) << "a Shift's press must not swallow its letter";
    // Return ends the typing with 0 and keeps the text as typed.
    EXPECT_EQ(type(t, {{SDLK_RETURN, 0}}), 0);
    EXPECT_EQ(t.text, "abc");
    // Once typing ends, the input block is back, as long as pacer.target_fps.
    EXPECT_EQ(input.block_length, (int)pacer.target_fps);
    EXPECT_EQ(type(t, {{SDLK_ESCAPE, 0}}), MENU_BACK);
}

}  // namespace
