// Escape on every screen, and the pause over play.
#include "core/screen_table.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "game/levels.h"
#include "game/rules.h"
#include "menu_screens.h"
#include "render/menu.h"
#include "screens/intro.h"
#include "screens/options.h"
#include "screens/pages.h"
#include "screens/pause.h"

namespace {

// Level 1 as a row to glide along: start, three ones, far from the goal.
void start_play()
{
    for (auto &column : level_store[0])
        for (int &cell : column)
            cell = 0;
    for (int x = 0; x < 4; x++)
        level_store[0][x][0] = x == 0 ? 14 : 1;
    level_store[0][0][9] = 15;
    settings.level = 1;
    level_start();
    for (int i = 0; i < 200 && phase_name != "faza6"; i++)
        frame();
    ASSERT_EQ(phase_name, "faza6");
}

class Escape : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game();
        fresh_state();
        settings.fade_effects = 1;
        screen_register("pause", enter_pause, update_pause);
    }
    void TearDown() override { remove((media_path + "opt.tll").c_str()); }
};

// Escape goes back the way each screen's own way out goes.
TEST_F(Escape, BacksOutOfEveryScreen)
{
    struct {
        const char *name;
        void (*open)();
        const char *screen, *phase;
    } cases[] = {
        {"options", [] { enter_options(); }, "intro", nullptr},
        {"how to play", [] { enter_howtoplay(); }, "intro", nullptr},
        {"credits", [] { enter_credits(); }, "intro", nullptr},
        {"new-game question",
            [] {
                enter_intro();
                frame();
                phase_name = "areyou_faza1";
            },
            "intro", "faza5"},
        {"play", start_play, "pause", nullptr},
        {"restart question",
            [] {
                start_play();
                phase_name = "pytanie_are_you_sure_restart";
            },
            "gra", "faza6"},
        {"pause",
            [] {
                start_play();
                enter_pause();
            },
            "gra", "faza6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh_state();
        settings.fade_effects = 1;
        c.open();
        for (int i = 0; i < 5; i++)
            frame();
        press(SDLK_ESCAPE);
        for (int i = 0; i < 3; i++)
            frame();
        EXPECT_EQ(screen_name, c.screen);
        if (c.phase) {
            EXPECT_EQ(phase_name, c.phase);
        }
        EXPECT_TRUE(running);
    }
}

// On the main menu Escape walks to "Exit" first; a second Escape leaves.
TEST_F(Escape, OnTheMainMenuGoesToExitThenLeaves)
{
    enter_intro();
    frame();
    press(SDLK_ESCAPE);
    EXPECT_EQ(menu_cursor, 6);  // the seventh entry
    EXPECT_TRUE(running);
    for (int i = 0; i < 25; i++)
        frame();
    press(SDLK_ESCAPE);
    EXPECT_FALSE(running);
}

// The backquote minimises; on a keyboard it never chooses a menu entry.
TEST_F(Escape, BackquoteNeverChoosesOnAKeyboard)
{
    for (int kind : {4, 1}) {
        SCOPED_TRACE(kind);
        fresh_state();
        settings.fade_effects = 1;
        settings.device_kind = kind;
        enter_intro();
        frame();
        press(SDLK_BACKQUOTE);
        EXPECT_EQ(phase_name == "faza5" && screen_name == "intro", kind == 4);
    }
    settings.device_kind = 4;
}

// P pauses and resumes; the board waits, a glide included, and the music is
// lowered while the pause lasts.
TEST_F(Escape, PauseFreezesPlayAndLowersTheMusic)
{
    start_play();
    float x = token.x, y = token.y;
    for (int key : {SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP})
        if (move_dir == DIR_NONE)
            press(key);
    ASSERT_NE(move_dir, DIR_NONE);
    press(SDLK_p);
    ASSERT_EQ(screen_name, "pause");
    float during = token.x;
    for (int i = 0; i < 20; i++)
        frame();
    EXPECT_EQ(token.x, during);
    EXPECT_LT(music_volume, settings.music_vol * 16);
    press(SDLK_p);
    EXPECT_EQ(screen_name, "gra");
    EXPECT_EQ(music_volume, settings.music_vol * 16);
    for (int i = 0; i < 20; i++)
        frame();
    EXPECT_EQ(move_dir, DIR_NONE);
    EXPECT_TRUE(token.x != x || token.y != y);
}

// The pause's entries: Options comes back to the pause, Save&Quit to the menu.
TEST_F(Escape, PauseEntriesLeadWhereTheySay)
{
    start_play();
    press(SDLK_ESCAPE);
    ASSERT_EQ(screen_name, "pause");
    press(SDLK_DOWN);
    for (int i = 0; i < 25; i++)
        frame();
    press(SDLK_RETURN);
    ASSERT_EQ(screen_name, "options");
    for (int i = 0; i < 25; i++)
        frame();
    press(SDLK_ESCAPE);
    EXPECT_EQ(screen_name, "pause");
    for (int i = 0; i < 25; i++)
        frame();
    press(SDLK_DOWN);
    for (int i = 0; i < 25; i++)
        frame();
    press(SDLK_DOWN);
    for (int i = 0; i < 25; i++)
        frame();
    press(SDLK_RETURN);
    EXPECT_EQ(screen_name, "intro");
}

// The pad in play: Start pauses and resumes, B undoes, and B in the pause
// is back (resume) as Escape is.
TEST_F(Escape, PadStartPausesAndBUndoes)
{
    start_play();
    press(SDLK_RIGHT);
    for (int i = 0; i < 10; i++)
        frame();
    ASSERT_EQ(undo_count, 1);
    press_pad(7);
    ASSERT_EQ(screen_name, "pause");
    press_pad(7);
    ASSERT_EQ(screen_name, "gra");
    press_pad(1);
    EXPECT_EQ(undo_count, 0);
    press_pad(9);  // the browser's Start
    ASSERT_EQ(screen_name, "pause");
    press_pad(1);
    EXPECT_EQ(screen_name, "gra");
}

}  // namespace
