// The game screen frame by frame: its phases, moves by keys and pad taps,
// and what a won level or a dead end leads to.
#include "tests/game_media.h"

namespace {

struct GameScreen : public ::testing::Test {
    void SetUp() override
    {
        open_layout(PORTRAIT);
        settings.device_kind = 1;
        // A row of ones to glide along; the goal far below keeps the level open.
        set_level(5, {"S1111.....", "....1.....", "....1.....", "1.........", "G........."});
    }
};

// Runs from level_start and returns the phase of each frame as it began.
std::vector<std::string> phases_until_play()
{
    std::vector<std::string> seen;
    for (int i = 0; i < 400 && phase_name != "faza6"; i++) {
        seen.push_back(phase_name);
        frame();
    }
    return seen;
}

int count(const std::vector<std::string> &v, const char *phase)
{
    int n = 0;
    for (const std::string &p : v)
        n += p == phase;
    return n;
}

TEST_F(GameScreen, WithTransitionsTheLevelNumberBoardAndCellsComeInTurn)
{
    settings.fade_effects = 0;
    settings.level = 5;
    level_start();
    std::vector<std::string> seen = phases_until_play();
    ASSERT_EQ(phase_name, "faza6");

    // The level number zooms in for fps + 1 frames, stays 91, then two transitions.
    EXPECT_EQ(count(seen, "faza1"), 21);
    EXPECT_EQ(count(seen, "faza2"), 91);
    EXPECT_EQ(count(seen, "faza3"), 1);
    EXPECT_EQ(count(seen, "faza4"), 21);
    EXPECT_EQ(count(seen, "faza5"), 21);
    std::vector<std::string> order;
    for (const std::string &p : seen)
        if (order.empty() || order.back() != p)
            order.push_back(p);
    EXPECT_EQ(order, (std::vector<std::string>{"faza1", "faza2", "faza3", "faza4", "faza5"}));
    // The last transition: the cells fade in over the empty board.
    EXPECT_EQ(fader.type, 1);
    EXPECT_EQ(fader.done, 1);
}

TEST_F(GameScreen, WithoutTransitionsPlayFollowsTheWait)
{
    settings.fade_effects = 1;
    settings.level = 5;
    level_start();
    std::vector<std::string> seen = phases_until_play();
    ASSERT_EQ(phase_name, "faza6");
    // "faza1" is passed in the first frame, which already counts as one of the wait.
    EXPECT_EQ(count(seen, "faza1"), 1);
    EXPECT_EQ(count(seen, "faza2"), 90);
    EXPECT_EQ(count(seen, "faza4") + count(seen, "faza5"), 0);
    // The frame that turned "faza3" into play drew the token on its start cell.
    int px, py;
    ASSERT_TRUE(token_solid_point(px, py));
    EXPECT_EQ(screen_pixel(px, py), pixel(token.surface, px, py));
}

TEST_F(GameScreen, AKeyEndsTheWaitEvenWhenPressedDuringTheZoom)
{
    for (int effects : {0, 1}) {
        settings.fade_effects = effects;
        settings.level = 5;
        level_start();
        frame();
        push_key(SDLK_SPACE, true);
        frame();
        push_key(SDLK_SPACE, false);
        std::vector<std::string> seen = phases_until_play();
        EXPECT_EQ(count(seen, "faza2"), effects ? 0 : 1) << effects;
        EXPECT_EQ(phase_name, "faza6");
    }
}

TEST_F(GameScreen, AHeldKeyGlidesAlongTheRowAndStopsAtTheFirstIllegalMove)
{
    play_level(5);
    push_key(SDLK_RIGHT, true);
    // One cell per 8 frames, without a pause between the moves.
    for (int cell = 1; cell <= 4; cell++) {
        frames(4);
        EXPECT_EQ(token.x, cell_x(cell - 1) + 12.0f) << cell;  // half-way
        frames(4);
        EXPECT_TRUE(token_at(cell, 0)) << cell;
    }
    EXPECT_EQ(move_dir, DIR_NONE);
    frames(30);
    EXPECT_TRUE(token_at(4, 0));
    EXPECT_EQ(undo_count, 4);
    EXPECT_EQ(board[0][0], 0);  // start and the ones used up behind the token
    EXPECT_EQ(board[3][0], 0);
    EXPECT_EQ(screen_name, "gra");
    push_key(SDLK_RIGHT, false);
    frame();
}

// The other key goes down while a move is gliding, so both are held at rest.
TEST_F(GameScreen, DownWinsOverRightWhenBothAreLegal)
{
    struct {
        const char *row1;
        int col, row;
    } cases[] = {{".1........", 1, 1}, {"..1.......", 2, 0}};
    for (const auto &c : cases) {
        set_level(6, {"S11.......", c.row1, ".1........", "1.........", "G........."});
        play_level(6);
        push_key(SDLK_RIGHT, true);
        frames(2);
        push_key(SDLK_DOWN, true);
        frames(6);  // first move done: the token rests on (1, 0)
        ASSERT_TRUE(token_at(1, 0));
        frames(8);
        EXPECT_TRUE(token_at(c.col, c.row)) << c.row1;
        push_key(SDLK_RIGHT, false);
        push_key(SDLK_DOWN, false);
        frames(2);
    }
}

TEST_F(GameScreen, PadTapsMoveOnlyOnKind1AndOnlyStrictlyInside)
{
    set_level(7,
        {"..........", "..........", "..........", "..........", "....S.....", "....1.....", "....1.....", "1.........",
            "G........."});
    struct {
        int kind, x, y;
        bool moves;
    } cases[] = {
        {1, 100, 290, true},
        {4, 100, 290, false},
        {2, 100, 290, false},
        {1, 88, 290, false},
        {1, 146, 290, false},
        {1, 100, 283, false},
        {1, 100, 315, false},
        {1, 89, 284, true},
        {1, 145, 314, true},
    };
    for (const auto &c : cases) {
        settings.device_kind = c.kind;
        play_level(7);
        tap(c.x, c.y);
        frames(8);
        EXPECT_EQ(token_at(4, 5), c.moves) << c.kind << " " << c.x << "," << c.y;
        EXPECT_EQ(undo_count, c.moves ? 1 : 0);
    }
}

TEST_F(GameScreen, EachPadAreaMovesItsWay)
{
    set_level(7,
        {"..........", "..........", "..........", "...1......", "..1S1.....", "...1......", "..........", "1.........",
            "G........."});
    struct {
        int x, y, col, row;
    } cases[] = {{117, 300, 3, 5}, {117, 260, 3, 3}, {176, 280, 4, 4}, {58, 280, 2, 4}};
    for (const auto &c : cases) {
        play_level(7);
        tap(c.x, c.y);
        frames(8);
        EXPECT_TRUE(token_at(c.col, c.row)) << c.x << "," << c.y;
    }
}

// A key and a pad tap in one frame: the pad's move is made, both are recorded.
TEST_F(GameScreen, APadTapWinsOverAKeyInTheSameFrame)
{
    set_level(8, {"S11.......", ".1........", ".1........", "1.........", "G........."});
    play_level(8);
    push_key(SDLK_RIGHT, true);
    frames(2);
    push_pen(117, 300, true);  // the down area, while the first move glides
    frames(6);
    ASSERT_TRUE(token_at(1, 0));
    ASSERT_EQ(undo_count, 1);
    frame();  // at rest: right held and the pen on "down", both legal
    EXPECT_EQ(move_dir, DIR_DOWN);
    EXPECT_EQ(undo_count, 3);
    push_pen(117, 300, false);
    push_key(SDLK_RIGHT, false);
    frames(9);
    EXPECT_TRUE(token_at(1, 1));
}

TEST_F(GameScreen, TheTokenIsDrawnOverTheCells)
{
    play_level(5);
    int px, py;
    ASSERT_TRUE(token_solid_point(px, py));
    press(SDLK_RIGHT);
    frames(8);
    ASSERT_TRUE(token_at(1, 0));
    ASSERT_EQ(board[1][0], 1);  // a live cell under the token
    frame();
    EXPECT_EQ(screen_pixel((int)token.x + px, (int)token.y + py), pixel(token.surface, px, py));
}

// Level 12 is won by one step: progress is saved and level 13 starts.
TEST_F(GameScreen, AWonLevelSavesProgressAndStartsTheNext)
{
    set_level(12, {"SG"});
    set_level(13, {"..S1G"});
    settings.music_vol = 3;
    play_level(12);
    press(SDLK_RIGHT);
    frames(8);
    EXPECT_EQ(read_file(media_path + "cont.tll"), "13");
    EXPECT_EQ(read_file(media_path + "opt.tll"), "3 8 0 1 1 0");
    EXPECT_EQ(settings.level, 13);
    EXPECT_EQ(screen_name, "gra");
    EXPECT_EQ(phase_name, "faza2");  // level 13 began in that frame
    EXPECT_EQ(board[3][0], 1);
    EXPECT_TRUE(token_at(2, 0));
    EXPECT_EQ(undo_count, 0);
}

TEST_F(GameScreen, WinningTheLastLevelEndsTheGame)
{
    set_level(80, {"S1G"});
    write_file(media_path + "cont.tll", "80");
    play_level(80);
    press(SDLK_RIGHT);
    frames(8);
    ASSERT_EQ(screen_name, "gra");
    press(SDLK_RIGHT);
    frames(8);
    EXPECT_EQ(screen_name, "koniecgry");
    EXPECT_EQ(settings.level, 80);
    EXPECT_EQ(read_file(media_path + "cont.tll"), "80");
    EXPECT_EQ(level_stuck, 0);
}

// The dead-end frame still draws the board; the bad-level screen then takes
// that picture as the old one of its transition.
TEST_F(GameScreen, ADeadEndLeadsToTheBadLevelScreenAfterTheFrameIsDrawn)
{
    set_level(9, {"S1..G"});
    play_level(9);
    int px, py;
    ASSERT_TRUE(token_solid_point(px, py));
    push_key(SDLK_RIGHT, true);
    for (int i = 0; i < 8; i++) {
        ASSERT_EQ(screen_name, "gra") << i;
        frame();
    }
    EXPECT_EQ(screen_name, "bad");
    EXPECT_EQ(level_stuck, 1);
    EXPECT_EQ(pixel(screen2[0], 24 + px, py), pixel(token.surface, px, py));
    EXPECT_EQ(read_file(media_path + "cont.tll"), "");
    push_key(SDLK_RIGHT, false);
}

}  // namespace
