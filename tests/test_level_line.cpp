// The level line on the game screen: the level's number and title and the
// moves left, in each layout's room beside the board, clear of every button.
#include <cstdlib>

#include "game/level_line.h"
#include "tests/game_media.h"

namespace {

// Saves the display when TRELLUNE_SHOTS names a folder (to look at the layouts).
void shot(const std::string &name)
{
    if (const char *dir = getenv("TRELLUNE_SHOTS"))
        SDL_SaveBMP(screen, (std::string(dir) + "/" + name + ".bmp").c_str());
}

struct box {
    int x0, y0, x1, y1;
    bool meets(const box &o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// A text's box as Print draws it: at the pen, or ending at x (mode 2).
box text_box(font &f, const char *text, int x, int y, int mode)
{
    int w = f.TextWidth(text);
    if (mode == 2)
        x -= w;
    return {x, y, x + w, y + f.row_height};
}

// Every button of the layout (kind 1, or 4 on the desktop) and the pad areas.
std::vector<box> buttons()
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    std::vector<box> b;
    auto add = [&](font &f, const char *t, int x, int y, int mode) { b.push_back(text_box(f, t, x, y, mode)); };
    if (h == 600) {
        const char *column[] = {"Restart", "Save&Quit", "Undo", "Sound On", "Hint", "Redo"};
        for (int i = 0; i < 6; i++)
            add(verdana10, column[i], 310 * s, (10 + 20 * i) * s, 0);
        return b;
    }
    add(verdana7, "X", w, s, 2);
    add(verdana7, "_", 228 * s, s, 2);
    if (h == 320 * s) {
        add(verdana10, "Restart", s, 241 * s, 0);
        add(verdana10, "Save&Quit", w, 241 * s, 2);
        add(verdana10, "Undo", s, 305 * s, 0);
        add(verdana10, "Redo", 40 * s, 305 * s, 0);
        add(verdana10, "Sound On", w, 305 * s, 2);
        add(verdana10, "Hint", s, s, 0);
        for (const pad_area &a : dpad_rects)
            b.push_back({a.x * s, a.y * s, (a.x + a.w) * s, (a.y + a.h) * s});
    } else {
        add(verdana10, "Restart", s, s, 0);
        add(verdana10, "Undo", s, 225 * s, 0);
        add(verdana10, "Redo", 250 * s, 90 * s, 0);
        add(verdana10, "Sound On", w, 225 * s, 2);
        add(verdana10, "Hint", 250 * s, 200 * s, 0);
    }
    return b;
}

TEST(LevelLine, ShowsTheLevelAndTheMovesLeftBesideTheBoardAndTheButtons)
{
    for (const test_layout &l : {DESKTOP, PORTRAIT, PORTRAIT2, LANDSCAPE, SQUARE}) {
        SCOPED_TRACE(l.name);
        open_layout(l);
        set_level(3, {"S1111G"});
        play_level(3);
        frame();
        shot(std::string("line-") + l.name);

        std::vector<level_line_item> items = level_line_items(3, 5);
        if (l.w == l.h) {
            EXPECT_TRUE(items.empty()) << "no room off the board";
            continue;
        }
        int s = settings.scale;
        box board_box = {offset_x, offset_y, offset_x + 240 * s, offset_y + 240 * s};
        std::string all;
        for (level_line_item &i : items) {
            SCOPED_TRACE(i.text);
            box t = text_box(*i.f, i.text.c_str(), i.x, i.y, i.mode);
            EXPECT_TRUE(t.x0 >= 0 && t.y0 >= 0 && t.x1 <= screen_width() && t.y1 <= screen_height());
            EXPECT_FALSE(t.meets(board_box));
            for (const box &b : buttons())
                EXPECT_FALSE(t.meets(b)) << "button at " << b.x0 << "," << b.y0;
            all += i.text + "|";
        }
        EXPECT_NE(all.find("3|"), std::string::npos) << all;  // the level
        EXPECT_NE(all.find("5|"), std::string::npos) << all;  // the moves left
        // The longest title the tool names, cut so that no text meets another.
        std::string saved = media_path;
        media_path = TEST_BUILD_DIR "/media/";
        level_names_read();
        media_path = saved;
        std::vector<level_line_item> named = level_line_items(5, 120);
        for (size_t a = 0; a < named.size(); a++)
            for (size_t b = a + 1; b < named.size(); b++)
                EXPECT_FALSE(
                    text_box(*named[a].f, named[a].text.c_str(), named[a].x, named[a].y, named[a].mode)
                        .meets(text_box(*named[b].f, named[b].text.c_str(), named[b].x, named[b].y, named[b].mode)))
                    << named[a].text << " / " << named[b].text;
        // What is drawn counts down with the moves.
        press(SDLK_RIGHT);
        frames(8);
        ASSERT_TRUE(token_at(1, 0));
        for (level_line_item &i : level_line_items(3, 4)) {
            box t = text_box(*i.f, i.text.c_str(), i.x, i.y, i.mode);
            EXPECT_EQ(pixels_unlike([&] { level_line_draw(); }, t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0), 0) << i.text;
        }
    }
    open_layout(PORTRAIT);
}

// A custom level says so, with as much of its name as fits, clear of the
// board, the buttons and its other texts.
TEST(LevelLine, ACustomLevelShowsItsName)
{
    for (const test_layout &l : {DESKTOP, PORTRAIT, PORTRAIT2, LANDSCAPE}) {
        SCOPED_TRACE(l.name);
        open_layout(l);
        int s = settings.scale;
        box board_box = {offset_x, offset_y, offset_x + 240 * s, offset_y + 240 * s};
        std::vector<level_line_item> items = level_line_items_custom("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 120);
        std::string all;
        for (size_t a = 0; a < items.size(); a++) {
            box t = text_box(*items[a].f, items[a].text.c_str(), items[a].x, items[a].y, items[a].mode);
            EXPECT_TRUE(t.x0 >= 0 && t.y0 >= 0 && t.x1 <= screen_width() && t.y1 <= screen_height()) << items[a].text;
            EXPECT_FALSE(t.meets(board_box)) << items[a].text;
            for (const box &b : buttons())
                EXPECT_FALSE(t.meets(b)) << items[a].text << ": button at " << b.x0 << "," << b.y0;
            for (size_t b = a + 1; b < items.size(); b++)
                EXPECT_FALSE(
                    t.meets(text_box(*items[b].f, items[b].text.c_str(), items[b].x, items[b].y, items[b].mode)))
                    << items[a].text << " / " << items[b].text;
            all += items[a].text + "|";
        }
        EXPECT_NE(all.find("120|"), std::string::npos) << all;
        // The portrait's narrow sides have no room for a name.
        EXPECT_NE(all.find(l.h == 320 * s ? "Own|level|" : "WWW"), std::string::npos) << all;
    }
    open_layout(PORTRAIT);
}

// The level-number picture names the level under its number, on every layout.
TEST(LevelLine, TheLevelNumberPictureShowsTheTitle)
{
    for (const test_layout &l : {DESKTOP, PORTRAIT, PORTRAIT2, LANDSCAPE, SQUARE}) {
        SCOPED_TRACE(l.name);
        open_layout(l);
        std::string saved = media_path;
        media_path = TEST_BUILD_DIR "/media/";
        level_names_read();
        media_path = saved;
        if (level_title(5).empty())
            GTEST_SKIP() << "needs the names the level tool writes (build the level_file target)";
        settings.level = 5;
        draw_level_title();
        shot(std::string("title-") + l.name);
        int s = settings.scale, top = 52 * s;
        auto number_only = [] {
            level_title_picture.Blit();
            bravo80.y = (float)(120 * settings.scale);
            bravo80.Print("5", 1, 0, 0);
        };
        EXPECT_GT(pixels_unlike(number_only, 0, top, -1, verdana12.row_height), 20 * s * s);
        EXPECT_EQ(pixels_unlike(number_only, 0, top + verdana12.row_height, -1, -1), 0) << "one line only";
        EXPECT_EQ(pixels_unlike(number_only, 0, 0, -1, top), 0) << "one line only";
    }
    open_layout(PORTRAIT);
}

TEST(LevelLine, LongTitlesAreCutToTheirRoom)
{
    open_layout(PORTRAIT);
    std::string text = "Level 5: The goal only opens when every other tile is gone";
    std::string cut = level_line_fit(verdana10, text, 100);
    EXPECT_LE(verdana10.TextWidth(cut.c_str()), 100);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ(text.find(cut.substr(0, cut.size() - 3)), 0u);
    EXPECT_EQ(level_line_fit(verdana10, "Level 5", 100), "Level 5");
}

}  // namespace
