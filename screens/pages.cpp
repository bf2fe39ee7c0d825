/*
 * Shows the three how-to-play pages and the credits, and holds page_arrives, the phase sequence
 * other screens also use to bring a page in. Each enter function resets the phase and starts a
 * fade of the bare background; the update functions step the fader, run their phase and flip the
 * screen. In update_howtoplay, page 1 comes in through a transition and pages 2 and 3 through
 * reveal_page. Each shown page waits for one key or tap before the next, and Escape returns to the
 * intro from any shown page. page_arrives returns true only once its page is fully in; the caller
 * then draws it and reads input.
 */
#include "screens/pages.h"

#include "assets/catalogue.h"
#include "core/input.h"
#include "core/names.h"
#include "core/settings.h"
#include "core/state.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/transition.h"
#include "render/video.h"
#include "screens/intro.h"

// Two spaces in a row end a line.
static const char *const rules_text =
    "Your aim is to clear all the cells. You begin each level on the cell \"start\" and "
    "finish on the cell \"goal\". You can enter the field \"goal\" only after destroying all "
    "cells on the board. The number you can see on some cells shows how many times you must "
    "visit it to destroy the cell. (eg. leaving the cell with the number \"4\" makes it turn "
    "into \"3\"). On some cells you can see the arrows.  ";

// Page 2's text; with no two spaces in a row, it wraps as one paragraph.
static const char *const special_cells_text =
    "When you are in the \"arrow cell\" you can move only in the direction the arrow shows. "
    "When you leave that cell it will be destroyed. The last type of cells are teleports, "
    "which are in pairs - one of it will immediately send you to the second teleport cell "
    "(they work only once).";

// The key help of each kind of device; other kinds get only the prompt.
static const char *key_help(int device_kind)
{
    switch (device_kind) {
    case 4:
        // By the two-space rule, each group between double spaces takes a line of its own.
        return "Keys:  ----------------     Arrows - move  Esc, P - pause  R - restart, Q - save&quit  U - undo, "
               "Y - redo  H - hint, ` - minimize  Pad: A - choose, B - undo  X - hint, Y - redo  Start - pause  "
               "Change keys: Options";
    case 2:
        return "Keys:  ----------------     1 - restart  3 - save&quit  7 - minimize game  "
               "9 - sound off  0 - undo move";
    case 1:
        return "Keys:  ----------------     Hard1 - restart  Hard2 - minimize game  "
               "Hard3 - save&quit  Hard4 - sound off";
    }
    return nullptr;
}

static const char *const credit_lines[8] = {
    "CREDITS:",
    "programming, gfx,",
    "msx, sfx,",
    "level design",
    "BY",
    "the Trellune team",
    " ",
    "made with SDL 1.2",
};

static bool tall_screen() { return screen_height() == 600; }

void howtoplay_page(int n)
{
    int s = settings.scale;
    verdana7.variant = 0;
    verdana7.y = (float)((tall_screen() ? 40 : 4) * s);
    if (n == 1 || n == 2) {
        // Margins run from 80*s to 310*s on the 600-high screen, and from 30*s to 180*s otherwise.
        int left = (tall_screen() ? 80 : 30) * s, right = (tall_screen() ? 310 : 180) * s;
        verdana7.PrintWrapped(n == 1 ? rules_text : special_cells_text, 12 * s, 3, left, right);
    } else if (const char *help = key_help(settings.device_kind)) {
        verdana7.x = (float)((tall_screen() ? 80 : 30) * s);
        verdana7.PrintWrapped(help, 12 * s, 0, 0, 0);
    }

    // The prompt is printed on every page, help or not.
    verdana7.y = (float)(180 * s);
    verdana7.Print("Click on the screen or press any", 1, 0, 0);
    verdana7.y = (float)(192 * s);
    verdana7.Print("button key to continue", 1, 0, 0);
}

void credits_text()
{
    int s = settings.scale;
    verdana12.variant = 0;
    for (int i = 0; i < 8; i++) {
        verdana12.x = (float)((tall_screen() ? 80 : 36) * s);
        // Rows 22*s apart from 20*s put the eighth at 174*s.
        verdana12.y = (float)(20 * s + i * 22 * s);
        verdana12.Print(credit_lines[i], 0, 0, 0);
    }
}

void enter_howtoplay() { enter_page(SCREEN_HOWTOPLAY); }

void enter_page(const char *name)
{
    phase_name = PHASE_1;
    screen_name = name;
    transition_spec t([] { background.Blit(); }, 1, fps / 2);
    t.direction = 1;
    t.fresh_input = true;
    start_transition(t);
}

