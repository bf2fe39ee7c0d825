// The menu screens and the way into play, run by the main loop: the transition
// and the sound of every screen change, the exact picture of each live screen,
// and the loop's own rules for a window that is not fully active.
#include "game/game_screen.h"
#include "game/levels.h"
#include "menu_screens.h"
#include "screens/end_screens.h"
#include "screens/intro.h"
#include "screens/options.h"
#include "screens/pages.h"

namespace {

// This chooses between the two layouts the draw helpers below rebuild. A screen 600 high takes the
// larger positions and widths, and any other height takes the smaller ones.
bool tall() { return screen_height() == 600; }

class Screens : public ::testing::Test {
protected:
    // Each test starts from an opened game with fresh state, as the cases inside each test also
    // do.
    void SetUp() override
    {
        open_game();
        fresh_state();
        music.music_file = "intro.mod";  // what start-up left playing
    }
    void TearDown() override
    {
        // A test below swaps app_state for fake_app_state. Without this reset, later tests would
        // read that test's made-up window state instead of the real one.
        app_state = SDL_GetAppState;
        // reach_key_page sets device kinds 2, 1 and 3. Putting back 4, the default config_load
        // gives, keeps that choice from leaking into later tests.
        settings.device_kind = 4;
    }
};

// Every change of screen or phase that starts a transition, with the fields
// the step names, and the sounds it plays. The intro's white-out closes the
// cases that return to the intro.
TEST_F(Screens, EachChangeStartsItsTransitionAndPlaysItsSound)
{
    // Transition fields that are positions grow with the scale. At scale 2, for example, the
    // white-out's a and b are 100 and 500. Fields without a position stay as they are.
    int s = settings.scale;
    const std::string white_out = format("type 4 duration 10 direction 8 a %d b %d colour ffffff", 50 * s, 250 * s);
    const std::string level_number =
        format("type 6 duration 20 direction 5 a %d b %d zoom_x0 0 zoom_y0 1 zoom_alpha 1", 120 * s, 120 * s);
    // run drives the screens. transitions and sounds are the full lists, in order, that this case
    // must start and play.
    struct {
        const char *name;
        std::function<void()> run;
        std::vector<std::string> transitions, sounds;
    } cases[] = {
        {"intro opening",
            [] {
                enter_intro();
                // An ASSERT inside a lambda returns only from the lambda. The transition and sound
                // checks after c.run() still run for the case.
                ASSERT_TRUE(reach("faza5"));
            },
            {white_out, "type 2 duration 10 direction 8 a 50 b 50", "type 9 duration 6 direction 1 a 50"}, {}},
        {"new-game question",
            [] {
                settings.level = 9;
                enter_intro();
                ASSERT_TRUE(reach("faza5"));
                // Clearing fade_log drops the intro's own transitions, so only the one the
                // question starts is expected.
                fade_log->clear();
                press(SDLK_RETURN);
                ASSERT_EQ(phase_name, "areyou_faza2");
            },
            {"type 9 duration 6 direction 1 a 50"}, {"play 0 1"}},
        {"options",
            [] {
                enter_options();
                ASSERT_TRUE(reach("faza4"));
            },
            {"type 8 duration 20 direction 1", "type 9 duration 10 direction 2 a 20"}, {}},
        {"how to play, three pages",
            [] {
                enter_howtoplay();
                // Each space turns to the next page and plays one sound. The space on the last
                // page leads back to the intro, which adds the white-out.
                for (const char *page : {"faza4", "faza7", "faza10"}) {
                    ASSERT_TRUE(reach(page));
                    press(SDLK_SPACE);
                }
                ASSERT_EQ(screen_name, "intro");
            },
            {"type 1 duration 10 direction 1", "type 9 duration 10 direction 2 a 20",
                "type 9 duration 10 direction 2 a 20", "type 9 duration 10 direction 2 a 20", white_out},
            {"play 0 1", "play 0 1", "play 0 1"}},
        {"credits",
            [] {
                enter_credits();
                ASSERT_TRUE(reach("faza4"));
                press(SDLK_SPACE);
                ASSERT_EQ(screen_name, "intro");
            },
            {"type 1 duration 6", "type 9 duration 6 direction 4 a 20", white_out}, {"play 0 1"}},
        {"bad level, then the level again",
            [] {
                // With a saved level of 7, leaving the bad-level screen goes straight back to
                // play. That adds the level-number transition and a second sound.
                settings.level = 7;
                enter_bad();
                ASSERT_TRUE(reach("faza2"));
                press(SDLK_SPACE);
                ASSERT_EQ(screen_name, "gra");
            },
            {"type 1 duration 6", level_number}, {"play 4 2", "play 2 2"}},
        {"end of game",
            [] {
                enter_koniecgry();
                // The end-of-game screen runs on its own, so frames are run, up to 400, until the
                // intro is back.
                ASSERT_TRUE(run_until([] { return screen_name == "intro"; }, 400));
            },
            {"type 1 duration 20", "type 1 duration 10", "type 1 duration 10", "type 1 duration 10", white_out},
            {"play 5 2"}},
        {"level start until play",
            [] {
                settings.level = 3;
                level_start();
                // Up to 400 frames are allowed to get from the level number through the zoom into
                // play.
                ASSERT_TRUE(reach("faza6", 400));
            },
            {level_number,
                format("type 6 duration 20 direction 1 a %d b %d zoom_x0 0 zoom_y0 0 zoom_alpha 1", 110 * s, 10 * s),
                "type 1 duration 20 zoom_alpha 1"},
            {"play 2 2", "play 3 2"}},
    };
    // State and music are reset for each case, because the case before may have changed them.
    // heard is made after the reset, so it records only this case's calls.
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh_state();
        music.music_file = "intro.mod";
        listening heard;
        c.run();
        EXPECT_EQ(heard.transitions(c.transitions), c.transitions);
        EXPECT_EQ(heard.calls({"play"}), c.sounds);
    }
}

