// The options screen: rows, volume bounds, the switch in both forms, leaving by Exit.
#include "menu_screens.h"
#include "screens/options.h"

namespace {

bool tall() { return screen_height() == 600; }
int column() { return (tall() ? 80 : 36) * settings.scale; }

point switch_value()
{
    int s = settings.scale;
    bool on = tall() ? settings.fullscreen != 0 : settings.fade_effects == 0;
    return middle_of(verdana10, on ? "YES" : "NO", (tall() ? 168 : 130) * s, 70 * s);
}
point switch_label()
{
    return middle_of(verdana10, tall() ? "FullScreen:" : "Fade effects", column(), 70 * settings.scale);
}
point arrow(int row, bool right)
{
    int s = settings.scale;
    return middle_of(verdana10, right ? ">" : "<", column() + (right ? 112 : 72) * s, 10 * s + row * 20 * s);
}
point exit_entry() { return middle_of(verdana12, "Exit", column(), 170 * settings.scale); }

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
        {SDLK_DOWN, 4, 0, 7, false},
        {SDLK_RIGHT, 4, 0, 7, false},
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

TEST_F(Options, SwitchIsFullScreenOn600HighScreensElseFadeEffects)
{
    struct {
        int w, h;
        int settings_state::*field;
        bool label_is_a_target, resets_video;
    } forms[] = {
        {800, 600, &settings_state::fullscreen, true, true},
        {480, 640, &settings_state::fade_effects, false, false},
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
            for (int i = 0; i < 3; i++)
                press(SDLK_DOWN);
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
    EXPECT_EQ(read_file(media_path + "opt.tll"), "5 8 1 0 1");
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

}  // namespace
