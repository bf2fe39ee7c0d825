// The shipped levels: all 80 present, well formed, solvable, and the stored
// solutions still win.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/moves.h"
#include "game/solver.h"
#include "source.h"

namespace {

std::vector<src_level> shipped()
{
    std::vector<src_level> levels;
    std::string err;
    EXPECT_TRUE(src_load({LEVEL_SOURCE_DIR}, levels, err)) << err;
    return levels;
}

TEST(ShippedLevels, EightyWellFormedLevels)
{
    std::vector<src_level> levels = shipped();
    ASSERT_EQ(levels.size(), 80u);
    for (size_t i = 0; i < levels.size(); i++) {
        const src_level &lv = levels[i];
        EXPECT_EQ(lv.number, (int)i + 1);
        int starts = 0, goals = 0;
        for (int c : lv.grid) {
            EXPECT_GE(c, 0) << lv.where;
            EXPECT_LE(c, RL_MAX_CODE) << lv.where;
            starts += c == RL_START;
            goals += c == RL_GOAL;
        }
        EXPECT_EQ(starts, 1) << lv.where;
        EXPECT_EQ(goals, 1) << lv.where;
        std::string err;
        EXPECT_TRUE(src_check(lv, err)) << lv.where << ": " << err;
        EXPECT_FALSE(lv.comment.empty()) << lv.where;
    }
}

TEST(ShippedLevels, EverySolvableInUnder450Moves)
{
    for (const src_level &lv : shipped()) {
        sv_result r = sv_solve(lv.grid, 1);
        ASSERT_EQ(r.solutions, 1) << lv.where << ": level " << lv.number;
        EXPECT_LT(r.moves.size(), 450u) << lv.where;
        EXPECT_EQ(rl_replay(lv.grid, r.moves), RL_REPLAY_WON) << lv.where;
    }
}

TEST(ShippedLevels, StoredSolutionsWin)
{
    std::vector<src_level> levels = shipped();
    std::ifstream in(std::string(LEVEL_SOURCE_DIR) + "/solutions.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) {
        ASSERT_LT(n, levels.size());
        int where = 0;
        EXPECT_EQ(rl_replay(levels[n].grid, line, &where), RL_REPLAY_WON) << "level " << n + 1 << " at move " << where;
        EXPECT_LT(line.size(), 450u);
        n++;
    }
    EXPECT_EQ(n, levels.size());
}

}  // namespace

namespace {

// Higher numbers come in group by group: 3s from 21-30, 4s from 41-50, a 5
// in the last group, and enough levels with a 3 or more to matter.
TEST(ShippedLevels, HigherNumbersArriveGroupByGroup)
{
    std::vector<src_level> levels = shipped();
    ASSERT_EQ(levels.size(), 80u);
    const int least_highest[8] = {1, 1, 3, 3, 4, 4, 4, 5};
    int with_three = 0;
    for (int g = 0; g < 8; g++) {
        int highest = 0;
        for (int i = 10 * g; i < 10 * g + 10; i++) {
            int top = 0;
            for (int c : levels[i].grid)
                if (rl_is_number(c))
                    top = std::max(top, c);
            highest = std::max(highest, top);
            with_three += top >= 3;
        }
        EXPECT_GE(highest, least_highest[g]) << "levels " << 10 * g + 1 << "-" << 10 * g + 10;
    }
    EXPECT_GE(with_three, 20);
}

}  // namespace
