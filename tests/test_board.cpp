// Starting a level, the backdrop of every layout, the cells, and the bursts.
#include "tests/game_media.h"

namespace {

struct Board : public ::testing::Test {
    void SetUp() override
    {
        open_layout(PORTRAIT);
        settings.fade_effects = 0;  // full motion: the transitions and the sparks run
    }
};

TEST(BoardPictures, TenLevelsShareASet)
{
    struct {
        int level;
        const char *cells, *board;
    } cases[] = {
        {1, "klocki.jpg", "1.jpg"},
        {10, "klocki.jpg", "1.jpg"},
        {11, "klocki2.jpg", "2.jpg"},
        {20, "klocki2.jpg", "2.jpg"},
        {41, "klocki5.jpg", "5.jpg"},
        {71, "klocki8.jpg", "8.jpg"},
        {80, "klocki8.jpg", "8.jpg"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(cell_sheet_name(c.level), c.cells) << c.level;
        EXPECT_EQ(board_picture_name(c.level), c.board) << c.level;
    }
}

TEST_F(Board, LevelStartCopiesTheLevelAndResetsPlay)
{
    set_level(7,
        {"..........", ".....S....", "..........", "..........", "..........", "..........", "..........", "..S......G",
            "1>^<v.abcA"});
    // Leftovers of a level in play.
    undo_count = 9;
    move_dir = DIR_UP;
    move_frames = 3;
    token_frame = 12.5f;
    level_won = level_stuck = 1;
    burst_spawn(0, 0);
    input.last_key_down = KEY_DOWN;
    screen_name = "intro";

    settings.level = 7;
    level_start();

    EXPECT_EQ(screen_name, "gra");
    EXPECT_EQ(phase_name, "faza1");
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++)
            ASSERT_EQ(board[x][y], level_store[6][x][y]) << x << "," << y;
    for (int i = 0; i <= LEVEL_SIDE; i++) {
        EXPECT_EQ(board[LEVEL_SIDE][i], 0);
        EXPECT_EQ(board[i][LEVEL_SIDE], 0);
    }
    EXPECT_EQ(board[9][7], CELL_GOAL);
    EXPECT_EQ(board[6][8], CELL_TELEPORT_A1);
    // Two start cells: the later column wins.
    EXPECT_TRUE(token_at(5, 1));
    EXPECT_EQ(undo_count, 0);
    EXPECT_EQ(move_dir, DIR_NONE);
    EXPECT_EQ(move_frames, 0);
    EXPECT_EQ(token_frame, 0.0f);
    EXPECT_EQ(level_won, 0);
    EXPECT_EQ(level_stuck, 0);
    EXPECT_EQ(burst_timer[0], 0);
    EXPECT_EQ(bursts[0].particles, nullptr);
    EXPECT_EQ(input.last_key_down, 0);
    EXPECT_EQ(cell_sheet.frame_w, 24.0f);
    // The level number zooms in from the lower right, for one second.
    EXPECT_EQ(fader.done, 0);
    EXPECT_EQ(fader.type, 6);
    EXPECT_EQ(fader.direction, 5);
    EXPECT_EQ(fader.duration, fps);
    EXPECT_EQ(fader.distance_a, 120);
}

TEST_F(Board, ALevelWithoutStartLeavesTheTokenWhereItWas)
{
    set_level(3, {"1.........", "..G......."});
    token.x = 48;
    token.y = 72;
    settings.level = 3;
    level_start();
    EXPECT_TRUE(token_at(2, 3));
}

// A damaged cont.tll may hold any number: the level is clamped into 1..80.
TEST_F(Board, LevelNumbersOutsideTheGameAreClamped)
{
    set_level(1, {"S1G"});
    set_level(80, {"S11G"});
    struct {
        int asked, played;
    } cases[] = {{0, 1}, {-5, 1}, {81, 80}, {100000, 80}, {-2147483647, 1}};
    for (const auto &c : cases) {
        settings.level = c.asked;
        level_start();
        EXPECT_EQ(settings.level, c.played) << c.asked;
        EXPECT_EQ(board[3][0], c.played == 80 ? CELL_GOAL : 0) << c.asked;
        EXPECT_NE(board_picture.surface, nullptr);
    }
}

// The board picture of the level's set is on screen, not the previous one.
TEST_F(Board, EachLevelLoadsItsPictureSet)
{
    set_level(10, {"S1G"});
    set_level(11, {"S1G"});
    sprite expected;
    for (int n : {10, 11}) {
        settings.level = n;
        level_start();
        testing::internal::CaptureStderr();
        expected.Load(media_path.c_str(), board_picture_name(n).c_str(), false);
        testing::internal::GetCapturedStderr();
        ASSERT_NE(expected.surface, nullptr);
        fill(screen, 0);
        draw_backdrop();
        for (int p : {3, 100, 230})
            EXPECT_EQ(screen_pixel(p, p), pixel(expected.surface, p, p)) << n;
    }
}

// Each layout: the board picture at the board's corner, the panel only outside it.
TEST(Backdrop, EveryLayoutDrawsItsParts)
{
    for (const test_layout &l : {PORTRAIT, LANDSCAPE, SQUARE, DESKTOP}) {
        SCOPED_TRACE(l.name);
        open_layout(l);
        set_level(1, {"S1G"});
        settings.level = 1;
        level_start();
        int s = l.scale, side = 240 * s;

        Uint32 marker = rgb(1, 2, 3);
        fill(screen, marker);
        draw_backdrop();

        // The board picture, at the corner and at the far end.
        for (int p : {2, side - 3})
            EXPECT_EQ(screen_pixel(offset_x + p, offset_y + p), pixel(board_picture.surface, p, p));
        // The panel where the board does not reach, taken from the same place.
        struct point {
            int x, y;
        };
        // None on the square screen: the board fills it.
        std::vector<point> panel = l.h == 600 ? std::vector<point>{{2, 2}, {799, 599}, {650, 300}}
            : l.w == 320                      ? std::vector<point>{{side + 1, 2}, {319, 239}}
            : l.h == 320 * s                  ? std::vector<point>{{2, side + 1}, {side - 1, l.h - 1}}
                                              : std::vector<point>{};
        for (point p : panel)
            EXPECT_EQ(screen_pixel(p.x, p.y), pixel(panel_picture.surface, p.x, p.y)) << p.x << "," << p.y;

        // Cells: on every layout a cell stands at offset + C * (column, row).
        memset(board, 0, sizeof board);
        board[3][4] = 5;
        fill(screen, marker);
        draw_cells();
        int c = 24 * s, x = offset_x + c * 3, y = offset_y + c * 4;
        // Frame 4 of the sheet (code 5), 5th of its first row.
        EXPECT_EQ(screen_pixel(x + c / 2, y + c / 2), pixel(cell_sheet.surface, 4 * c + c / 2, c / 2));
        EXPECT_EQ(screen_pixel(x - 1, y + c / 2), marker);  // the empty cell left of it
        EXPECT_EQ(screen_pixel(x + c, y + c / 2), marker);  // and right of it
        EXPECT_EQ(screen_pixel(x + c / 2, y - 1), marker);
    }
    open_layout(PORTRAIT);
}

TEST_F(Board, CellOfColumn3Row4OnTheSmallScreen)
{
    memset(board, 0, sizeof board);
    board[3][4] = 1;
    fill(screen, rgb(1, 2, 3));
    draw_cells();
    EXPECT_EQ(screen_pixel(72, 96), pixel(cell_sheet.surface, 0, 0));
    EXPECT_EQ(screen_pixel(71, 96), rgb(1, 2, 3));
    EXPECT_EQ(screen_pixel(72, 95), rgb(1, 2, 3));
}

// --- bursts --------------------------------------------------------------------------

int particles_in(const emitter &e)
{
    int n = 0;
    for (particle *p = e.particles; p; p = p->next)
        n++;
    return n;
}

TEST_F(Board, ABurstSpraysOverItsCellForOneSecondAndLastsTwo)
{
    bursts_reset();
    offset_x = offset_y = 0;
    burst_spawn(48, 72);
    emitter &e = bursts[0];
    EXPECT_EQ(burst_timer[0], 40);
    EXPECT_EQ(e.x, 48);
    EXPECT_EQ(e.y, 72);
    EXPECT_EQ(e.x_spread, 24);
    EXPECT_EQ(e.end_frame, 20);
    EXPECT_FLOAT_EQ(e.rate, 0.75f);
    EXPECT_FLOAT_EQ(e.speed, 0.5f);
    EXPECT_EQ(e.life_spread, 10);
    EXPECT_EQ(e.fade_frames, 6);

    bursts_update_draw();
    // The first frame: 15 at once; all of them start inside the cell.
    ASSERT_EQ(particles_in(e), 15);
    for (particle *p = e.particles; p; p = p->next) {
        EXPECT_GE(p->x, 48.0f - 0.6f);
        EXPECT_LT(p->x, 72.0f + 0.6f);
    }
    bursts_tick();
    for (int i = 1; i < 40; i++) {
        bursts_update_draw();
        bursts_tick();
    }
    EXPECT_EQ(burst_timer[0], 0);
    // A run-out slot is neither moved nor drawn any more.
    int age = e.age;
    bursts_update_draw();
    EXPECT_EQ(e.age, age);
}

TEST_F(Board, ASixthBurstIsDroppedAndTheFirstFreeSlotIsReused)
{
    bursts_reset();
    for (int i = 0; i < 5; i++) {
        burst_spawn(24 * i, 0);
        for (int k = 0; k < 3; k++) {  // staggered by three frames each
            bursts_update_draw();
            bursts_tick();
        }
    }
    burst_spawn(0, 216);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(bursts[i].y, 0) << i;  // none was re-armed for the sixth

    // Slot 0 runs out first; the next burst takes it, its old sparks fly on.
    while (burst_timer[0] > 0) {
        bursts_update_draw();
        bursts_tick();
    }
    EXPECT_GT(burst_timer[1], 0);
    bursts_update_draw();  // slot 0's sparks stay frozen now
    particle *old = bursts[0].particles;
    burst_spawn(0, 216);
    EXPECT_EQ(bursts[0].y, 216);
    EXPECT_EQ(burst_timer[0], 40);
    EXPECT_EQ(bursts[0].particles, old);

    bursts_reset();
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(burst_timer[i], 0);
        EXPECT_EQ(bursts[i].particles, nullptr);
    }
}

}  // namespace
