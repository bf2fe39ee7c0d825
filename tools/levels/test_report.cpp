// The difficulty report on small boards whose decisions, traps and trap
// depths are known by hand, and the level guide's table markers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "report.h"
#include "source.h"
#include "test_grid.h"

namespace {

struct human_case {
    const char *name;
    rows_t rows;
    const char *solution;
    int decisions;
    std::vector<int> depths;
};

TEST(Report, DecisionsTrapsAndDepthsAlongTheSolution)
{
    const human_case cases[] = {
        {"a corridor offers no choice", {"S111G"}, "RRRR", 0, {}},
        // At the 2, going down first leaves the right-hand tile out of
        // reach: up to the 2 and right onto it, two moves, then stuck.
        {"one trap, two moves deep", {"S21", ".1.", ".G."}, "RRLDD", 1, {2}},
        // Going down at the 2 jumps to the island early; its three tiles
        // can still be walked before the goal refuses the token.
        {"a trap behind a teleport", {"S21", ".a.", "...", "A111G"}, "RRLDRRRR", 1, {3}},
        // The 3 sends the token up and right in either order: a choice, no trap.
        {"two ways, both winning", {".1.", "S31", ".G."}, "RUDRLD", 1, {}},
    };
    for (const human_case &c : cases) {
        int8_t g[100];
        make_grid(c.rows, g);
        rep_human h = rep_measure_human(g, c.solution, 100000);
        EXPECT_EQ(h.decisions, c.decisions) << c.name;
        EXPECT_EQ(h.trap_depths, c.depths) << c.name;
        EXPECT_FALSE(h.deep_capped) << c.name;
        EXPECT_EQ(rep_late_traps(h, 3), c.depths.empty() || c.depths[0] < 3 ? 0 : 1) << c.name;
    }
}

TEST(Report, LongestLineIsTheMaximumNotTheFirstFound)
{
    // Right (the first tried: no onward move) dead-ends at once; down runs
    // through four tiles and stops before the goal, which is still closed.
    int8_t g[100];
    make_grid({"S1", "1.", "1.", "1.", "1G"}, g);
    rl_board b;
    ASSERT_TRUE(rl_init(b, g));
    EXPECT_EQ(rep_longest_line(b), 4);
    bool capped = false;
    EXPECT_LT(rep_longest_line(b, 2, &capped), 4);
    EXPECT_TRUE(capped);
}

std::string slurp(const std::string &path)
{
    std::string text, err;
    src_read_file(path, text, err);
    return text;
}

TEST(Report, GuideTableLivesBetweenMarkers)
{
    std::string path = testing::TempDir() + "report_doc.md";
    const std::string head = "# Guide\n<!-- leveltool report: begin -->\n";
    const std::string tail = "<!-- leveltool report: end -->\nAfter.\n";
    {
        std::ofstream out(path, std::ios::binary);
        out << head << "old table\n" << tail;
    }
    std::string err;
    EXPECT_FALSE(rep_update_doc(path, "| new |\n", true, err));
    EXPECT_EQ(slurp(path), head + "old table\n" + tail) << "a check never writes";
    EXPECT_TRUE(rep_update_doc(path, "| new |\n", false, err)) << err;
    EXPECT_EQ(slurp(path), head + "\n| new |\n\n" + tail);
    EXPECT_TRUE(rep_update_doc(path, "| new |\n", true, err)) << err;
    {
        std::ofstream out(path, std::ios::binary);
        out << "no markers\n";
    }
    EXPECT_FALSE(rep_update_doc(path, "| new |\n", false, err));
    EXPECT_EQ(slurp(path), "no markers\n");
    remove(path.c_str());
}

}  // namespace
