// The bad-level screen and the end of the game.
#include "menu_screens.h"
#include "screens/end_screens.h"

namespace {

class EndScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from an opened game and fresh state.
        open_game();
        fresh_state();
    }
};

TEST_F(EndScreens, BadLevelShowsItsPictureUntilAKeyRestartsTheLevel)
{
    // In one case a key is pressed while the picture fades in. In the other, 60 idle frames pass
    // in faza2 before a pen press. Either way the level restarts only after faza2 is reached.
    struct {
        bool early_key;  // pressed while the picture fades in
        int frames_before;
    } cases[] = {{true, 0}, {false, 60}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.early_key);
        fresh_state();
        settings.level = 7;
        enter_bad();
        EXPECT_EQ(screen_name, "bad");
        if (c.early_key)
            press(SDLK_SPACE);
        ASSERT_TRUE(reach("faza2"));
        frames(c.frames_before);
        EXPECT_EQ(screen_name, "bad");
        if (!c.early_key) {
            EXPECT_EQ(ink(bad_picture, 0, 0, screen_width(), screen_height()), 0);
            push_pen(10, 10, true);
        }
        frame();
        EXPECT_EQ(screen_name, "gra");
        EXPECT_EQ(phase_name, "faza1");
        EXPECT_EQ(settings.level, 7);
        // The pen is released so that the next case does not start with a press held.
        push_pen(10, 10, false);
    }
}

// Frames spent in each phase of the end screen, from entry until the intro is back.
std::map<std::string, int> run_end_screen(const std::function<void()> &at_frame_start)
{
    std::map<std::string, int> spent;
    enter_koniecgry();
    // Frames are counted per phase until the screen leaves koniecgry or 400 frames pass. The
    // callback runs before each frame, so a key pushed there is seen in that frame.
    for (int n = 0; n < 400 && screen_name == "koniecgry"; n++) {
        spent[phase_name]++;
        at_frame_start();
        frame();
    }
    return spent;
}

TEST_F(EndScreens, EndOfGameWaitsTwiceThenReturnsToTheIntro)
{
    music_stop();
    music.music_file = "tl_gra.mod";
    auto spent = run_end_screen([] {});
    EXPECT_EQ(screen_name, "intro");
    // With no key pressed, each of the two waits lasts 91 frames.
    EXPECT_EQ(spent["faza6"], 91);
    EXPECT_EQ(spent["faza9"], 91);
    EXPECT_EQ(music.music_file, "intro.mod");
    EXPECT_EQ(settings.level, 1);
}

TEST_F(EndScreens, AKeyEndsAWaitAndTheSecondNeedsItsOwn)
{
    struct {
        const char *press_in;
        int first_wait, second_wait;
    } cases[] = {
        {"faza1", 1, 91},  // still held from before: only the first wait ends
        {"faza6", 1, 91},
        {"faza9", 91, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.press_in);
        fresh_state();
        std::string target = c.press_in;
        bool pressed = false;
        auto spent = run_end_screen([&] {
            if (!pressed && phase_name == target) {
                push_key(SDLK_SPACE, true);
                pressed = true;
            }
        });
        EXPECT_EQ(screen_name, "intro");
        EXPECT_EQ(spent["faza6"], c.first_wait);
        EXPECT_EQ(spent["faza9"], c.second_wait);
        // The key is released, and a frame is run, so that the next case begins with nothing held.
        push_key(SDLK_SPACE, false);
        frame();
    }
}

TEST_F(EndScreens, SecondBorderStripStandsWhereTheScreenWantsIt)
{
    struct {
        int w, h, s, strip_x;
    } cases[] = {
        {240, 320, 1, 224},
        {480, 640, 2, 448},
        {800, 600, 2, 768},
        {320, 240, 1, 307},
        {176, 220, 1, 164},
    };
    // The scale is saved here and restored at the end, because the cases change it.
    int scale = settings.scale;
    for (auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        open_game(c.w, c.h);
        settings.scale = c.s;
        EXPECT_EQ(end_strip_x(), c.strip_x);
        // The bare composition shows the strip's second copy at its place.
        end_composition(1);
        // The strip's pixels are checked only when it falls inside the screen. Its position is
        // checked for every composition step.
        if (c.strip_x < screen_width()) {
            EXPECT_EQ(ink(end_pictures[1], c.strip_x, 0, 1, screen_height()), 0);
        }
        for (int n = 1; n <= 3; n++) {
            end_composition(n);
            EXPECT_EQ((int)end_pictures[1].x, c.strip_x);
            EXPECT_EQ((int)end_pictures[1].y, 0);
        }
    }
    settings.scale = scale;
    open_game();
}

}  // namespace