// --- the live screens, pixel for pixel --------------------------------------------

const char *const menu_entries[7] = {"New game", "Continue", "Levels", "How to play", "Options", "Credits", "Exit"};

// This rebuilds the main menu: seven entries 27*s apart, starting 20*s from the top. The last
// argument lights the entry under the cursor. At scale 2, entry 3 stands at y 40 + 162 = 202.
void draw_main_menu(int cursor)
{
    int s = settings.scale;
    background.Blit();
    for (int i = 0; i < 7; i++)
        print_at(verdana12, menu_entries[i], (tall() ? 80 : 40) * s, 20 * s + i * 27 * s, cursor == i);
}

// The x of YES depends on the layout: 155 when tall, 114 when the width is 320, otherwise 72, all
// times the scale. NO stands 64*s to the right of YES. At scale 1 and width 320, YES is at 114 and
// NO at 178.
void draw_new_game_question(int cursor)
{
    const char *const lines[7] = {" ", "ARE YOU SURE???", " ", "/", " ", "Play restarts", "at level 1."};
    int s = settings.scale, yes_x = (tall() ? 155 : screen_width() == 320 ? 114 : 72) * s;
    background.Blit();
    for (int k = 0; k < 7; k++)
        print_at(verdana12, lines[k], 0, 30 * s + k * 22 * s, 0, 1);
    print_at(verdana12, "YES", yes_x, 96 * s, cursor == 0);
    print_at(verdana12, "NO", yes_x + 64 * s, 96 * s, cursor == 1);
}

// The rows stand 20*s apart and start 30*s down. The FullScreen row exists only on the tall
// layout, so on it every row after that one moves down a step. On the tall layout the values start
// at 184*s; otherwise they end at 216*s, because their width is taken off.
void draw_options(int cursor)
{
    int s = settings.scale, x = (tall() ? 80 : 36) * s;
    background.Blit();
    std::vector<const char *> labels = {"Music Vol:", "Sfx Vol:"};
    // values runs in step with labels. nullptr marks rows with no value text here: the two volume
    // rows, drawn in the loop below, and Controls.
    std::vector<const char *> values = {nullptr, nullptr};
    if (tall()) {
        labels.push_back("FullScreen:");
        values.push_back(settings.fullscreen ? "YES" : "NO");
    }
    labels.insert(labels.end(), {"Reduced motion", "Hints:", "Scaling:", "Controls"});
    values.insert(values.end(),
        {settings.fade_effects ? "YES" : "NO", settings.hints ? "YES" : "NO",
            settings.smooth_scaling ? "Smooth" : "Pixel perfect", nullptr});
    // Row i + 1 puts the first row at 10*s + 20*s = 30*s. The row numbers also count the cursor
    // from 1.
    for (size_t i = 0; i < values.size(); i++)
        if (values[i])
            print_at(verdana10, values[i], tall() ? 184 * s : 216 * s - verdana10.TextWidth(values[i]),
                10 * s + (int)(i + 1) * 20 * s, 0);
    for (size_t i = 0; i < labels.size(); i++)
        print_at(verdana10, labels[i], x, 10 * s + (int)(i + 1) * 20 * s, cursor == (int)i + 1);
    // Each volume row draws "<", the number and ">" at 72*s, 94*s and 112*s past the label. All
    // three light with their row.
    for (int row = 1; row <= 2; row++) {
        int y = 10 * s + row * 20 * s, volume = row == 1 ? settings.music_vol : settings.sfx_vol;
        print_at(verdana10, "<", x + 72 * s, y, cursor == row);
        print_at(verdana10, std::to_string(volume).c_str(), x + 94 * s, y, cursor == row);
        print_at(verdana10, ">", x + 112 * s, y, cursor == row);
    }
    // Exit comes one past the last label. That makes it cursor 8 on the tall layout, with seven
    // labels, and 7 otherwise, which is what the Exit case expects.
    print_at(verdana12, "Exit", x, 170 * s, cursor == (int)labels.size() + 1);
}

