// A custom level in play: its own board and pictures, the normal rules, and
// its end handed to whoever started it, with the run and the 80 levels'
// records left as they were.
#include "game/custom_levels.h"
#include "game/hints.h"
#include "game/level_code.h"
#include "game/records.h"
#include "screens/end_screens.h"
#include "tests/game_media.h"

namespace {

lc_level custom_of(std::initializer_list<const char *> rows, const std::string &name, int look)
{
    lc_level lv{};
    int r = 0;
    for (const char *row : rows) {
        for (int c = 0; row[c]; c++)
            lv.grid[10 * r + c] = (int8_t)std::max(0, lc_code_of(row[c]));
        r++;
    }
    lv.name = name;
    lv.look = look;
    return lv;
}

// What the custom level's end handed over; like any screen it goes elsewhere.
std::vector<int> ends;
void note_end(bool won)
{
    ends.push_back(won ? 1 : 0);
    screen_name = "elsewhere";
}

struct CustomPlay : public ::testing::Test {
    void SetUp() override
    {
        open_layout(PORTRAIT);
        ends.clear();
        custom_levels.clear();
        for (level_record &r : records)
            r = {false, false, -1, -1, -1};
        settings.level = 7;  // the run's level
        set_level(7, {"S1G"});
    }
    void TearDown() override { replay_leave(); }
    void start(const lc_level &lv)
    {
        drain_events();
        level_start_custom(lv, note_end);
        reach("faza6", 400);
        ASSERT_EQ(phase_name, "faza6");
    }
};

TEST_F(CustomPlay, AWinIsHandedBackAndMarkedInTheListOnly)
{
    lc_level lv = custom_of({"..........", ".S11G"}, "Corridor", 5);
    ASSERT_EQ(custom_add(lc_encode(lv), "Mine"), 0);
    start(lv);
    EXPECT_TRUE(level_is_custom());
    EXPECT_TRUE(token_at(1, 1));
    EXPECT_EQ(board[4][1], CELL_GOAL);
    EXPECT_EQ(board[2][0], CELL_EMPTY) << "not the run's level";
    // Its look is the sixth picture set, as levels 51 to 60 have.
    sprite sixth, first;
    sixth.Load(media_path.c_str(), "klocki6.jpg", false);
    first.Load(media_path.c_str(), "klocki.jpg", false);
    ASSERT_NE(pixel(sixth.surface, 30, 5), pixel(first.surface, 30, 5));
    EXPECT_EQ(pixel(cell_sheet.surface, 30, 5), pixel(sixth.surface, 30, 5));

    press(SDLK_RIGHT, 3);
    frames(30);
    EXPECT_EQ(ends, std::vector<int>{1});
    EXPECT_FALSE(level_is_custom());
    EXPECT_TRUE(custom_levels[0].won);
    EXPECT_EQ(settings.level, 7);
    EXPECT_EQ(read_file(media_path + "cont.tll"), "");
    for (const level_record &r : records)
        EXPECT_FALSE(r.reached || r.solved);
}

// On the square layout the Hint button stands on two empty cells of the
// board: the custom level's cells, not those of the run's level.
TEST_F(CustomPlay, TheHintButtonKeepsOffTheCustomLevelsCells)
{
    open_layout(SQUARE);
    settings.hints = 1;
    set_level(7, {"S1G"});  // the run's level leaves the top row's first spots empty
    lc_level lv = custom_of({"S111111111", "........1.", "........1G"}, "Top row", 0);
    start(lv);
    int x, y, variant;
    ASSERT_TRUE(hint_button_place(x, y, variant));
    int c = cell_px(), col = (x - offset_x) / c, row = (y - offset_y) / c;
    EXPECT_EQ(board[col][row], CELL_EMPTY) << col << "," << row;
    EXPECT_EQ(board[col + 1][row], CELL_EMPTY) << col + 1 << "," << row;
    open_layout(PORTRAIT);
}

TEST_F(CustomPlay, ADeadEndPlaysTheSameBoardAgain)
{
    lc_level lv = custom_of({"S1..G"}, "", 0);
    start(lv);
    press(SDLK_RIGHT);
    frames(8);
    ASSERT_EQ(screen_name, "bad");
    for (int i = 0; i < 60 && screen_name == "bad"; i++) {
        input_pump(input);
        update_bad();
        if (i == 40)
            push_key(SDLK_SPACE, true);
    }
    push_key(SDLK_SPACE, false);
    ASSERT_EQ(screen_name, "gra");
    EXPECT_TRUE(level_is_custom());
    EXPECT_TRUE(token_at(0, 0));
    EXPECT_EQ(board[1][0], 1);
    EXPECT_TRUE(ends.empty());
}

TEST_F(CustomPlay, LeavingHandsBackOnceAndTheMenuEndsItQuietly)
{
    start(custom_of({"S1G"}, "Short", 2));
    EXPECT_TRUE(custom_leave());
    EXPECT_EQ(ends, std::vector<int>{0});
    EXPECT_FALSE(custom_leave()) << "over already";
    EXPECT_EQ(ends.size(), 1u);

    start(custom_of({"S1G"}, "Short", 2));
    replay_leave();  // what the main menu does when it is entered
    EXPECT_FALSE(level_is_custom());
    EXPECT_EQ(ends.size(), 1u);
    // The run's own level plays as before.
    play_level(7);
    EXPECT_EQ(board[2][0], CELL_GOAL);
}

}  // namespace
