// Bitmap fonts: metrics files, line layout, justification, wrapping and hit boxes.
#include "render/font.h"

#include "render_support.h"

namespace {

struct glyph {
    unsigned char ch;
    int x, y, w, h;
};

// Glyph 0 '?' white, 'a' red, 'b' green, 'c' yellow, 'd' magenta; copy 1 is all blue.
const glyph glyphs[] = {
    {'?', 0, 0, 3, 8}, {'a', 4, 0, 5, 8}, {'b', 10, 0, 6, 8}, {'c', 17, 0, 9, 8}, {'d', 27, 0, 4, 8}};
const int colours[5][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {255, 0, 255}};

std::string label(const char *text, size_t bytes)
{
    std::string s(text);
    s.resize(bytes, '.');
    return s;
}

// The metrics file: labels skipped by their byte counts, then the three tables.
std::string metrics(const std::vector<glyph> &gs, const std::string &count = "")
{
    std::string m = label("Glyph count: ", 13) + (count.empty() ? std::to_string(gs.size()) : count);
    m += label("\r\nCharacters:     ", 18);
    for (auto &g : gs)
        m += std::string(1, (char)g.ch) + " ";
    m += label("\r\nWidths:          ", 19);
    for (size_t i = 0; i < gs.size(); i++)
        m += "99 ";  // layout goes by the rectangles, not by this section
    m += label("\r\nRectangles:      ", 18);
    for (auto &g : gs)
        m += std::to_string(g.x) + " " + std::to_string(g.y) + " " + std::to_string(g.w) + " " + std::to_string(g.h) +
            "\n";
    return m;
}

class Font : public ::testing::Test {
protected:
    temp_dir tmp;
    std::string dir = tmp.path;
    font f;
    Uint32 bg;

    void SetUp() override
    {
        open_test_video();
        bg = rgb(0, 0, 0);
        fill(screen, bg);
        if (f.surface)  // SetUp runs again for each case of a table
            SDL_FreeSurface(f.surface);
        f.surface = display_surface(40, 20);
        fill(f.surface, rgb(40, 40, 40));
        for (int i = 0; i < 5; i++) {
            const glyph &g = glyphs[i];
            fill(f.surface, colour(i), g.x, g.y, g.w, g.h);
            fill(f.surface, rgb(0, 0, 255), g.x, g.y + 10, g.w, g.h);
        }
        f.image_w = 40;
        f.image_h = 20;
        f.frame_w = 40;
        f.frame_h = 20;
        write_file(dir + "test.txt", metrics({glyphs, glyphs + 5}));
        f.LoadMetrics(dir.c_str(), "test.txt", 5, 10);
    }