const char *const page_texts[] = {
    "Your aim is to clear all the cells. You begin each level on the cell \"start\" and finish on the cell "
    "\"goal\". You can enter the field \"goal\" only after destroying all cells on the board. The number you can "
    "see on some cells shows how many times you must visit it to destroy the cell. (eg. leaving the cell with the "
    "number \"4\" makes it turn into \"3\"). On some cells you can see the arrows.  ",
    "When you are in the \"arrow cell\" you can move only in the direction the arrow shows. When you leave that "
    "cell it will be destroyed. The last type of cells are teleports, which are in pairs - one of it will "
    "immediately send you to the second teleport cell (they work only once).",
};

// Only device kinds 4, 2 and 1 have a key text. Any other kind gets nullptr, and draw_page then
// draws no key text at all, as the case for kind 3 expects.
const char *key_page_text(int kind)
{
    switch (kind) {
    case 4:
        return "Keys:  ----------------     Arrows - move  Esc, P - pause  R - restart, Q - save&quit  U - undo, "
               "Y - redo  H - hint, ` - minimize  Pad: A - choose, B - undo  X - hint, Y - redo  Start - pause  "
               "Change keys: Options";
    case 2:
        return "Keys:  ----------------     1 - restart  3 - save&quit  7 - minimize game  9 - sound off  0 - undo "
               "move";
    case 1:
        return "Keys:  ----------------     Hard1 - restart  Hard2 - minimize game  Hard3 - save&quit  Hard4 - "
               "sound off";
    }
    return nullptr;
}

// verdana7 keeps its variant and position between calls, so both are set before each page is
// drawn. Page 1 or 2 wraps page_texts[page - 1]. Page 3 wraps the key text from the x set here.
// Every page ends with the same two footer lines.
void draw_page(int page)
{
    int s = settings.scale;
    background.Blit();
    verdana7.variant = 0;
    verdana7.y = (float)((tall() ? 40 : 4) * s);
    if (page < 3) {
        verdana7.PrintWrapped(page_texts[page - 1], 12 * s, 3, (tall() ? 80 : 30) * s, (tall() ? 310 : 180) * s);
    } else if (const char *keys = key_page_text(settings.device_kind)) {
        verdana7.x = (float)((tall() ? 80 : 30) * s);
        verdana7.PrintWrapped(keys, 12 * s, 0, 0, 0);
    }
    print_at(verdana7, "Click on the screen or press any", 0, 180 * s, 0, 1);
    print_at(verdana7, "button key to continue", 0, 192 * s, 0, 1);
}

// The device kind is set before entering, so page 3 shows that kind's keys. One frame, then two
// spaces, turn from page 1 to page 3.
void reach_key_page(int device_kind)
{
    settings.device_kind = device_kind;
    enter_howtoplay();
    frame();
    press(SDLK_SPACE, 2);
    ASSERT_EQ(phase_name, "faza10");
}

