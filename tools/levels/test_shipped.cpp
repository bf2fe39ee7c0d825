// The shipped levels: all 80 present, well formed, solvable, and the stored
// solutions still win; and the design targets the levels are held to.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/moves.h"
#include "game/solver.h"
#include "report.h"
#include "source.h"

namespace {

// What the levels must be as puzzles, in the report's own measures: no
// padding, numbers that make hubs, dense late groups, traps that rise.
const struct {
    int bounces_from = 21;                 // bounce cells counted from this level on ...
    int max_bounce_cells = 10;             // ... at most this many in all
    int min_hub_levels = 25;               // levels holding a structural 3+ cell
    int routes_from = 61;                  // levels from here on ...
    int min_moves = 45, max_moves = 75;    // ... have routes of this length
    int dense_from = 41;                   // groups from here on ...
    double min_decisions_per_move = 0.45;  // ... reach this median
    int rising_from = 21;                  // from this group on, each beats the one before in traps without bounces
    int min_unique = 72;                   // levels with one solution up to the order of a hub's round trips
} targets;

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
// in the last group. How many levels hold a 3 or more is no longer counted
// here: a 3 that is only a side pocket is padding, so what counts is a 3 the
// route crosses from several sides (the hubs of MeetTheDesignTargets).
TEST(ShippedLevels, HigherNumbersArriveGroupByGroup)
{
    std::vector<src_level> levels = shipped();
    ASSERT_EQ(levels.size(), 80u);
    const int least_highest[8] = {1, 1, 3, 3, 4, 4, 4, 5};
    for (int g = 0; g < 8; g++) {
        int highest = 0;
        for (int i = 10 * g; i < 10 * g + 10; i++)
            for (int c : levels[i].grid)
                if (rl_is_number(c))
                    highest = std::max(highest, c);
        EXPECT_GE(highest, least_highest[g]) << "levels " << 10 * g + 1 << "-" << 10 * g + 10;
    }
}

}  // namespace

namespace {

// Every design target at once, with the limits of the table above.
TEST(ShippedLevels, MeetTheDesignTargets)
{
    std::vector<src_level> levels = shipped();
    ASSERT_EQ(levels.size(), 80u);
    std::vector<rep_level> m = rep_measure_all(levels, SV_DEFAULT_LIMIT);
    int bounces = 0, hubs = 0, unique = 0, strict = 0;
    for (size_t i = 0; i < levels.size(); i++) {
        int n = levels[i].number;
        if (n >= targets.bounces_from)
            bounces += (int)m[i].shape.bounces.size();
        hubs += !m[i].shape.structural.empty();
        unique += m[i].shape.unique_by_trips;
        strict += m[i].s.complete && m[i].s.solutions == 1;
        if (n >= targets.routes_from) {
            EXPECT_GE(m[i].s.length, targets.min_moves) << "level " << n;
            EXPECT_LE(m[i].s.length, targets.max_moves) << "level " << n;
        }
    }
    EXPECT_LE(bounces, targets.max_bounce_cells) << "bounce cells from level " << targets.bounces_from;
    EXPECT_GE(hubs, targets.min_hub_levels) << "levels with a structural 3+ cell";
    EXPECT_GE(unique, targets.min_unique) << "levels with one solution up to trip order";
    RecordProperty("strictly_unique_levels", strict);
    double before = -1;
    for (size_t g = 0; g < levels.size(); g += 10) {
        rep_group sum = rep_summarise(m, g, g + 10);
        int first = levels[g].number;
        std::string name = "levels " + std::to_string(first) + "-" + std::to_string(first + 9);
        if (first >= targets.dense_from) {
            EXPECT_GE(sum.per_move, targets.min_decisions_per_move) << name << ": decisions per move";
        }
        if (first >= targets.rising_from && g > 0) {
            EXPECT_GT(sum.clean_traps, before) << name << ": mean traps without bounces";
        }
        before = sum.clean_traps;
    }
}

}  // namespace

namespace {

// The game's answer from every position along each stored solution, and from
// each wrong turn off it: winnable with moves that win (won at the end), or
// lost. A memo a thousandth of the budget forgets most of what it learns and
// must still give the same answers, moves included.
TEST(ShippedLevels, AnswersAlongStoredSolutionsHoldWithATinyMemo)
{
    std::vector<src_level> levels = shipped();
    std::ifstream in(std::string(LEVEL_SOURCE_DIR) + "/solutions.txt");
    std::string line;
    for (size_t n = 0; n < levels.size() && std::getline(in, line); n++) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        const int8_t *grid = levels[n].grid;
        std::vector<sv_trap> traps = sv_traps(grid, line, 500000);
        rl_board b;
        ASSERT_TRUE(rl_init(b, grid));
        size_t t = 0;
        for (size_t i = 0; i <= line.size(); i++) {
            sv_answer full = sv_position(b), tiny = sv_position(b, SV_DEFAULT_LIMIT, nullptr, 16 << 10);
            ASSERT_EQ(full.state, i == line.size() ? SV_WON : SV_WINNABLE) << "after " << i << " moves";
            EXPECT_EQ(tiny.state, full.state) << "after " << i << " moves";
            EXPECT_EQ(tiny.moves, full.moves) << "after " << i << " moves";
            EXPECT_EQ(rl_replay(grid, line.substr(0, i) + full.moves), RL_REPLAY_WON) << "after " << i << " moves";
            for (; t < traps.size() && traps[t].at == (int)i; t++) {
                rl_undo u;
                rl_apply(b, rl_letter_dir(traps[t].move), &u);
                EXPECT_EQ(sv_position(b, SV_DEFAULT_LIMIT, nullptr, 16 << 10).state, SV_LOST)
                    << traps[t].move << " after " << i << " moves";
                rl_revert(b, u);
            }
            if (i < line.size()) {
                rl_undo u;
                rl_apply(b, rl_letter_dir(line[i]), &u);
            }
        }
    }
}

}  // namespace
