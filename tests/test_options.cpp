// The options screen: rows on every layout, volume bounds, the switches, leaving by Exit.
#include <algorithm>

#include "core/keymap.h"
#include "menu_screens.h"
#include "screens/options.h"

namespace {

bool tall() { return screen_height() == 600; }
int column() { return (tall() ? 80 : 36) * settings.scale; }

// The third row: full screen on the 600-high screen, else reduced motion.
point switch_value()
{
    bool on = tall() ? settings.fullscreen != 0 : settings.fade_effects != 0;
    const char *value = on ? "YES" : "NO";
    return middle_of(verdana10, value, options_value_x(value), options_row_y(3));
}
point switch_label()
{
    return middle_of(verdana10, tall() ? "FullScreen:" : "Reduced motion", column(), options_row_y(3));
}
point arrow(int row, bool right)
{
    int s = settings.scale;
    return middle_of(verdana10, right ? ">" : "<", column() + (right ? 112 : 72) * s, 10 * s + row * 20 * s);
}
point exit_entry() { return middle_of(verdana12, "Exit", column(), 170 * settings.scale); }

// The live options on layout l with its own media, drawn whole.
void open_options_on(const test_layout &l)
{
    open_layout(l);
    fresh_state();
    settings.fade_effects = 1;
    enter_options();
    finish_cross_fade();
    settings.fade_effects = 0;
}

// The rows each layout shows, top to bottom.
std::vector<const char *> rows_shown()
{
    std::vector<const char *> rows = {"Music Vol:", "Sfx Vol:"};
    if (tall())
        rows.push_back("FullScreen:");
    for (const char *r : {"Reduced motion", "Hints:", "Scaling:", "Controls", "Exit"})
        rows.push_back(r);
    return rows;
}

void expect_click(bool expected)
{
    if (sound_available()) {
        EXPECT_EQ(clicked(), expected);
    }
}

class Options : public ::testing::Test {
protected:
    // The live screen in the given mode, reached at once with transitions off.
    void open_options(int w = 800, int h = 600)
    {
        open_game(w, h);
        fresh_state();
        settings.fade_effects = 1;
        enter_options();
        EXPECT_EQ(screen_name, "options");
        EXPECT_EQ(menu_cursor, 1);
        frame();
        ASSERT_EQ(phase_name, "faza4");
        settings.fade_effects = 0;
        silence();
    }
    void TearDown() override { remove((media_path + "opt.tll").c_str()); }
};

TEST_F(Options, OpeningRevealsThePanelAfterTheEntryTransition)
{
    open_game();
    fresh_state();
    enter_options();
    std::vector<std::string> seen;
    for (int n = 0; n < 100 && phase_name != "faza4"; n++) {
        frame();
        if (seen.empty() || seen.back() != phase_name)
            seen.push_back(phase_name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"faza1", "faza2", "faza3", "faza4"}));
    frame();
    int s = settings.scale;
    EXPECT_GT(ink(background, column(), 30 * s, verdana10.TextWidth("Music Vol:"), verdana10.row_height), 0);
    EXPECT_GT(ink(background, column(), 170 * s, verdana12.TextWidth("Exit"), verdana12.row_height), 0);
}

TEST_F(Options, KeysMoveWithinTheRowsAndVolumesWithin0To8)
{
    open_options();
    struct {
        int key, cursor, music, sfx;
        bool click;
    } steps[] = {
        {SDLK_UP, 1, 5, 8, false},  // already on the first row
        {SDLK_LEFT, 1, 4, 8, true},
        {SDLK_LEFT, 1, 3, 8, true},
        {SDLK_LEFT, 1, 2, 8, true},
        {SDLK_LEFT, 1, 1, 8, true},
        {SDLK_LEFT, 1, 0, 8, true},
        {SDLK_LEFT, 1, 0, 8, false},
        {SDLK_DOWN, 2, 0, 8, true},
        {SDLK_RIGHT, 2, 0, 8, false},
        {SDLK_LEFT, 2, 0, 7, true},
        {SDLK_UP, 1, 0, 7, true},
        {SDLK_DOWN, 2, 0, 7, true},
        {SDLK_DOWN, 3, 0, 7, true},
        {SDLK_LEFT, 3, 0, 7, false},
        {SDLK_RIGHT, 3, 0, 7, false},
        {SDLK_DOWN, 4, 0, 7, true},
        {SDLK_LEFT, 4, 0, 7, false},
        {SDLK_DOWN, 5, 0, 7, true},
        {SDLK_DOWN, 6, 0, 7, true},
        {SDLK_DOWN, 7, 0, 7, true},
        {SDLK_DOWN, 8, 0, 7, true},
        {SDLK_DOWN, 8, 0, 7, false},
        {SDLK_RIGHT, 8, 0, 7, false},
    };
    int n = 0;
    for (auto &st : steps) {
        SCOPED_TRACE(n++);
        press(st.key);
        EXPECT_EQ(menu_cursor, st.cursor);
        EXPECT_EQ(settings.music_vol, st.music);
        EXPECT_EQ(settings.sfx_vol, st.sfx);
        expect_click(st.click);
    }
    EXPECT_EQ(settings.fullscreen, 0);
    EXPECT_EQ(settings.fade_effects, 0);
    EXPECT_EQ(screen_name, "options");

    // The arrows answer taps too, within the same bounds.
    for (int i = 0; i < 9; i++)
        tap(arrow(1, true).x, arrow(1, true).y);
    EXPECT_EQ(settings.music_vol, 8);
    expect_click(true);
    tap(arrow(1, true).x, arrow(1, true).y);
    EXPECT_EQ(settings.music_vol, 8);
    expect_click(false);
    tap(arrow(2, false).x, arrow(2, false).y);
    EXPECT_EQ(settings.sfx_vol, 6);
}

