// How to play (three pages) and the credits.
#include "menu_screens.h"
#include "screens/pages.h"

namespace {

bool tall() { return screen_height() == 600; }

class Pages : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game();
        fresh_state();
    }
    void TearDown() override { settings.device_kind = 4; }
};

TEST_F(Pages, EachPageTurnsOnANewKeyOrTap)
{
    for (int fade_effects : {0, 1}) {
        SCOPED_TRACE(fade_effects);
        fresh_state();
        settings.fade_effects = fade_effects;
        enter_howtoplay();
        EXPECT_EQ(screen_name, "howtoplay");
        // A key pressed while the first page comes in turns it as soon as it stands.
        press(SDLK_SPACE);
        ASSERT_TRUE(reach("faza7"));
        EXPECT_EQ(screen_name, "howtoplay");

        // Page 2 waits for a key of its own.
        frames(40);
        EXPECT_EQ(phase_name, "faza7");
        point middle = {screen_width() / 2, screen_height() / 2};
        push_pen(middle.x, middle.y, true);
        frame();
        EXPECT_EQ(phase_name, "faza8");
        silence();

        // A pen left down does not turn page 3 as well.
        ASSERT_TRUE(reach("faza10"));
        frames(40);
        EXPECT_EQ(phase_name, "faza10");
        push_pen(middle.x, middle.y, false);
        frame();
        push_key(SDLK_RETURN, true);
        frame();
        EXPECT_EQ(screen_name, "intro");
        EXPECT_EQ(phase_name, "faza1");
        if (sound_available()) {
            EXPECT_TRUE(clicked());
        }
        push_key(SDLK_RETURN, false);
        frame();
    }
}

TEST_F(Pages, RulePagesStayInsideTheirColumn)
{
    int s = settings.scale;
    int left = (tall() ? 80 : 30) * s, right = (tall() ? 310 : 180) * s;
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        background.Blit();
        howtoplay_page(page);
        EXPECT_GT(ink(background, left, 0, right - left, 170 * s), 0);
        EXPECT_EQ(ink(background, 0, 0, left, 170 * s), 0);
        EXPECT_EQ(ink(background, right + 1, 0, screen_width() - right - 1, 170 * s), 0);
    }
}

// Page 3 lists the keys of the device, one per line after a blank one.
TEST_F(Pages, KeyPageFollowsTheDeviceKind)
{
    struct {
        int kind;
        std::vector<int> inked_lines;
    } cases[] = {
        {4, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}},  // arrows, pause, R Q, U H, `, the pad, Options
        {2, {0, 1, 3, 4, 5, 6, 7}},            // 1 3 7 9 0
        {1, {0, 1, 3, 4, 5, 6}},               // Hard1..Hard4
        {3, {}},                               // no help, only the prompt
        {0, {}},
    };
    int s = settings.scale;
    int x = (tall() ? 80 : 30) * s, top = (tall() ? 40 : 4) * s, step = 12 * s;
    for (auto &c : cases) {
        SCOPED_TRACE(c.kind);
        settings.device_kind = c.kind;
        background.Blit();
        howtoplay_page(3);
        for (int line = 0; line < 11; line++) {
            bool expected = std::find(c.inked_lines.begin(), c.inked_lines.end(), line) != c.inked_lines.end();
            EXPECT_EQ(ink(background, x, top + line * step, screen_width() - x, step) > 0, expected) << "line " << line;
        }
        // The prompt, two centred lines, is on every page.
        EXPECT_GT(ink(background, 0, 180 * s, screen_width(), 11 * s), 0);
        EXPECT_GT(ink(background, 0, 192 * s, screen_width(), 11 * s), 0);
    }
}

// Each page, the key page too, stands in one column on every layout it is
// drawn for: its text begins at the column's left edge and top (a glyph's
// bearing, at most one pixel of the layout's scale, inside them) and ends
// inside the column.
TEST_F(Pages, EveryPageStandsInTheColumnOnEveryLayout)
{
    struct {
        test_layout layout;
        int kind;
    } cases[] = {{DESKTOP, 4}, {PORTRAIT, 1}, {PORTRAIT2, 1}, {LANDSCAPE, 1}, {SQUARE, 1}, {PORTRAIT, 2}};
    Uint32 plain = rgb(0, 90, 0);
    for (auto &c : cases) {
        open_layout(c.layout);
        settings.device_kind = c.kind;
        int s = settings.scale;
        int left = (tall() ? 80 : 30) * s, right = (tall() ? 310 : 180) * s, top = (tall() ? 40 : 4) * s;
        for (int page : {1, 2, 3}) {
            SCOPED_TRACE(format("%s as device %d, page %d", c.layout.name, c.kind, page));
            fill(screen, plain);
            howtoplay_page(page);
            changed_box text = changed_area(plain, 0, 170 * s);  // above the prompt
            EXPECT_GE(text.left, left);
            EXPECT_LE(text.left, left + s);
            EXPECT_GE(text.top, top);
            EXPECT_LE(text.top, top + s);
            EXPECT_LE(text.right, right);
        }
    }
}

TEST_F(Pages, CreditsLeaveOnAKeyPressedWhileTheyCameIn)
{
    for (int fade_effects : {0, 1}) {
        SCOPED_TRACE(fade_effects);
        fresh_state();
        settings.fade_effects = fade_effects;
        enter_credits();
        EXPECT_EQ(screen_name, "credits");
        push_key(SDLK_RETURN, true);
        int live_frames = 0, n = 0;
        while (screen_name == "credits" && n++ < 100) {
            // Without transitions the credits stand from the first frame.
            live_frames += phase_name == "faza4" || fade_effects;
            frame();
        }
        EXPECT_EQ(screen_name, "intro");
        EXPECT_EQ(live_frames, 1);  // gone in the first live frame
        push_key(SDLK_RETURN, false);
        frame();
    }
}

TEST_F(Pages, CreditsStandInTheirColumnUntilAKey)
{
    settings.fade_effects = 1;
    enter_credits();
    frames(30);
    EXPECT_EQ(screen_name, "credits");
    EXPECT_EQ(phase_name, "faza4");
    int s = settings.scale, x = (tall() ? 80 : 36) * s;
    for (int line = 0; line < 8; line++)
        EXPECT_EQ(ink(background, x, 20 * s + line * 22 * s, screen_width() - x, 19 * s) > 0, line != 6)
            << "line " << line;
    EXPECT_EQ(ink(background, 0, 0, x, screen_height()), 0);
    tap(screen_width() / 2, screen_height() / 2);
    EXPECT_EQ(screen_name, "intro");
}

}  // namespace
