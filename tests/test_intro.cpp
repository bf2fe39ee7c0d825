// The intro screen: its opening, the main menu and the new-game question.
#include "menu_screens.h"
#include "render/menu.h"
#include "screens/intro.h"

namespace {

// The index of each entry is the menu_cursor value that selects it, from 0 for "New game" to 6 for
// "Exit"; entry_middle and the tap cases rely on this order.
const char *const entries[7] = {"New game", "Continue", "Levels", "How to play", "Options", "Credits", "Exit"};

// Left edge of the entry texts is 80 pixels on a 600-high screen and 40 on any other, times the
// scale, so a 640-high screen at scale 2 puts them at x 80.
int menu_x() { return (screen_height() == 600 ? 80 : 40) * settings.scale; }
// Entry i's top is 20 pixels plus 27 per entry, scaled, so at scale 1 "Levels" (i = 2) starts at y
// 74; the point middle_of gives for its text there is where the tap cases press.
point entry_middle(int i)
{
    int s = settings.scale;
    return middle_of(verdana12, entries[i], menu_x(), 20 * s + i * 27 * s);
}

// Clicks can only be checked where a sound device exists; elsewhere the check is passed over
// instead of failing.
void expect_click(bool expected)
{
    if (sound_available()) {
        EXPECT_EQ(clicked(), expected);
    }
}

class Intro : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game();
        fresh_state();
    }
    // The live menu, reached at once with transitions off.
    void live_menu(int level = 1)
    {
        // With fade_effects at 1 the opening steps are not played, so the single frame below is
        // enough to reach faza5, as the opening test's second case also expects.
        settings.fade_effects = 1;
        settings.level = level;
        enter_intro();
        frame();
        ASSERT_EQ(phase_name, "faza5");
        silence();
    }
};

TEST_F(Intro, OpeningPlaysItsStepsOrShowsTheMenuAtOnce)
{
    struct {
        int fade_effects;
        std::vector<std::string> phases;
        int frames_to_menu;
    } cases[] = {
        // white-out 11 frames, picture 11, then the entries revealed by blinds in 7
        {0, {"faza1", "faza2", "faza3", "faza4", "faza5"}, 30},
        {1, {"faza5"}, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.fade_effects);
        // SetUp runs once per test, so each case resets the state itself.
        fresh_state();
        settings.fade_effects = c.fade_effects;
        enter_intro();
        EXPECT_EQ(screen_name, "intro");
        EXPECT_EQ(menu_cursor, 0);
        std::vector<std::string> seen;
        int n = 0;
        // The cap of 100 frames ends the loop if faza5 never comes, so a stuck opening fails the
        // counts below instead of hanging.
        while (phase_name != "faza5" && n < 100) {
            frame();
            n++;
            // A phase is recorded only when it differs from the last one, so seen lists each phase
            // once, in the order the frames reached them.
            if (seen.empty() || seen.back() != phase_name)
                seen.push_back(phase_name);
        }
        EXPECT_EQ(seen, c.phases);
        EXPECT_EQ(n, c.frames_to_menu);

        // The first live frame shows every entry over the picture; nothing left of them.
        frame();
        int s = settings.scale;
        for (int i = 0; i < 6; i++)
            EXPECT_GT(
                ink(background, menu_x(), 20 * s + i * 27 * s, verdana12.TextWidth(entries[i]), verdana12.row_height),
                0)
                << entries[i];
        EXPECT_EQ(ink(background, 0, 0, menu_x(), screen_height()), 0);
    }
}

TEST_F(Intro, CursorStopsAtTheEndsWithoutAClick)
{
    live_menu();
    // Up on the first entry leaves the cursor at 0 without a click, as Down on the last entry does
    // below.
    press(SDLK_UP);
    EXPECT_EQ(menu_cursor, 0);
    expect_click(false);
    for (int i = 1; i <= 6; i++) {
        press(SDLK_DOWN);
        EXPECT_EQ(menu_cursor, i);
        expect_click(true);
    }
    press(SDLK_DOWN);
    EXPECT_EQ(menu_cursor, 6);
    expect_click(false);
    // Left and Right have no use on the main menu: cursor and screen stay as they were.
    press(SDLK_LEFT);
    press(SDLK_RIGHT);
    EXPECT_EQ(menu_cursor, 6);
    EXPECT_EQ(screen_name, "intro");
}