TEST_F(Options, ThirdRowIsFullScreenOn600HighScreensElseReducedMotion)
{
    struct {
        int w, h;
        int settings_state::*field;
        bool label_is_a_target, resets_video;
    } forms[] = {
        {800, 600, &settings_state::fullscreen, true, true},
        {480, 640, &settings_state::fade_effects, true, false},
    };
    for (auto &f : forms) {
        SCOPED_TRACE(f.h);
        open_options(f.w, f.h);
        int &value = settings.*f.field;

        point v = switch_value();
        tap(v.x, v.y);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(video_reset_pending, f.resets_video);
        expect_click(false);

        point l = switch_label();
        tap(l.x, l.y);
        EXPECT_EQ(value, f.label_is_a_target ? 0 : 1);

        // An action key on the switch row flips it; the arrows leave it alone.
        press(SDLK_DOWN);
        press(SDLK_DOWN);
        silence();
        int before = value;
        press(SDLK_LEFT);
        EXPECT_EQ(value, before);
        press(SDLK_RETURN);
        EXPECT_EQ(value, 1 - before);
        expect_click(false);
        EXPECT_EQ(screen_name, "options");
        settings.fullscreen = settings.fade_effects = 0;
        video_reset_pending = false;
    }
}

TEST_F(Options, HeldPenActsOnce)
{
    open_options();
    point p = arrow(1, true);
    push_pen(p.x, p.y, true);
    frames(60);
    EXPECT_EQ(settings.music_vol, 6);
    push_pen(p.x, p.y, false);
    frame();
}

TEST_F(Options, ExitSavesTheOptionsAndTurnsTheSoundOn)
{
    for (bool by_tap : {false, true}) {
        SCOPED_TRACE(by_tap ? "tap" : "key");
        open_options();
        settings.sound_on = 0;
        set_volumes(0, 0);
        press(SDLK_LEFT);
        press(SDLK_LEFT);
        if (by_tap) {
            push_pen(exit_entry().x, exit_entry().y, true);
        } else {
            press(SDLK_DOWN, (int)rows_shown().size() - 1);
            push_key(SDLK_RETURN, true);
        }
        frame();
        EXPECT_EQ(screen_name, "intro");
        // The file is written before the sound is turned back on; only the
        // options themselves are checked here.
        EXPECT_EQ(read_file(media_path + "opt.tll").substr(0, 8), "3 8 0 0 ");
        EXPECT_EQ(settings.sound_on, 1);
        EXPECT_EQ(music_volume, 3 * 16);
        EXPECT_EQ(sound_volume, 8 * 16);
        push_key(SDLK_RETURN, false);
        push_pen(0, 0, false);
        frame();
        remove((media_path + "opt.tll").c_str());
    }
}

TEST_F(Options, FullScreenToggleRecreatesTheModeOnceOnExit)
{
    open_options();
    options_override_fullscreen(0);  // started with --window: the player's switch still counts
    SDL_Surface *before = screen;
    point v = switch_value();
    tap(v.x, v.y);
    ASSERT_EQ(settings.fullscreen, 1);
    EXPECT_EQ(screen, before);  // nothing happens before the screen is left
    EXPECT_EQ(screen->flags & SDL_FULLSCREEN, 0u);

    push_pen(exit_entry().x, exit_entry().y, true);
    frame();
    EXPECT_EQ(screen_name, "intro");
    EXPECT_FALSE(video_reset_pending);
    EXPECT_EQ(screen->flags & SDL_FULLSCREEN, (Uint32)SDL_FULLSCREEN);
    EXPECT_EQ(read_file(media_path + "opt.tll"), "5 8 1 0 1 1 0");
    SDL_Surface *after = screen;
    push_pen(0, 0, false);
    frames(40);
    EXPECT_EQ(screen, after);
    EXPECT_EQ(phase_name, "faza5");  // the game goes on once the window is active
    settings.fullscreen = 0;
}

