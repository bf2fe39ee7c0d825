// Play controls: presses queued while the token glides, clicks and swipes on
// the board, and what empties the queue.
#include "game/pointer.h"
#include "tests/game_media.h"

namespace {

struct Controls : public ::testing::Test {
    void SetUp() override
    {
        open_layout(PORTRAIT);
        settings.device_kind = 4;
        settings.fade_effects = 1;
        // A crossing of ones round the start, a row to glide along to the right.
        set_level(5,
            {"..........", "...1......", "..1S1111..", "...1......", "...1......", "..........", "..........",
                "..........", "..........", "G........."});
    }
    void TearDown() override { drain_events(); }
};

// Each press is one move, in order, the next starting when the last ends.
TEST_F(Controls, PressesDuringAGlideOrTheLevelCardAreMovesInOrder)
{
    struct {
        const char *name;
        bool during_card, transitions;
        std::vector<int> keys;
        int col, row, moves;
    } cases[] = {
        {"three rights in a glide", false, false, {SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}, 6, 2, 3},
        {"up, then right is refused", false, false, {SDLK_UP, SDLK_RIGHT}, 3, 1, 1},
        {"right, then up is refused", false, false, {SDLK_RIGHT, SDLK_UP}, 4, 2, 1},
        {"down, then an illegal up is dropped", false, false, {SDLK_DOWN, SDLK_UP, SDLK_DOWN}, 3, 4, 2},
        {"during the level card", true, false, {SDLK_RIGHT, SDLK_RIGHT}, 5, 2, 2},
        // The board then comes in through two zooms, each with a fresh input record.
        {"during the level card, with transitions", true, true, {SDLK_RIGHT, SDLK_RIGHT}, 5, 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        settings.fade_effects = c.transitions ? 0 : 1;
        if (c.during_card) {
            settings.level = 5;
            level_start();
            frame();
        } else {
            play_level(5);
        }
        for (int key : c.keys)
            press(key);  // two frames each: all within the first glide
        frames(c.transitions ? 200 : 40);
        if (c.during_card) {
            EXPECT_EQ(phase_name, "faza6");
        }
        EXPECT_TRUE(token_at(c.col, c.row)) << token.x << "," << token.y;
        EXPECT_EQ(undo_count, c.moves);
    }
}

// Undo (which ends a glide at once and takes it back) and a question drop the
// queue, whichever key or button undoes.
TEST_F(Controls, UndoAndQuestionsEmptyTheQueue)
{
    const int PAD_B = -1;
    struct {
        const char *name;
        int key;
        int col, row;
    } cases[] = {
        {"undo in a glide", SDLK_u, 3, 2},  // back at the start
        {"the pad's B in a glide", PAD_B, 3, 2},
        {"restart question, answered NO", SDLK_r, 4, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        play_level(5);
        press(SDLK_RIGHT);
        press(SDLK_RIGHT);
        if (c.key == PAD_B)
            press_pad(1);
        else
            press(c.key);
        if (c.key == SDLK_r) {
            ASSERT_EQ(phase_name, "pytanie_are_you_sure_restart");
            press(SDLK_ESCAPE);  // NO
            ASSERT_EQ(phase_name, "faza6");
        }
        frames(40);
        EXPECT_TRUE(token_at(c.col, c.row)) << token.x << "," << token.y;
    }
}

// A restart is undone like a move, also by a U pressed while the level's
// number still shows: it waits its turn like a move would.
TEST_F(Controls, AnUndoDuringTheLevelCardWaitsItsTurn)
{
    for (int reduced : {1, 0}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "transitions");
        settings.fade_effects = reduced;
        play_level(5);
        press(SDLK_RIGHT);
        frames(40);
        ASSERT_TRUE(token_at(4, 2));
        press(SDLK_r);
        press(SDLK_RETURN);  // YES
        ASSERT_TRUE(phase_name == "faza1" || phase_name == "faza2") << "the level card: " << phase_name;
        press(SDLK_u);
        frames(200);
        EXPECT_EQ(phase_name, "faza6");
        EXPECT_TRUE(token_at(4, 2)) << "the restart taken back: " << token.x << "," << token.y;
    }
}

TEST(PointerSwipe, LongerAxisOfAtLeastHalfACell)
{
    open_layout(PORTRAIT);
    struct {
        int dx, dy, dir;
    } cases[] = {
        {30, 0, DIR_RIGHT},
        {-30, 4, DIR_LEFT},
        {2, 40, DIR_DOWN},
        {0, -12, DIR_UP},   // half a cell, just enough
        {11, 0, DIR_NONE},  // a tap that slid
        {0, 0, DIR_NONE},
        {30, 20, DIR_NONE},  // diagonal: no direction
        {30, 15, DIR_RIGHT},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pointer_swipe_dir(c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
}

// The mouse clicks a neighbour cell; a pen taps one or swipes anywhere on the board.
TEST_F(Controls, ClicksTapsAndSwipesOnTheBoard)
{
    int c = cell_px(), tx = 3 * c + c / 2, ty = 2 * c + c / 2;  // the token's middle
    struct {
        const char *name;
        int kind;
        int x0, y0, x1, y1;
        int col, row;
    } cases[] = {
        {"click right of the token", 4, tx + c, ty, tx + c, ty, 4, 2},
        {"click below it", 4, tx, ty + c, tx, ty + c, 3, 3},
        {"click a far cell", 4, tx + 2 * c, ty, tx + 2 * c, ty, 3, 2},
        {"click the token", 4, tx, ty, tx, ty, 3, 2},
        {"click off the board", 4, tx, 10 * c + 5, tx, 10 * c + 5, 3, 2},
        {"pen tap right of the token", 1, tx + c, ty, tx + c, ty, 4, 2},
        {"pen tap on the token", 1, tx, ty, tx + 2, ty + 1, 3, 2},
        {"pen swipe left from the token", 1, tx, ty, tx - c, ty, 2, 2},
        {"pen swipe up far from the token", 1, 8 * c, 8 * c, 8 * c, 7 * c, 3, 1},
        {"pen swipe off the board's start", 1, tx, 10 * c + 5, tx + c, 10 * c + 5, 3, 2},
        {"mouse drag is no swipe", 4, tx - c, ty - c, tx + c, ty - c, 3, 2},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        settings.device_kind = k.kind;
        play_level(5);
        push_pen(k.x0, k.y0, true);
        frame();
        push_pen(k.x1, k.y1, false);
        frames(12);
        EXPECT_TRUE(token_at(k.col, k.row)) << token.x << "," << token.y;
    }
}

// The wheel and the other buttons never act as the pen: not on the board,
// not on "Undo".
TEST_F(Controls, OnlyThePrimaryButtonActs)
{
    int c = cell_px(), tx = 3 * c + c / 2, ty = 2 * c + c / 2;
    int ux = 1 + verdana10.TextWidth("Undo") / 2, uy = 305 + 8;
    for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        SCOPED_TRACE(button);
        play_level(5);
        press(SDLK_RIGHT);
        frames(10);
        ASSERT_EQ(undo_count, 1);
        for (int xy : {0, 1}) {
            for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event e = {};
                e.type = type;
                e.button.button = button;
                e.button.x = (Uint16)(xy ? ux : tx + 2 * c);
                e.button.y = (Uint16)(xy ? uy : ty);
                SDL_PushEvent(&e);
                frame();
            }
        }
        frames(10);
        EXPECT_EQ(undo_count, 1);
        EXPECT_TRUE(token_at(4, 2));
    }
}

}  // namespace