    Uint32 colour(int glyph_index)
    {
        return rgb(colours[glyph_index][0], colours[glyph_index][1], colours[glyph_index][2]);
    }
};

TEST_F(Font, ReadsTheMetricsFile)
{
    EXPECT_EQ(f.glyph_count, 5);
    EXPECT_EQ(f.glyph_of[(unsigned char)'c'], 3);
    EXPECT_EQ(f.glyph_of[(unsigned char)'z'], 0);
    EXPECT_EQ(f.glyph_widths[4], 99);
    EXPECT_EQ(f.glyph_rects[3].x, 17);
    EXPECT_EQ(f.glyph_rects[3].w, 9);
    EXPECT_EQ(f.glyph_rects[4].h, 8);
    EXPECT_EQ(f.space_width, 5);
    EXPECT_EQ(f.row_height, 10);
    EXPECT_EQ(f.variant, 0);
}

TEST_F(Font, AFileEndingRightAfterItsLastNumberLoads)
{
    std::string m = metrics({glyphs, glyphs + 5});
    ASSERT_EQ(m.back(), '\n');
    m.pop_back();
    write_file(dir + "cut.txt", m);
    testing::internal::CaptureStderr();
    f.LoadMetrics(dir.c_str(), "cut.txt", 5, 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f.glyph_count, 5);
    EXPECT_EQ(f.glyph_rects[4].h, 8);
}

// Only a regular file is read: a FIFO or a folder as metrics once blocked or read as nothing.
TEST_F(Font, MetricsThatAreNoRegularFileAreRefused)
{
    ASSERT_EQ(mkfifo((dir + "fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "folder.txt").c_str(), 0700), 0);
    for (const char *name : {"fifo.txt", "folder.txt"}) {
        testing::internal::CaptureStderr();
        f.LoadMetrics(dir.c_str(), name, 5, 10);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Couldn't load ") + name + "\n");
        EXPECT_EQ(f.glyph_count, 0) << name;
    }
}

TEST_F(Font, ModeZeroAdvancesByWidthPlusOne)
{
    f.x = 20;
    f.y = 30;
    f.Print("ab", 0, 0, 0);
    EXPECT_EQ(f.text_w, 13.0f);
    EXPECT_EQ(f.text_h, 20.0f);
    EXPECT_EQ(f.x, 20.0f);
    EXPECT_EQ(pixel(screen, 20, 30), colour(1));
    EXPECT_EQ(pixel(screen, 24, 37), colour(1));
    EXPECT_EQ(pixel(screen, 25, 30), bg);  // the one-pixel gap
    EXPECT_EQ(pixel(screen, 26, 30), colour(2));
    EXPECT_EQ(pixel(screen, 31, 30), colour(2));
    EXPECT_EQ(pixel(screen, 32, 30), bg);
    EXPECT_EQ(f.TextWidth("a c?"), 6 + 5 + 10 + 4);
}

TEST_F(Font, MissingCharactersShowGlyphZeroAndVariantsStack)
{
    f.x = 0;
    f.y = 0;
    f.Print("z", 0, 0, 0);
    EXPECT_EQ(pixel(screen, 2, 0), colour(0));
    EXPECT_EQ(pixel(screen, 3, 0), bg);
    EXPECT_EQ(f.text_w, 4.0f);
    f.variant = 1;
    f.Print("d", 0, 0, 0);
    EXPECT_EQ(pixel(screen, 0, 7), rgb(0, 0, 255));
    EXPECT_EQ(pixel(screen, 0, 8), bg);
}

TEST_F(Font, AnEmptyTextDrawsNothing)
{
    f.x = 0;
    f.text_w = 50;
    f.Print("", 1, 0, 0);
    EXPECT_EQ(f.text_w, 0.0f);
    EXPECT_EQ(f.x, 120.0f);
}

TEST_F(Font, CentreAndRightAlign)
{
    struct {
        int mode, left, right;
        float x;
    } cases[] = {
        {1, 0, 0, 109},                                      // (240 - 21) / 2
        {1, 30, 180, 94}, {1, 10, 20, 5},                    // (20 - 21 - 10) / 2 truncates toward zero
        {2, 0, 0, 219}, {2, 30, 180, 159}, {7, 30, 180, 3},  // unknown modes draw at the pen
    };
    for (auto c : cases) {
        fill(screen, bg);
        f.x = 3;
        f.y = 0;
        f.Print("a c", c.mode, c.left, c.right);
        EXPECT_EQ(f.x, c.x) << c.mode << " " << c.left << " " << c.right;
        EXPECT_EQ(f.text_w, 21.0f);
        EXPECT_EQ(pixel(screen, (int)c.x, 0), colour(1)) << c.mode;
        EXPECT_EQ(pixel(screen, (int)c.x + 11, 0), colour(3)) << c.mode;
    }
}

TEST_F(Font, JustifiedSpacesShareTheExtraOnePixelAtATime)
{
    f.x = 0;
    f.y = 0;
    f.Print("cc c c c cc", 3, 10, 110);  // 90 wide, 4 spaces, 2.5 extra each
    EXPECT_EQ(f.x, 10.0f);
    EXPECT_EQ(f.text_w, 100.0f);
    // Words start after spaces of 5 + 2, 5 + 3, 5 + 2, 5 + 3.
    for (int start : {10, 37, 55, 72, 90, 100}) {
        EXPECT_EQ(pixel(screen, start, 0), colour(3)) << start;
        EXPECT_EQ(pixel(screen, start - 1, 0), bg) << start;
    }
    EXPECT_EQ(pixel(screen, 108, 0), colour(3));
    EXPECT_EQ(pixel(screen, 109, 0), bg);
}

TEST_F(Font, JustificationLeavesShortLinesAlone)
{
    struct {
        const char *text;
        int left, right;
        float x, text_w;
    } cases[] = {
        {"cc cc c", 10, 110, 10, 60},        // 60 * 1.6 = 96 < 100
        {"ccc cc c", 10, 110, 10, 100},      // 70 * 1.6 >= 100: stretched
        {"ccccccccc", 10, 110, 10, 90},      // no spaces
        {"cc cc c", 0, 0, 4, 60},            // the pen stays; the box is the screen
        {"cccccccccccc c", 0, 140, 4, 140},  // left 0: from the pen, 140 wide
    };
    for (auto c : cases) {
        f.x = 4;
        f.Print(c.text, 3, c.left, c.right);
        EXPECT_EQ(f.x, c.x) << c.text;
        EXPECT_EQ(f.text_w, c.text_w) << c.text;
    }
}

TEST_F(Font, WrappingBreaksAtSpacesAndPairs)
{
    struct {
        const char *text;
        int right;   // the left bound is 20, as is the pen
        int lines;   // y ends this many line steps down
        int c_line;  // line that starts with the c, at the pen
    } cases[] = {
        {"ab cd", 45, 2, 1},       // ab | cd
        {"ab cd", 200, 1, -1},     // one line
        {"ab  cd", 200, 2, 1},     // "ab " | cd
        {"ab   cd", 200, 2, 1},    // "ab  " | cd
        {"ab     cd", 200, 3, 2},  // "ab  " | " " | cd
    };
    for (auto c : cases) {
        fill(screen, bg);
        f.x = 20;
        f.y = 0;
        f.PrintWrapped(c.text, 12, 0, 20, c.right);
        EXPECT_EQ(f.y, 12.0f * c.lines) << c.text;
        EXPECT_EQ(pixel(screen, 20, 0), colour(1)) << c.text;
        EXPECT_EQ(pixel(screen, 26, 0), colour(2)) << c.text;
        for (int line = 1; line < c.lines; line++) {
            EXPECT_EQ(pixel(screen, 20, 12 * line), line == c.c_line ? colour(3) : bg) << c.text << " line " << line;
            EXPECT_EQ(pixel(screen, 30, 12 * line), line == c.c_line ? colour(4) : bg) << c.text << " line " << line;
        }
    }
}

TEST_F(Font, WrappingLimitAndWordsWiderThanTheLine)
{
    struct {
        const char *text;
        int left, right, lines;
    } cases[] = {
        {"ccccc ccccc cccc", 30, 180, 1},   // exactly 150
        {"ccccc ccccc ccccc", 30, 180, 2},  // 160 > 150
        {"cccccccccc", 0, 35, 4},           // ccc | ccc | ccc | c
        {"ab cccccc", 0, 25, 4},            // ab | cc | cc | cc
        {"cc", 0, 5, 2},                    // a glyph wider than the line still goes out
        {"ab", 50, 40, 2},                  // a negative limit
    };
    for (auto c : cases) {
        fill(screen, bg);
        f.x = (float)c.left;
        f.y = 0;
        f.PrintWrapped(c.text, 10, 0, c.left, c.right);
        EXPECT_EQ(f.y, 10.0f * c.lines) << c.text;
    }
    // The cut word keeps every glyph: ccc on the first three lines, c on the last.
    fill(screen, bg);
    f.x = 0;
    f.y = 0;
    f.PrintWrapped("cccccccccc", 10, 0, 0, 35);
    for (int line = 0; line < 4; line++) {
        EXPECT_EQ(pixel(screen, 0, 10 * line), colour(3)) << line;
        EXPECT_EQ(pixel(screen, 20, 10 * line), line < 3 ? colour(3) : bg) << line;
    }
}

TEST_F(Font, WrappedLinesUseTheModeExceptAfterAPair)
{
    f.x = 0;
    f.y = 0;
    f.PrintWrapped("ab  cd", 10, 2, 0, 100);
    EXPECT_EQ(pixel(screen, 0, 0), colour(1));    // ended by a pair: mode 0
    EXPECT_EQ(pixel(screen, 85, 10), colour(3));  // right-aligned: 100 - 15
    EXPECT_EQ(pixel(screen, 95, 10), colour(4));
}

TEST_F(Font, IsInsideIsStrictOnEveryEdge)
{
    f.x = 20;
    f.y = 30;
    f.Print("ab", 0, 0, 0);  // 13 wide, row height 10
    struct {
        int px, py;
        bool inside;
    } cases[] = {{20, 35, false}, {21, 35, true}, {32, 35, true}, {33, 35, false}, {25, 30, false}, {25, 31, true},
        {25, 39, true}, {25, 40, false}};
    for (auto c : cases)
        EXPECT_EQ(f.IsInside(c.px, c.py), c.inside) << c.px << "," << c.py;

    f.row_height = 0;  // like the big level-number font
    EXPECT_FALSE(f.IsInside(25, 30));
    EXPECT_FALSE(f.IsInside(25, 31));
}

TEST_F(Font, BadMetricsLeaveAFontThatDrawsNothing)
{
    std::vector<glyph> many(300, glyph{'c', 17, 0, 9, 8});
    struct {
        const char *what;
        std::string file;  // empty: no file at all
    } cases[] = {
        {"missing", ""},
        {"300 glyphs", metrics(many)},
        {"negative count", metrics({glyphs, glyphs + 5}, "-1")},
        {"no count", metrics({glyphs, glyphs + 5}, "x")},
        {"cut short", metrics({glyphs, glyphs + 5}).substr(0, 60)},
        {"letters for a number", metrics({glyphs, glyphs + 5}).substr(0, 75) + "abc def"},
        // Rectangles must lie in the 40x20 picture: these widths overflowed the layout sums.
        {"widest rectangle", metrics({glyph{'a', 0, 0, 2147483647, 8}})},
        {"past the right edge", metrics({glyph{'a', 30, 0, 11, 8}})},
        {"past the bottom", metrics({glyph{'a', 0, 19, 5, 2}})},
        {"negative corner", metrics({glyph{'a', -2147483647, 0, 5, 8}})},
        {"negative width", metrics({glyph{'a', 4, 0, -5, 8}})},
        {"last number missing", metrics({glyphs, glyphs + 5}).substr(0, metrics({glyphs, glyphs + 5}).size() - 2)},
    };
    for (auto &c : cases) {
        SetUp();  // a good font first, so nothing old may survive
        ::remove((dir + "bad.txt").c_str());
        if (!c.file.empty())
            write_file(dir + "bad.txt", c.file);
        testing::internal::CaptureStderr();
        f.LoadMetrics(dir.c_str(), "bad.txt", 4, 7);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load bad.txt\n") << c.what;
        EXPECT_EQ(f.glyph_count, 0) << c.what;
        EXPECT_EQ(f.space_width, 4) << c.what;
        EXPECT_EQ(f.row_height, 7) << c.what;
        EXPECT_EQ(f.variant, 0) << c.what;
        fill(screen, bg);
        f.x = 0;
        f.y = 0;
        f.Print("abc?z", 0, 0, 0);
        for (int x = 0; x < 30; x++)
            EXPECT_EQ(pixel(screen, x, 2), bg) << c.what << " x " << x;
    }
}

}  // namespace