Uint8 inactive_window() { return SDL_APPACTIVE; }
Uint8 active_window() { return SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE; }

// The new mode pauses the game until the window is fully active again.
TEST_F(Options, AVideoResetPausesUntilTheWindowIsActive)
{
    open_options();
    point v = switch_value();
    tap(v.x, v.y);
    ASSERT_TRUE(video_reset_pending);
    app_state = inactive_window;
    settings.fade_effects = 1;  // the intro's live menu comes at once
    push_pen(exit_entry().x, exit_entry().y, true);
    frame();
    push_pen(0, 0, false);
    EXPECT_EQ(screen_name, "intro");
    EXPECT_TRUE(suspended);
    frames(5);
    EXPECT_TRUE(suspended);
    EXPECT_EQ(phase_name, "faza1");  // no screen update while paused
    app_state = active_window;
    frame();
    EXPECT_FALSE(suspended);
    EXPECT_EQ(phase_name, "faza5");
    app_state = SDL_GetAppState;
    settings.fullscreen = 0;
}

// Every row on every layout: inside the screen, under the one before it,
// reached by the keys. Each switch but full screen flips by a choose key, a tap
// on its value, a tap on its label and a pad's A; Exit saves them all.
TEST_F(Options, EveryRowFitsAndEverySwitchFlipsAndIsSavedOnEveryLayout)
{
    for (const test_layout &l : {PORTRAIT, PORTRAIT2, LANDSCAPE, SQUARE, DESKTOP}) {
        SCOPED_TRACE(l.name);
        open_options_on(l);
        shot(std::string("options-") + l.name);
        std::vector<const char *> rows = rows_shown();
        int bottom = 0;
        for (size_t i = 0; i < rows.size(); i++) {
            SCOPED_TRACE(rows[i]);
            font &f = i + 1 == rows.size() ? verdana12 : verdana10;
            int y = options_row_y((int)i + 1), w = f.TextWidth(rows[i]);
            EXPECT_GE(y, bottom) << "below the row before";
            EXPECT_GT(ink(background, column(), y, w, f.row_height), 0) << "drawn";
            EXPECT_LE(y + f.row_height, screen_height());
            EXPECT_LT(column() + w, options_value_x("YES")) << "left of the values";
            bottom = y + f.row_height;
        }
        EXPECT_LT(column() + verdana10.TextWidth("Scaling:"), options_value_x("Pixel perfect"));
        EXPECT_LE(options_value_x("Pixel perfect") + verdana10.TextWidth("Pixel perfect"), screen_width());
        press(SDLK_DOWN, (int)rows.size());
        EXPECT_EQ(menu_cursor, (int)rows.size());

        for (const char *name : {"Reduced motion", "Hints:", "Scaling:"}) {
            SCOPED_TRACE(name);
            int row =
                (int)(std::find_if(rows.begin(), rows.end(), [&](const char *r) { return r == std::string(name); }) -
                    rows.begin()) +
                1;
            int y = options_row_y(row);
            press(SDLK_UP, (int)rows.size());
            press(SDLK_DOWN, row - 1);
            ASSERT_EQ(menu_cursor, row);
            press(SDLK_RETURN);
            const char *value = name == std::string("Scaling:") ? "Smooth"
                : name == std::string("Hints:")                 ? "NO"
                                                                : "YES";
            point v = middle_of(verdana10, value, options_value_x(value), y);
            EXPECT_GT(ink(background, options_value_x(value), y, verdana10.TextWidth(value), verdana10.row_height), 0);
            tap(v.x, v.y);
            point label = middle_of(verdana10, name, column(), y);
            tap(label.x, label.y);
            press_pad(0);
            press(SDLK_RETURN);
            EXPECT_EQ(screen_name, "options");
        }
        press(SDLK_DOWN, (int)rows.size());
        push_key(SDLK_RETURN, true);
        frame();
        push_key(SDLK_RETURN, false);
        EXPECT_EQ(screen_name, "intro");
        EXPECT_EQ(read_file(media_path + "opt.tll"), "5 8 0 1 1 0 1");
        frame();
        remove((media_path + "opt.tll").c_str());
        settings.fade_effects = 0;
        settings.smooth_scaling = 0;
        settings.hints = 1;
    }
}