// Each live screen reached with transitions off, compared with the picture the
// screen must show: its texts, where they stand and which copy lights them.
TEST_F(Screens, LiveScreensShowTheirTextsInPlaceWithTheCursorLit)
{
    // reach_it moves from the intro's menu to the screen under test. draw paints what that screen
    // must show, for comparison.
    struct {
        std::string name;
        std::function<void()> reach_it;
        std::function<void()> draw;
    } cases[] = {
        {"main menu", [] {}, [] { draw_main_menu(0); }},
        {"main menu, cursor on Options", [] { press(SDLK_DOWN, 3); }, [] { draw_main_menu(3); }},
        {"main menu, cursor on Exit", [] { press(SDLK_DOWN, 5); }, [] { draw_main_menu(5); }},
        {"new-game question",
            [] {
                settings.level = 4;
                press(SDLK_RETURN);
            },
            [] { draw_new_game_question(0); }},
        {"new-game question, cursor on NO",
            [] {
                settings.level = 4;
                press(SDLK_RETURN);
                press(SDLK_LEFT);
            },
            [] { draw_new_game_question(1); }},
        {"options", [] { enter_options(); }, [] { draw_options(1); }},
        {"options, cursor on the switch", [] { enter_options(), frame(), press(SDLK_DOWN, 2); },
            [] { draw_options(3); }},
        {"options, cursor on Exit", [] { enter_options(), frame(), press(SDLK_DOWN, 8); },
            [] { draw_options(tall() ? 8 : 7); }},
        {"how to play, page 1", [] { enter_howtoplay(); }, [] { draw_page(1); }},
        {"how to play, page 2",
            [] {
                enter_howtoplay();
                frame();
                press(SDLK_SPACE);
            },
            [] { draw_page(2); }},
        {"how to play, page 3", [] { reach_key_page(4); }, [] { draw_page(3); }},
        {"how to play, page 3, phone keypad", [] { reach_key_page(2); }, [] { draw_page(3); }},
        {"how to play, page 3, hardware buttons", [] { reach_key_page(1); }, [] { draw_page(3); }},
        {"how to play, page 3, another device", [] { reach_key_page(3); }, [] { draw_page(3); }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts at the intro's live menu, one frame in, with fade_effects at 1: the
        // setting the options screen shows as Reduced motion.
        fresh_state();
        settings.fade_effects = 1;
        enter_intro();
        frame();
        ASSERT_EQ(phase_name, "faza5");
        c.reach_it();
        finish_cross_fade();  // live frames, the last drawn whole
        // The picture the screen shows and the one draw paints must differ in no pixel.
        EXPECT_EQ(pixels_unlike(c.draw), 0);
    }
}

// --- the main loop and the window ------------------------------------------------

Uint8 window_state;
// app_state is pointed here, so each frame reads the window state the case sets rather than the
// real one.
Uint8 fake_app_state() { return window_state; }

// Only a fully active window (mouse focus, input focus, active: 7) leaves the
// pause, and with the sound on every such turn applies both levels again.
TEST_F(Screens, AFullyActiveWindowResumesAndReappliesTheVolumes)
{
    // 7 is all three flags together, and it is the only state that resumes. With sound off,
    // resuming applies no volume. With music_vol 5 and sfx_vol 8, the volume calls carry 40 and
    // 64.
    struct {
        Uint8 state;
        int sound_on;
        bool resumed;
        std::vector<std::string> volumes;
    } cases[] = {
        {7, 1, true, {"volume sounds 64", "volume music 40"}},
        {7, 0, true, {}},
        {SDL_APPACTIVE | SDL_APPINPUTFOCUS, 1, false, {}},
        {SDL_APPACTIVE, 1, false, {}},
        {0, 1, false, {}},
    };
    app_state = fake_app_state;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " sound " + std::to_string(c.sound_on));
        fresh_state();
        settings.music_vol = 5;
        settings.sfx_vol = 8;
        settings.sound_on = c.sound_on;
        settings.fade_effects = 1;
        enter_credits();
        // The screen starts paused, so the window state alone decides whether this frame leaves
        // the pause.
        suspended = true;
        window_state = c.state;
        listening heard;
        // There are two turns because the volumes must be applied again on each fully active turn,
        // not just the first. The calls are cleared between turns so each turn is compared by
        // itself.
        for (int turn = 0; turn < 2; turn++) {
            frame();
            EXPECT_EQ(suspended, !c.resumed);
            // A screen paused keeps its phase; one resumed goes on.
            EXPECT_EQ(phase_name, c.resumed ? "faza4" : "faza1");
            EXPECT_EQ(heard.calls({"volume"}), c.volumes) << "turn " << turn;
            heard.sound_calls.clear();
        }
    }
}

}  // namespace
