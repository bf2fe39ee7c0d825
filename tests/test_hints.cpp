// The dead-end warning and the hint on the game screen, over the shipped
// levels: the warning follows every wrong turn and no step of a winning line,
// undo clears it, and hints alone win every level.
#include <filesystem>
#include <string>
#include <vector>

#include "game/hints.h"
#include "game/solver.h"
#include "tests/game_media.h"

namespace fs = std::filesystem;

namespace {

const std::string level_dir = TEST_BUILD_DIR "/media/";

// The shipped levels as the level file holds them, row by row.
bool read_shipped(std::vector<std::vector<int8_t>> &grids)
{
    if (!fs::exists(level_dir + "level.txt"))
        return false;
    std::string keep = media_path;
    media_path = level_dir;
    levels_read();
    media_path = keep;
    for (int n = 0; n < LEVEL_COUNT; n++) {
        std::vector<int8_t> g(100);
        for (int i = 0; i < 100; i++)
            g[i] = (int8_t)level_store[n][i % 10][i / 10];
        grids.push_back(g);
    }
    return true;
}

// Waits (bounded by a count, not a clock) for the answer about the position in play.
bool answer_arrives()
{
    for (int i = 0; i < 60000; i++) {
        if (hints_ready())
            return true;
        SDL_Delay(1);
    }
    return false;
}

// One move through the rules as the game screen makes it.
bool move(int dir)
{
    cell_pos p = token_cell();
    int col = p.col + (dir == DIR_RIGHT) - (dir == DIR_LEFT), row = p.row + (dir == DIR_DOWN) - (dir == DIR_UP);
    if (!try_move(col, row, dir, 1))
        return false;
    begin_move(dir);
    for (int i = 0; i < 100 && move_dir != DIR_NONE; i++)
        move_step[move_dir]();
    return true;
}

struct Hints : public ::testing::Test {
    std::vector<std::vector<int8_t>> grids;
    void SetUp() override
    {
        open_layout(PORTRAIT);
        settings.hints = 1;
        if (!read_shipped(grids))
            GTEST_SKIP() << "needs the built level file " << level_dir << "level.txt (build the level_file target)";
    }
};

TEST_F(Hints, EveryWrongTurnWarnsAndOneUndoClearsItButNoStepOfTheWinningLineDoes)
{
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        SCOPED_TRACE("level " + std::to_string(n));
        sv_result line = sv_solve(grids[n - 1].data());
        ASSERT_EQ(line.solutions, 1);
        std::vector<sv_trap> traps = sv_traps(grids[n - 1].data(), line.moves);
        settings.level = n;
        moves_forget();  // as level_start does
        level_setup();
        size_t t = 0;
        for (size_t i = 0; i <= line.moves.size(); i++) {
            ASSERT_TRUE(answer_arrives()) << "move " << i;
            ASSERT_EQ(dead_end, 0) << "warning on the winning line after " << i << " moves";
            ASSERT_EQ(hint_state, i == line.moves.size() ? HINT_WON : HINT_WINNABLE) << "after " << i << " moves";
            for (; t < traps.size() && traps[t].at == (int)i; t++) {
                cell_pos p = token_cell();
                int d = rl_letter_dir(traps[t].move);
                int col = p.col + (d == DIR_RIGHT) - (d == DIR_LEFT), row = p.row + (d == DIR_DOWN) - (d == DIR_UP);
                // The game's undo leaves an entered teleport used up, so only a
                // turn onto any other cell is sure to be winnable again.
                bool into_teleport = board[col][row] >= CELL_TELEPORT_A1;
                ASSERT_TRUE(move(d));
                ASSERT_TRUE(answer_arrives());
                EXPECT_EQ(dead_end, 1) << "no warning after the wrong turn " << traps[t].move << " after " << i;
                if (!into_teleport) {
                    EXPECT_EQ(hint_back, 1);
                }
                level_stuck = 0;
                undo_move();
                ASSERT_TRUE(answer_arrives());
                if (!into_teleport) {
                    EXPECT_EQ(dead_end, 0) << "the warning stays after the undo of " << traps[t].move;
                    continue;
                }
                // The used-up teleport changed the level: start over and come back.
                moves_forget();
                level_setup();
                for (size_t k = 0; k < i; k++)
                    ASSERT_TRUE(move(rl_letter_dir(line.moves[k])));
                ASSERT_TRUE(answer_arrives());
            }
            if (i < line.moves.size()) {
                ASSERT_TRUE(move(rl_letter_dir(line.moves[i])));
            }
        }
    }
}

// Press H, take the marked move with the arrow key, repeat: every level is won,
// through the game screen's own frames.
TEST_F(Hints, FollowingHintsAloneWinsEveryLevel)
{
    static const int arrow[5] = {0, SDLK_RIGHT, SDLK_LEFT, SDLK_DOWN, SDLK_UP};
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        SCOPED_TRACE("level " + std::to_string(n));
        play_level(n);
        int moves = 0;
        while (settings.level == n && screen_name == "gra") {
            ASSERT_LT(moves, 500) << "no end to the hints";
            ASSERT_TRUE(answer_arrives());
            push_key(SDLK_h, true);
            frame();
            push_key(SDLK_h, false);
            frame();
            ASSERT_GT(hint_frames, 0) << "H marked nothing after " << moves << " moves";
            ASSERT_EQ(hint_advice, 0) << "a lost position after " << moves << " hinted moves";
            cell_pos p = token_cell();
            int dc = hint_col - p.col, dr = hint_row - p.row;
            int dir = dc == 1 ? DIR_RIGHT : dc == -1 ? DIR_LEFT : dr == 1 ? DIR_DOWN : DIR_UP;
            ASSERT_EQ(abs(dc) + abs(dr), 1) << "the marked cell is not next to the token";
            push_key(arrow[dir], true);
            frame();
            push_key(arrow[dir], false);
            ASSERT_TRUE(run_until([] { return move_dir == DIR_NONE; }, 50));
            moves++;
        }
        EXPECT_EQ(settings.level, n == LEVEL_COUNT ? n : n + 1);
    }
}

TEST_F(Hints, TheOffSwitchSilencesBoth)
{
    // The first wrong turn of the shipped levels, taken with hints off.
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        sv_result line = sv_solve(grids[n - 1].data());
        std::vector<sv_trap> traps = sv_traps(grids[n - 1].data(), line.moves);
        if (traps.empty())
            continue;
        settings.hints = 0;
        play_level(n);
        for (int i = 0; i < traps[0].at; i++)
            ASSERT_TRUE(move(rl_letter_dir(line.moves[i])));
        ASSERT_TRUE(move(rl_letter_dir(traps[0].move)));
        level_stuck = 0;
        push_key(SDLK_h, true);
        frames(2);
        push_key(SDLK_h, false);
        frames(2);
        EXPECT_EQ(dead_end, 0) << "level " << n;
        EXPECT_EQ(hint_frames, 0) << "level " << n;
        return;
    }
    FAIL() << "no level has a wrong turn";
}

}  // namespace
