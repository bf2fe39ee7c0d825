/*
 * Shows the main menu and the question before a new game. enter_intro brings back the menu tune,
 * fades the old picture to white and resets the phase. update_intro then fades the background in
 * and brings the menu in through a transition that already runs main_menu. From PHASE_5 on, it
 * redraws the background and calls main_menu each frame. menu_cursor is shared: 0 to 6 mark a row
 * and 10 to 16 a chosen entry; in the question, 0 and 1 mark YES and NO, and 10 and 11 the
 * answers.
 */
#include "screens/intro.h"

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/input.h"
#include "core/names.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "render/fade.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/transition.h"
#include "render/video.h"
#include "screens/level_select.h"
#include "screens/options.h"
#include "screens/pages.h"

// An entry's index plus 10 is its case in main_menu, so the order here fixes what each row does.
static const char *const menu_entries[7] = {
    "New game", "Continue", "Levels", "How to play", "Options", "Credits", "Exit"};
static const int MENU_EXIT = 6;

// The slash stands on the line of the two answers.
static const char *const question_lines[7] = {" ", "ARE YOU SURE???", " ", "/", " ", "Play restarts", "at level 1."};

void intro_music_on()
{
    // Coming back from the game brings the menu tune back; otherwise it plays on.
    if (music.music_file != "intro.mod") {
        music_stop();
        music_load(music, media_path, "intro.mod");
        music_play(music);
    }
}

void enter_intro()
{
    // However play was left, a level played aside is over: Continue is the run's.
    replay_leave();
    intro_music_on();
    phase_name = PHASE_1;
    screen_name = SCREEN_INTRO;
    menu_cursor = 0;

    // Whatever was shown turns white first.
    int s = settings.scale;
    screen_screen2(0);
    fader.set_colour(255, 255, 255);
    // Half of fps, rounded up: 60 gives 30, 25 gives 13.
    fader.duration = fps - fps / 2;
    fader.type = 4;
    fader.direction = 8;
    fader.distance_a = 50 * s;
    fader.distance_b = 250 * s;
    fader.start();
    input_reset(input);
}

void main_menu()
{
    int s = settings.scale;
    // Seven rows 27 apart stand inside the picture's panel on every layout.
    menu_list list = {menu_entries, 7, &verdana12, (screen_height() == 600 ? 80 : 40) * s, 20 * s, 27 * s};
    int chosen = menu_run(list, menu_cursor);
    if (chosen == MENU_BACK) {
        // Escape walks to "Exit" first, and leaves from there.
        chosen = menu_cursor == MENU_EXIT ? MENU_EXIT : MENU_NONE;
        menu_cursor = MENU_EXIT;
    }
    // Only a result of 0 or more moves the cursor to 10 and up, so the switch acts on the chosen
    // entry in this same frame.
    if (chosen >= 0)
        menu_cursor = chosen + 10;

    switch (menu_cursor) {
    case 10:
        // An unreadable cont.tll may hold a game: ask as for a saved one.
        if (settings.level > 1 || save_locked.cont) {
            phase_name = PHASE_ASK_NEW_GAME_IN;
        } else {
            settings.level = 1;
            level_start();
        }
        break;
    // Continue plays whatever level settings.level holds.
    case 11: level_start(); break;
    case 12: enter_level_select(); break;
    case 13: enter_howtoplay(); break;
    case 14: enter_options(); break;
    case 15: enter_credits(); break;
    case 16: running = false; break;
    default:
        // Rows 0 to 6 keep the cursor; a value above 16 goes back to "New game".
        if (menu_cursor > 10)
            menu_cursor = 0;
        break;
    }
}

void confirm_new_game()
{
    int s = settings.scale;

    menu_answer_keys(menu_cursor);

    verdana12.variant = 0;
    for (int k = 0; k < 7; k++) {
        verdana12.y = (float)(30 * s + k * 22 * s);
        verdana12.Print(question_lines[k], 1, 0, 0);
    }

    int yes_x = menu_answer_x();

    verdana12.x = (float)yes_x;
    verdana12.y = (float)(96 * s);
    verdana12.variant = menu_cursor == 0 ? 1 : 0;
    verdana12.Print("YES", 0, 0, 0);
    if (verdana12.IsInside(input.click_x, input.click_y)) {
        menu_click();
        // Setting 10 lets the check at the end start level 1 in this same frame.
        menu_cursor = 10;
    }

    verdana12.x = (float)(yes_x + 64 * s);
    verdana12.y = (float)(96 * s);
    verdana12.variant = menu_cursor == 1 ? 1 : 0;
    verdana12.Print("NO", 0, 0, 0);
    verdana12.variant = 0;
    if (verdana12.IsInside(input.click_x, input.click_y)) {
        menu_click();
        menu_cursor = 11;
        enter_intro();
        // Returns at once, so the checks below don't act on 11 a second time.
        return;
    }

    if (menu_cursor == 10) {
        settings.level = 1;
        level_start();
    } else if (menu_cursor == 11) {
        enter_intro();
    }
}

void update_intro()
{
    fader.maluj();
    // Only the first phase is skipped to; the question still comes in through its transition.
    if (reduced_motion() && phase_name == PHASE_1)
        phase_name = PHASE_5;

    if (phase_name == PHASE_1) {
        if (fader.done) {
            phase_name = PHASE_2;
            transition_spec t([] { background.Blit(); }, 2, fps - fps / 2);
            t.direction = 8;
            t.distance_a = 50;
            t.distance_b = 50;
            start_transition(t);
        }
    } else if (phase_name == PHASE_2) {
        if (fader.done)
            phase_name = PHASE_3;
    } else if (phase_name == PHASE_3) {
        phase_name = PHASE_4;
        // A key already pressed may choose an entry while the menu is captured.
        transition_spec t(main_menu, 9, fps / 3);
        t.direction = 1;
        t.distance_a = 50;
        // False once a choice made by main_menu during the transition has changed the screen or
        // phase or stopped the game.
        t.still_here = [] { return screen_name == SCREEN_INTRO && phase_name == PHASE_4 && running; };
        start_transition(t);
    } else if (phase_name == PHASE_4) {
        if (fader.done)
            phase_name = PHASE_5;
    } else if (phase_name == PHASE_5) {
        background.Blit();
        main_menu();
    } else if (phase_name == PHASE_ASK_NEW_GAME_IN) {
        // Without this reset, the 10 left by "New game" would read as a YES on the first frame.
        menu_cursor = 0;
        phase_name = PHASE_ASK_NEW_GAME;
        transition_spec t(
            [] {
                background.Blit();
                confirm_new_game();
            },
            9, fps / 3);
        t.direction = 1;
        t.distance_a = 50;
        t.still_here = [] { return screen_name == SCREEN_INTRO && phase_name == PHASE_ASK_NEW_GAME; };
        start_transition(t);
    } else if (phase_name == PHASE_ASK_NEW_GAME) {
        background.Blit();
        confirm_new_game();
    }

    screen_flip();
}
