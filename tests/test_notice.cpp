// The on-screen notice: in the game's font at the top, for its frames, on every
// layout, never left in the picture the screens draw.
#include "render/notice.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/game_media.h"

namespace {

TEST(Notice, StandsAtTheTopInTheGamesFontForItsFramesOnEveryLayout)
{
    for (const test_layout &l : {DESKTOP, PORTRAIT, PORTRAIT2, LANDSCAPE, SQUARE}) {
        SCOPED_TRACE(l.name);
        open_layout(l);
        ASSERT_GT(verdana7.glyph_count, 0);
        Uint32 plain = rgb(0, 90, 0);
        fill(screen, plain);

        // The screens' own pen and text box stay as they left them.
        verdana7.x = 13;
        verdana7.y = 17;
        verdana7.variant = 0;
        verdana7.Print("Undo", 0, 0, 0);
        fill(screen, plain);
        float text_w = verdana7.text_w;

        notice = notice_state{};
        notice_show("Couldn't save opt.tll", 2);
        notice_draw();
        changed_box b = changed_area(plain);
        EXPECT_GT(b.left, 0);
        EXPECT_LT(b.right, l.w - 1);
        EXPECT_LE(std::abs(b.left - (l.w - 1 - b.right)), 1) << "centred";
        EXPECT_GT(b.bottom, 0);
        EXPECT_LE(b.bottom, l.h / 8) << "a thin strip, the board stays in sight";
        EXPECT_GE(b.colours, 3) << "box, border and letters";
        EXPECT_EQ(verdana7.x, 13);
        EXPECT_EQ(verdana7.y, 17);
        EXPECT_EQ(verdana7.variant, 0);
        EXPECT_EQ(verdana7.text_w, text_w);

        // Taken off after the flip: the screen holds what the screens drew.
        notice_remove();
        EXPECT_EQ(changed_area(plain).bottom, -1);

        // Counted in flips, then gone.
        screen_flip();
        EXPECT_EQ(changed_area(plain).bottom, -1);
        EXPECT_FALSE(notice.lines.empty());
        screen_flip();
        notice_draw();
        EXPECT_EQ(changed_area(plain).bottom, -1);
        EXPECT_TRUE(notice.lines.empty());
        notice_remove();
    }
}

TEST(Notice, KeepsTheNewestThreeLinesAndWaitsForTheFont)
{
    open_layout(PORTRAIT);
    notice = notice_state{};
    for (const char *t : {"one", "two", "three", "four"})
        notice_show(t, 5);
    ASSERT_EQ(notice.lines.size(), 3u);
    EXPECT_EQ(notice.lines.front(), "two");
    EXPECT_EQ(notice.lines.back(), "four");

    // Before the fonts are loaded (a save read at start-up) nothing is drawn or counted.
    int glyphs = verdana7.glyph_count;
    verdana7.glyph_count = 0;
    Uint32 plain = rgb(0, 90, 0);
    fill(screen, plain);
    notice_draw();
    EXPECT_EQ(changed_area(plain).bottom, -1);
    EXPECT_EQ(notice.frames_left, 5);
    verdana7.glyph_count = glyphs;

    notice_draw();
    EXPECT_GT(changed_area(plain).bottom, 2 * verdana7.row_height) << "three lines";
    notice_remove();
    notice = notice_state{};
}

}  // namespace
