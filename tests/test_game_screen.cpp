// The game screen frame by frame: its phases, moves by keys and pad taps,
// and what a won level or a dead end leads to.
#include <set>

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

// Reduced motion: no zooms, the level card stays its time and then crosses
// into play in a few frames; a move leaves no sparks.
TEST_F(GameScreen, WithReducedMotionTheCardCrossFadesIntoPlayWithoutSparks)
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
    // The frame that turned "faza3" into play drew the token on its start
    // cell, the card fading out over it: the token shows once it has gone.
    int px, py;
    ASSERT_TRUE(token_solid_point(px, py));
    EXPECT_NE(screen_pixel(px, py), pixel(token.surface, px, py));
    int frames_left = fade_cross_frames_left();
    EXPECT_GE(frames_left, 2);
    EXPECT_LE(frames_left, fps / 2) << "a short cross-fade";
    frames(frames_left);
    EXPECT_NE(screen_pixel(px, py), pixel(token.surface, px, py)) << "the card still shows a little";
    frame();
    EXPECT_EQ(screen_pixel(px, py), pixel(token.surface, px, py));

    press(SDLK_RIGHT);
    frames(8);
    ASSERT_TRUE(token_at(1, 0));
    for (int i = 0; i < BURST_SLOTS; i++)
        EXPECT_EQ(burst_timer[i], 0) << "no sparks";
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
    EXPECT_EQ(read_file(media_path + "opt.tll"), "3 8 0 1 1 0 0");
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

// A move ends with the move sound and a burst of sparks over the cell left.
TEST_F(GameScreen, AMoveEndsWithItsSoundAndABurstOverTheCellLeft)
{
    play_level(5);
    settings.fade_effects = 0;  // sparks come with full motion only
    listening heard;
    push_key(SDLK_RIGHT, true);
    frame();
    push_key(SDLK_RIGHT, false);
    for (int i = 1; i < 8; i++) {
        EXPECT_EQ(heard.calls({"play"}).size(), 0u) << "frame " << i;
        frame();
    }
    ASSERT_TRUE(token_at(1, 0));
    EXPECT_EQ(heard.calls({"play"}), (std::vector<std::string>{"play 1 1"}));

    // One slot runs, for two seconds of frames (one already ticked off).
    int running = 0, slot = 0;
    for (int i = 0; i < BURST_SLOTS; i++)
        if (burst_timer[i] > 0) {
            running++;
            slot = i;
        }
    ASSERT_EQ(running, 1);
    EXPECT_EQ(burst_timer[slot], 2 * 20 - 1);
    const emitter &e = bursts[slot];
    int c = cell_px();
    struct {
        const char *name;
        double value, expected;
    } fields[] = {
        {"x", (double)e.x, cell_x(0)},
        {"y", (double)e.y, cell_y(0)},
        {"x_spread", (double)e.x_spread, (double)c},
        {"y_spread", (double)e.y_spread, (double)c},
        {"end_frame", (double)e.end_frame, 20},
        {"burst_count", (double)e.burst_count, 15},
        {"rate", (double)e.rate, 0.75},
        {"angle", (double)e.angle, 0},
        {"angle_spread", (double)e.angle_spread, 360},
        {"speed", (double)e.speed, 0.5},
        {"life", (double)e.life, 20},
        {"life_spread", (double)e.life_spread, 10},
        {"fade_frames", (double)e.fade_frames, 6},
        {"alpha", (double)e.alpha, 250},
        {"alpha_spread", (double)e.alpha_spread, 500},
        {"frames", (double)e.frames, 6},
        {"random_frame", (double)e.random_frame, 1},
        {"start_frame", (double)e.start_frame, 0},
    };
    for (const auto &f : fields)
        EXPECT_NEAR(f.value, f.expected, 1e-6) << f.name;

    // The burst fired in that frame: its sparks stand over the cell left.
    int sparks = 0;
    for (particle *p = e.particles; p; p = p->next, sparks++) {
        EXPECT_GE(p->x, cell_x(0) - 1);
        EXPECT_LT(p->x, cell_x(0) + c + 1);
        EXPECT_GE(p->y, cell_y(0) - 1);
        EXPECT_LT(p->y, cell_y(0) + c + 1);
    }
    EXPECT_GE(sparks, 15);
}

// Layers of a play frame: cells over the backdrop, sparks over the cells, the
// token over the sparks. A spark is put where one of its solid pixels covers a
// solid pixel of the layer below or above it.
TEST_F(GameScreen, SparksLieBetweenTheCellsAndTheToken)
{
    play_level(5);              // the token rests on (0, 0); (1, 0) is a live cell
    settings.fade_effects = 0;  // sparks come with full motion only
    frame();
    int tx, ty, sx, sy;
    ASSERT_TRUE(token_solid_point(tx, ty));
    ASSERT_TRUE(solid_point(particle_picture, sx, sy));
    int c = cell_px();
    struct {
        const char *over;
        int x, y;  // the screen point checked
        bool spark_on_top;
    } cases[] = {
        {"a live cell", (int)cell_x(1) + c / 2, (int)cell_y(0) + c / 2, true},
        {"the token", (int)token.x + tx, (int)token.y + ty, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.over);
        Uint32 under = screen_pixel(k.x, k.y);
        Uint32 spark = pixel(particle_picture.surface, sx, sy);
        ASSERT_NE(under, spark) << "the test needs a spark that shows";

        // A quiet burst slot that holds one still spark, opaque, in frame 0.
        bursts_reset();
        burst_spawn(0, 0);
        bursts[0].burst_count = 0;
        bursts[0].rate = 0;
        bursts[0].particles = new particle{100, (float)(k.x - sx), (float)(k.y - sy), 0, 1, 0, 1023, 0, 0, nullptr};
        frame();
        EXPECT_EQ(screen_pixel(k.x, k.y), k.spark_on_top ? spark : under);
    }
    bursts_reset();
}

// A tune of the five is drawn at every level start, restarts included.
TEST_F(GameScreen, EveryLevelStartDrawsOneOfTheFiveTunes)
{
    srand(11);
    listening heard;
    for (int i = 0; i < 60; i++) {
        settings.level = 5;
        level_start();
    }
    std::vector<std::string> tunes = heard.calls({"music"});
    ASSERT_EQ(tunes.size(), 60u);
    std::set<std::string> drawn(tunes.begin(), tunes.end());
    EXPECT_EQ(drawn,
        (std::set<std::string>{
            "music tl_gra.mod", "music tl_gra2.mod", "music tl_gra3.mod", "music tl_gra4.mod", "music tl_gra5.mod"}));
    drain_events();
}

}  // namespace