TEST_F(Intro, HeldKeyRepeatsOnlyWhenTheBlockRunsOut)
{
    live_menu();
    // Held, not pressed and released: the first frame moves once, the next 19 leave the cursor,
    // and the 20th after the first moves it again.
    push_key(SDLK_DOWN, true);
    frame();
    EXPECT_EQ(menu_cursor, 1);
    frames(19);
    EXPECT_EQ(menu_cursor, 1);
    frame();
    EXPECT_EQ(menu_cursor, 2);
    push_key(SDLK_DOWN, false);
    frame();
}

TEST_F(Intro, EntryChosenByKeyOrTapActsInItsFrame)
{
    struct {
        int entry, level;
        const char *screen, *phase;
        bool running;
        int level_after;
        // Defaults to false, so only the case that sets it marks cont.tll as unreadable.
        bool cont_unreadable = false;
    } cases[] = {
        {0, 1, "gra", "faza1", true, 1},                 // nothing saved: straight in
        {0, 5, "intro", "areyou_faza1", true, 5},        // a saved game: ask first
        {0, 1, "intro", "areyou_faza1", true, 1, true},  // cont.tll unreadable: a game may be saved
        {1, 7, "gra", "faza1", true, 7},                 // continue the saved level
        {1, 1, "gra", "faza1", true, 1},
        {2, 4, "levels", "faza1", true, 4},  // the run's level stays
        {3, 1, "howtoplay", "faza1", true, 1},
        {4, 1, "options", "faza1", true, 1},
        {5, 1, "credits", "faza1", true, 1},
        {6, 1, "intro", "faza5", false, 1},
    };
    // Each case runs by keyboard and by a tap on the entry's middle, and both must give the same
    // result.
    for (bool by_tap : {false, true})
        for (auto &c : cases) {
            SCOPED_TRACE(std::string(entries[c.entry]) + (by_tap ? " by tap" : " by key") + ", level " +
                std::to_string(c.level));
            fresh_state();
            save_locked.cont = c.cont_unreadable;
            live_menu(c.level);
            if (by_tap) {
                point p = entry_middle(c.entry);
                push_pen(p.x, p.y, true);
            } else {
                // The cursor walks down to the entry first; the choice itself happens in the one
                // frame that follows Return being held.
                for (int i = 0; i < c.entry; i++)
                    press(SDLK_DOWN);
                silence();
                push_key(SDLK_RETURN, true);
            }
            frame();
            EXPECT_EQ(screen_name, c.screen);
            EXPECT_EQ(phase_name, c.phase);
            EXPECT_EQ(running, c.running);
            EXPECT_EQ(settings.level, c.level_after);
            if (sound_available()) {
                EXPECT_GT(speaker.playingSounds(), 0);
            }
            // Key, pen and the unreadable flag are put back by hand so the next case starts with
            // nothing held and cont.tll readable.
            push_key(SDLK_RETURN, false);
            push_pen(0, 0, false);
            silence();
            save_locked.cont = false;
        }
}

