// The level select on every layout: each cell's state drawn in its colour, the
// cursor on the furthest level reached, keys and taps, and a level played from
// here coming back when won, with the run's level untouched.
#include <algorithm>
#include <cstdlib>

#include "game/records.h"
#include "render/shapes.h"
#include "screens/level_select.h"
#include "tests/game_media.h"

namespace {

void shot(const std::string &name)
{
    if (const char *dir = getenv("TRELLUNE_SHOTS"))
        SDL_SaveBMP(screen, (std::string(dir) + "/" + name + ".bmp").c_str());
}

// One turn of the loop for the two screens these tests visit.
void turn()
{
    input_pump(input);
    if (screen_name == "gra")
        game_update();
    else if (screen_name == "levels")
        update_level_select();
}

void turns(int n)
{
    for (int i = 0; i < n; i++)
        turn();
}

void tap_select(int x, int y)
{
    push_pen(x, y, true);
    turn();
    push_pen(x, y, false);
    turn();
}

void key(SDLKey k)
{
    push_key(k, true);
    turn();
    push_key(k, false);
    turn();
}

// Level 1 solved without hints, 2 solved with one, 3 reached, the rest locked.
void three_levels()
{
    for (int n = 0; n <= LEVEL_COUNT; n++)
        records[n] = {false, false, -1, -1, -1};
    records[1] = {true, true, 0, 2, 30};
    records[2] = {true, true, 1, 0, 12};
    records[3] = {true, false, -1, -1, -1};
    settings.level = 3;
    save_locked.progress = true;  // nothing of these tests is written
    save_locked.cont = true;
}

// The mean colour of a patch just inside a cell's top-left corner, inside its
// frame and above its number (two digits fill a small cell's width).
SDL_Color patch(int n)
{
    int x, y, side;
    select_cell_box(n, x, y, side);
    int r = 0, g = 0, b = 0, count = 0, in = std::max(1, side / 12) + 2;
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            SDL_Color c;
            SDL_GetRGB(screen_pixel(x + in + i, y + in + j), screen->format, &c.r, &c.g, &c.b);
            r += c.r, g += c.g, b += c.b, count++;
        }
    return {(Uint8)(r / count), (Uint8)(g / count), (Uint8)(b / count), 0};
}

TEST(LevelSelect, EveryLayoutShowsEachStateInItsColourAndTheCursor)
{
    for (const test_layout &l : {DESKTOP, PORTRAIT, PORTRAIT2, LANDSCAPE, SQUARE}) {
        SCOPED_TRACE(l.name);
        open_layout(l);
        level_names_read();  // none here: groups of ten
        three_levels();
        enter_level_select();
        turns(2);
        ASSERT_EQ(screen_name, "levels");
        EXPECT_EQ(select_cursor, 3) << "on the furthest level reached";
        background.Blit();
        select_draw();
        shot(std::string("select-") + l.name);

        SDL_Color no_hints = patch(1), solved = patch(2), reachable = patch(3), locked = patch(4);
        EXPECT_GT(no_hints.r, no_hints.b + 80) << "gold";
        EXPECT_GT(solved.g, solved.r + 40) << "green";
        EXPECT_GT(solved.g, solved.b + 20) << "green";
        EXPECT_GT(reachable.b, reachable.r + 60) << "blue";
        EXPECT_LT(locked.r + locked.g + locked.b, 200) << "dark";
        for (int n : {5, 40, 80}) {
            SDL_Color other = patch(n);
            EXPECT_TRUE(other.r == locked.r && other.g == locked.g && other.b == locked.b) << "level " << n;
        }

        // The cursor's light frame, and every cell on the screen, none on another.
        int x, y, side;
        select_cell_box(3, x, y, side);
        SDL_Color edge;
        SDL_GetRGB(screen_pixel(x, y + side / 2), screen->format, &edge.r, &edge.g, &edge.b);
        EXPECT_GT(edge.r + edge.g + edge.b, 650);
        for (int n = 1; n <= LEVEL_COUNT; n++) {
            int x2, y2, s2;
            select_cell_box(n, x2, y2, s2);
            ASSERT_TRUE(x2 >= 0 && y2 >= 0 && x2 + s2 <= screen_width() && y2 + s2 <= screen_height()) << n;
            if (n > 1) {
                int px, py, ps;
                select_cell_box(n - 1, px, py, ps);
                ASSERT_TRUE(x2 >= px + ps || y2 >= py + ps) << n;
            }
        }
        EXPECT_GE(side, 20 * settings.scale) << "big enough to tap";

        // Solved before records were kept: its hints are unknown, so it is no
        // solve "without hints".
        records[2] = {true, true, -1, -1, -1};
        background.Blit();
        select_draw();
        EXPECT_EQ(patch(2).r, solved.r);
        EXPECT_EQ(patch(2).g, solved.g);
    }
    open_layout(PORTRAIT);
}

TEST(LevelSelect, KeysAndTapsChooseAndAWonLevelComesBack)
{
    open_layout(PORTRAIT);
    level_names_read();
    three_levels();
    set_level(1, {"S1G"});
    enter_level_select();
    turns(2);

    key(SDLK_RIGHT);  // onto the locked level 4: nothing starts
    EXPECT_EQ(select_cursor, 4);
    key(SDLK_RETURN);
    EXPECT_EQ(screen_name, "levels");
    key(SDLK_UP);  // from the first row: stays
    EXPECT_EQ(select_cursor, 4);
    for (int i = 0; i < 8; i++)
        key(SDLK_DOWN);
    EXPECT_EQ(select_cursor, SELECT_CUSTOM);  // the bottom row: "Custom levels", then Exit
    key(SDLK_RIGHT);
    EXPECT_EQ(select_cursor, SELECT_EXIT);
    key(SDLK_UP);
    EXPECT_EQ(select_cursor, 71);

    // A tap on level 1 starts it, aside from the run.
    int x, y, side;
    select_cell_box(1, x, y, side);
    tap_select(x + side / 2, y + side / 2);
    EXPECT_EQ(screen_name, "gra");
    EXPECT_EQ(settings.level, 1);
    reach("faza6", 400);
    ASSERT_EQ(phase_name, "faza6");
    key(SDLK_RIGHT);
    turns(10);
    key(SDLK_RIGHT);
    run_until([] { return screen_name != "gra"; }, 40);
    EXPECT_EQ(screen_name, "levels");
    EXPECT_EQ(select_cursor, 1);
    EXPECT_EQ(settings.level, 3) << "the run's level stays";
    EXPECT_EQ(records[1].undos, 0) << "the better solve is kept";
    turns(2);
    shot("select-solved");

    // Escape goes back to the menu.
    key(SDLK_ESCAPE);
    EXPECT_EQ(screen_name, "intro");
    save_locked = save_lock_state{};
}

}  // namespace
