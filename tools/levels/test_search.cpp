// The generator's search for ideas: what it keeps lies within the profile
// asked for, carries its own measures, and comes best first; and raise
// never pads a route.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/moves.h"
#include "generate.h"
#include "loops.h"
#include "search.h"
#include "test_grid.h"

namespace {

// The generator is asked for 5x5 walks of 14 steps with numbers up to 3 and p.arrows at 0.3; the
// profile keeps only routes of 14 to 24 moves with no bounce cells.
TEST(Search, KeepsItsProfileBestFirst)
{
    gen_params p;
    p.width = p.height = 5;
    p.steps = 14;
    p.max_number = 3;
    p.arrows = 0.3;
    gen_profile want;
    want.low_moves = 14;
    want.high_moves = 24;
    want.max_bounces = 0;
    gen_search_options o;
    o.seed = 7;
    o.tries = 150;
    o.seconds = 0;
    o.keep = 4;
    std::vector<gen_candidate> best = gen_search(p, want, o, 200000);
    // Exactly four come back, so keep caps the list and at least four tries met the profile.
    ASSERT_EQ(best.size(), 4u);
    for (size_t i = 0; i < best.size(); i++) {
        const gen_candidate &c = best[i];
        EXPECT_GE(c.m.s.length, 14);
        EXPECT_LE(c.m.s.length, 24);
        EXPECT_TRUE(c.m.shape.bounces.empty()) << c.how;
        EXPECT_LE(c.m.s.highest, 3) << c.how;
        // Each kept grid must win when its own stored line is replayed, and its stored score must
        // equal a fresh gen_score, so the measures travel with the candidate.
        EXPECT_EQ(rl_replay(c.grid, c.m.line), RL_REPLAY_WON) << c.how;
        EXPECT_DOUBLE_EQ(c.score, gen_score(c)) << c.how;
        // Order is checked pair by pair: each score is no higher than the one before, and ties
        // pass.
        if (i > 0) {
            EXPECT_GE(best[i - 1].score, c.score);
        }
    }
}

TEST(Search, ScoreRewardsUniquenessAndHubsAndPenalisesBounces)
{
    // A base of one solution, 40 moves and 16 decisions; each variant below changes one field, so
    // any change in score comes from that field alone.
    gen_candidate base;
    base.many = 1;
    base.m.s.length = 40;
    base.m.h.decisions = 16;
    double unique = gen_score(base);
    gen_candidate loose = base;
    loose.many = 5;
    EXPECT_LT(gen_score(loose), unique);
    gen_candidate hub = base;
    // Cell 44 is column 4, row 4 in the cells_of convention.
    hub.m.shape.structural = {44};
    EXPECT_GT(gen_score(hub), unique);
    gen_candidate padded = base;
    padded.m.shape.bounces = {12, 13};
    EXPECT_LT(gen_score(padded), unique);
}

}  // namespace

namespace {

int run_generate(std::vector<std::string> args)
{
    // The pointers point into the strings of args, which is a by-value copy that lives until
    // gen_main returns; &a[0] gives the writable char * that argv needs.
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(&a[0]);
    return gen_main((int)argv.size(), argv.data());
}

TEST(Raise, RefusesEveryRaiseThatPadsTheRoute)
{
    // Each raise of the middle tile hangs a side cell below it that can only
    // be stepped into and straight back out of: all are refused.
    std::string path = testing::TempDir() + "raise_corridor.lvl";
    {
        // One level line, then ten rows: S1G in the first row and nine empty rows.
        std::ofstream out(path);
        out << "level 1  corridor\nS1G.......\n";
        for (int r = 1; r < 10; r++)
            out << "..........\n";
    }
    // Both streams are captured so the test can check that raise prints nothing on stdout and
    // reports its refusals on stderr.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = run_generate({"generate", "raise", path, "--numbers", "1-3"});
    std::string printed = testing::internal::GetCapturedStdout();
    std::string told = testing::internal::GetCapturedStderr();
    // With --numbers 1-3 the middle 1 can become a 2 or a 3, which gives two raises; both are
    // refused, so the run ends with status 1.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(printed, "");
    EXPECT_NE(told.find("2 raises refused"), std::string::npos) << told;
    remove(path.c_str());
}

}  // namespace

namespace {

// A level whose two 2s are each crossed twice, with room around them.
const rows_t two_twos = {"..........", "..111.....", "..11221...", "..11.111..", ".1111v11..", ".11S1111..",
    ".....G1v..", "......11..", "......11.."};

TEST(Loop, EveryRingMakesAHubThatKeepsOneSolutionUpToTripOrder)
{
    int8_t grid[100];
    make_grid(two_twos, grid);
    gen_profile want;
    want.high_number = 3;
    std::vector<gen_candidate> found = gen_hub_loops(grid, want, 8, 2, false, 100000, 400);
    ASSERT_FALSE(found.empty());
    for (const gen_candidate &c : found) {
        // The ring's own cell, and any 2 it passes, become hubs of 3.
        EXPECT_FALSE(c.m.shape.structural.empty()) << c.how;
        // Each hub must have been a 2 in the source grid and must be a 3 now.
        for (int hub : c.m.shape.structural) {
            EXPECT_EQ(c.grid[hub], 3) << c.how;
            EXPECT_EQ(grid[hub], 2) << c.how;
        }
        EXPECT_TRUE(c.m.shape.unique_by_trips) << c.how;
        EXPECT_TRUE(c.m.shape.bounces.empty()) << c.how;
        // Arrow cells are counted in the candidate minus those in the source, so an arrow that was
        // there before cancels out and only the net gain remains.
        int arrows = 0;
        for (int i = 0; i < 100; i++)
            arrows += (c.grid[i] >= RL_ARROW_RIGHT && c.grid[i] <= RL_ARROW_DOWN) -
                (grid[i] >= RL_ARROW_RIGHT && grid[i] <= RL_ARROW_DOWN);
        EXPECT_EQ(arrows, 1) << c.how << ": one arrow fixes the ring's way round";
        EXPECT_EQ(rl_replay(c.grid, c.m.line), RL_REPLAY_WON) << c.how;
    }
}

TEST(Detour, WidensAStepAndAsksMoreDecisions)
{
    int8_t grid[100];
    make_grid(two_twos, grid);
    // The unchanged grid is measured with a default profile, so each detour is compared against
    // the same baseline.
    gen_candidate before;
    memcpy(before.grid, grid, 100);
    ASSERT_TRUE(gen_measure(before, gen_profile(), 100000));
    std::vector<gen_candidate> found = gen_detours(grid, gen_profile(), 100000);
    ASSERT_FALSE(found.empty());
    for (const gen_candidate &c : found) {
        // Each detour lengthens the route by exactly two moves and must still raise decisions per
        // move.
        EXPECT_EQ(c.m.s.length, before.m.s.length + 2) << c.how;
        EXPECT_GT(c.m.per_move(), before.m.per_move()) << c.how;
        EXPECT_TRUE(c.m.shape.unique_by_trips) << c.how;
    }
}

}  // namespace