TEST_F(Intro, NewGameQuestionWrapsAndAnswers)
{
    int s = settings.scale;
    // YES sits at 155 on a 600-high screen and 72 elsewhere, times the scale, with NO 64 further
    // right; at scale 1 on a 320-high screen that is x 72 and 136, both at y 96.
    int yes_x = screen_height() == 600 ? 155 * s : 72 * s;
    point yes = middle_of(verdana12, "YES", yes_x, 96 * s);
    point no = middle_of(verdana12, "NO", yes_x + 64 * s, 96 * s);

    // Level 9 counts as a saved game, so New game asks first, as in the level-5 case of the table
    // above.
    live_menu(9);
    press(SDLK_RETURN);
    ASSERT_EQ(phase_name, "areyou_faza2");
    EXPECT_EQ(menu_cursor, 0);
    // The answers are drawn over the picture, "YES" lit.
    EXPECT_GT(ink(background, yes_x, 96 * s, verdana12.TextWidth("YES"), verdana12.row_height), 0);

    struct {
        int key, cursor;
    } moves[] = {{SDLK_LEFT, 1}, {SDLK_RIGHT, 0}, {SDLK_RIGHT, 1}, {SDLK_RIGHT, 0}, {SDLK_UP, 0}};
    for (auto &m : moves) {
        press(m.key);
        EXPECT_EQ(menu_cursor, m.cursor) << m.key;
        expect_click(m.key != SDLK_UP);
    }

    struct {
        bool by_tap, yes;
        const char *screen;
        int level;
    } answers[] = {
        {false, false, "intro", 9},
        {false, true, "gra", 1},
        {true, false, "intro", 9},
        {true, true, "gra", 1},
    };
    for (auto &a : answers) {
        SCOPED_TRACE(std::string(a.yes ? "YES" : "NO") + (a.by_tap ? " by tap" : " by key"));
        fresh_state();
        live_menu(9);
        press(SDLK_RETURN);
        ASSERT_EQ(phase_name, "areyou_faza2");
        if (a.by_tap) {
            point p = a.yes ? yes : no;
            push_pen(p.x, p.y, true);
        } else {
            // The cursor starts on YES, so one Right reaches NO.
            if (!a.yes)
                press(SDLK_RIGHT);
            push_key(SDLK_RETURN, true);
        }
        frame();
        EXPECT_EQ(screen_name, a.screen);
        EXPECT_EQ(phase_name, "faza1");
        EXPECT_EQ(settings.level, a.level);
        push_key(SDLK_RETURN, false);
        push_pen(0, 0, false);
    }
}

TEST_F(Intro, TuneRestartsOnlyWhenAnotherWasLoaded)
{
    if (!sound_available())
        GTEST_SKIP() << "no sound device";
    // Back from the game: the game tune gives way to the intro tune.
    music_stop();
    // With the game tune loaded, entering the intro must load intro.mod and start it.
    music.music_file = "tl_gra.mod";
    enter_intro();
    EXPECT_EQ(music.music_file, "intro.mod");
    EXPECT_TRUE(speaker.playingMusic());

    // Back from a menu screen: the intro tune is left alone (here: left stopped).
    music_stop();
    enter_intro();
    EXPECT_EQ(music.music_file, "intro.mod");
    EXPECT_FALSE(speaker.playingMusic());
    music_play(music);
}

// Both YES/NO questions place "YES" by one rule: the last matching screen wins,
// so a 320 x 220 screen takes the 220-high place.
TEST(Answers, StandAtTheirLayoutsPlace)
{
    // Size and scale are saved here and restored at the end; with no screen open, 240 x 320 is
    // assumed.
    int w0 = screen ? screen_width() : 240, h0 = screen ? screen_height() : 320, s0 = settings.scale;
    // The portrait place is 72 times the scale (144 at scale 2) and the 600-high place 155 times
    // it (310 at scale 2), the same rule the question test uses.
    struct {
        int w, h, scale, x;
    } cases[] = {
        {240, 320, 1, 72},
        {480, 640, 2, 144},
        {800, 600, 2, 310},
        {320, 240, 1, 114},
        {320, 220, 1, 82},
        {176, 220, 1, 82},
    };
    for (auto &c : cases) {
        open_test_video(c.w, c.h);
        settings.scale = c.scale;
        EXPECT_EQ(menu_answer_x(), c.x) << c.w << "x" << c.h;
    }
    open_test_video(w0, h0);
    settings.scale = s0;
}

}  // namespace