// Closing the window while the options show keeps what the player set, and
// so does one closed on the controls page they lead to.
TEST_F(Options, AWindowClosedOnThemSavesTheOptions)
{
    for (bool on_controls : {false, true}) {
        SCOPED_TRACE(on_controls ? "controls page" : "options");
        open_options();
        press(SDLK_LEFT);
        if (on_controls) {
            press(SDLK_DOWN, (int)rows_shown().size() - 2);
            press(SDLK_RETURN);
            ASSERT_EQ(screen_name, "controls");
        }
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        frame();
        EXPECT_FALSE(running);
        EXPECT_EQ(read_file(media_path + "opt.tll"), "4 8 0 0 1 1 0");
        running = true;
        remove((media_path + "opt.tll").c_str());
    }
}

// Every row of the options and of the controls page stands inside the screen,
// on every layout, with its own media; Escape leaves the controls page for
// the options, the cursor on "Controls".
TEST_F(Options, ControlsRowAndPageFitEveryLayout)
{
    for (const test_layout &l : {PORTRAIT, PORTRAIT2, LANDSCAPE, SQUARE, DESKTOP}) {
        SCOPED_TRACE(l.name);
        open_options_on(l);
        settings.fade_effects = 1;  // the controls page answers at once
        int controls = (int)rows_shown().size() - 1;
        point row = middle_of(verdana10, "Controls", column(), options_row_y(controls));
        tap(row.x, row.y);
        ASSERT_EQ(screen_name, "controls");
        frame();
        // The message line is drawn last, below every row; the key column
        // last of the rows, its widest name an arrow's.
        EXPECT_LE(verdana7.y + verdana7.row_height, screen_height());
        EXPECT_LE(verdana10.x + verdana10.TextWidth("Right arrow"), screen_width());
        press(SDLK_ESCAPE);
        EXPECT_EQ(screen_name, "options");
        EXPECT_EQ(menu_cursor, controls);
    }
}

// The controls page: choose an action, press its new key; a key another
// action has is refused; "Defaults" gives the keys back. Each change is saved.
TEST_F(Options, ControlsPageRebindsAndSaves)
{
    open_options();
    press(SDLK_DOWN, (int)rows_shown().size() - 2);
    press(SDLK_RETURN);
    ASSERT_EQ(screen_name, "controls");
    frames(15);
    struct {
        int moves_down;  // rows down from where the cursor stands
        int key;
        int right_key, up_key;
    } steps[] = {
        {3, SDLK_d, SDLK_d, SDLK_UP},       // Right becomes D
        {0, SDLK_ESCAPE, SDLK_d, SDLK_UP},  // Escape keeps the key
        {-3, SDLK_d, SDLK_d, SDLK_UP},      // Up cannot take D
        {0, SDLK_w, SDLK_d, SDLK_w},        // Up becomes W
    };
    for (const auto &st : steps) {
        press(st.moves_down > 0 ? SDLK_DOWN : SDLK_UP, st.moves_down > 0 ? st.moves_down : -st.moves_down);
        press(SDLK_RETURN);
        press(st.key);
        EXPECT_EQ(keymap_symbols[KEYMAP_RIGHT], st.right_key);
        EXPECT_EQ(keymap_symbols[KEYMAP_UP], st.up_key);
        EXPECT_EQ(screen_name, "controls");
    }
    EXPECT_NE(read_file(media_path + "keys.tll").find("Right 100\n"), std::string::npos);
    EXPECT_NE(read_file(media_path + "keys.tll").find("Up 119\n"), std::string::npos);
    // The new keys work at once, here too: W moves the cursor up, the up
    // arrow no longer does.
    press(SDLK_DOWN);
    press(SDLK_UP);
    EXPECT_EQ(menu_cursor, 1);
    press(SDLK_w);
    EXPECT_EQ(menu_cursor, 0);
    press(SDLK_DOWN, KEYMAP_COUNT);  // "Defaults"
    press(SDLK_RETURN);
    EXPECT_EQ(keymap_symbols[KEYMAP_RIGHT], SDLK_RIGHT);
    EXPECT_EQ(keymap_symbols[KEYMAP_UP], SDLK_UP);
    EXPECT_NE(read_file(media_path + "keys.tll").find("Right 275\n"), std::string::npos);

    // A pad's A chooses an action, its buttons are no keys, and its B lets
    // the action keep its key.
    press(SDLK_UP, KEYMAP_COUNT);
    for (int button : {0, 2, 1}) {
        press_pad(button);
        EXPECT_EQ(screen_name, "controls");
    }
    press(SDLK_k);  // no longer awaited: K binds nothing
    EXPECT_EQ(keymap_symbols[KEYMAP_UP], SDLK_UP);
    remove((media_path + "keys.tll").c_str());
}

}  // namespace