// One key or tap turns exactly one page: what was pressed is forgotten.
static bool page_left()
{
    if (!any_key_or_tap(input))
        return false;
    // Forgetting keys and pen and blocking input keeps a held key or pen from turning the next
    // page too.
    keys_clear(input);
    pen_clear(input);
    input_block(input);
    menu_click();
    return true;
}

// The next page comes in over the bare background, as the first one did.
static void reveal_page(int n)
{
    background.Blit();
    screen_screen2(0);
    howtoplay_page(n);
    screen_screen2(1);
    screen2_screen(0);
    // No fader setting changes here, so the fade reuses the last one set.
    fader.start();
}

void update_howtoplay()
{
    fader.maluj();
    // Reduced motion skips each fade and reveal: a key on page 1 sets PHASE_5, which on the next
    // frame becomes PHASE_7, and page 2 shows with no reveal.
    if (reduced_motion()) {
        if (phase_name == PHASE_1)
            phase_name = PHASE_4;
        if (phase_name == PHASE_5)
            phase_name = PHASE_7;
        if (phase_name == PHASE_8)
            phase_name = PHASE_10;
    }

    if (phase_name == PHASE_1) {
        if (fader.done)
            phase_name = PHASE_2;
    } else if (phase_name == PHASE_3) {
        if (fader.done)
            phase_name = PHASE_4;
    } else if (phase_name == PHASE_6) {
        if (fader.done)
            phase_name = PHASE_7;
    } else if (phase_name == PHASE_9) {
        if (fader.done)
            phase_name = PHASE_10;
    } else if (phase_name == PHASE_2) {
        phase_name = PHASE_3;
        transition_spec t([] { howtoplay_page(1); }, 9, fps / 2);
        t.direction = 2;
        t.distance_a = 20;
        start_transition(t);
    } else if (phase_name == PHASE_4 || phase_name == PHASE_7 || phase_name == PHASE_10) {
        int page = phase_name == PHASE_4 ? 1 : phase_name == PHASE_7 ? 2 : 3;
        background.Blit();
        howtoplay_page(page);
        // Checked before page_left, so Escape leaves rather than turning the page.
        if (menu_back_key()) {
            // Escape leaves the pages at once, wherever the reader is.
            menu_click();
            enter_intro();
        } else if (page_left()) {
            if (page == 1)
                phase_name = PHASE_5;
            else if (page == 2)
                phase_name = PHASE_8;
            else
                enter_intro();
        }
    } else if (phase_name == PHASE_5) {
        reveal_page(2);
        // PHASE_6 waits for the fade that reveal_page started.
        phase_name = PHASE_6;
    } else if (phase_name == PHASE_8) {
        reveal_page(3);
        phase_name = PHASE_9;
    }

    screen_flip();
}

void enter_credits()
{
    phase_name = PHASE_1;
    screen_name = SCREEN_CREDITS;
    transition_spec t([] { background.Blit(); }, 1, fps / 3);
    t.fresh_input = true;
    start_transition(t);
}

bool page_arrives(void (*draw)(), int duration, int direction)
{
    fader.maluj();
    // With reduced motion, the page counts as arrived on this same call, and the caller draws it
    // at once.
    if (reduced_motion() && phase_name == PHASE_1)
        phase_name = PHASE_4;

    if (phase_name == PHASE_1) {
        if (fader.done)
            phase_name = PHASE_2;
    } else if (phase_name == PHASE_2) {
        phase_name = PHASE_3;
        // Drawing the page may already have left it (the options read their keys).
        transition_spec t(draw, 9, duration);
        t.direction = direction;
        t.distance_a = 20;
        // The screen is captured when the transition starts, so the check fails once draw has
        // moved to another screen.
        t.still_here = [page = screen_name] { return screen_name == page; };
        start_transition(t);
    } else if (phase_name == PHASE_3) {
        if (fader.done)
            phase_name = PHASE_4;
    } else if (phase_name == PHASE_4) {
        // Every later call returns true, and from then on the caller draws the page itself.
        return true;
    }
    return false;
}

void update_credits()
{
    if (page_arrives(credits_text, fps / 3, 4)) {
        background.Blit();
        credits_text();
        // A key pressed while the credits came in counts too; enter_intro clears it.
        if (any_key_or_tap(input)) {
            menu_click();
            enter_intro();
        }
    }
    screen_flip();
}
