// The difficulty report on small boards whose decisions, traps and trap
// depths are known by hand, and the level guide's table markers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "report.h"
#include "routes.h"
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

// Cells as "column,row" pairs, for readable failures.
std::vector<std::string> cells_of(const std::vector<int> &cells)
{
    std::vector<std::string> out;
    for (int i : cells)
        out.push_back(std::to_string(i % 10) + "," + std::to_string(i / 10));
    return out;
}

TEST(Report, BouncesHubsAndTrapsAtABounce)
{
    struct shape_case {
        const char *name;
        rows_t rows;
        std::vector<std::string> bounces, structural;
        int traps, bounce_traps;
    };
    const shape_case cases[] = {
        // The side cell above the 2 can only be stepped into and out of; going
        // on right before it strands it, a trap at the bounce.
        {"a sealed pocket", {".1.", "S21G"}, {"1,0"}, {}, 1, 1},
        // One of three solutions steps down from the 2 and back; the others
        // pass the cell below on their way to the goal, so it is no bounce.
        {"an open pocket not every solution bounces in", {".11", "S21", ".1G"}, {}, {}, 1, 0},
        // Every way into the 3 after the first comes back out of a pocket.
        {"a 3 fed only by its pockets", {".1.", "S31", ".G."}, {"1,0", "2,1"}, {}, 0, 0},
        // The 3 sends the token round the ring above and the ring below: two
        // different trips of eight moves.
        {"a hub with two rings", {".1>1.", ".121.", "S>3>G", ".121.", ".1<1."}, {}, {"2,2"}, 8, 0},
        // The 2 above the 3 is stepped into and straight out once, and passed
        // through once: no bounce, but one of the 3's trips is that step out
        // and back, so the 3 is no hub.
        {"bounced into once, passed through once", {".2<1", "S3.1", ".211", ".G.."}, {}, {}, 3, 0},
        // Two pairs of 3s the token shuttles between, in from outside, out by
        // the other: every trip is a step out and straight back.
        {"a shuttle is no hub", {"S33G"}, {}, {}, 0, 0},
    };
    for (const shape_case &c : cases) {
        src_level lv;
        lv.number = 1;
        make_grid(c.rows, lv.grid);
        rep_level m = rep_measure_level(lv, 100000);
        EXPECT_TRUE(m.shape.all_listed) << c.name;
        EXPECT_EQ(cells_of(m.shape.bounces), c.bounces) << c.name;
        EXPECT_EQ(cells_of(m.shape.structural), c.structural) << c.name;
        EXPECT_EQ(m.traps(), c.traps) << c.name;
        EXPECT_EQ(m.shape.bounce_traps, c.bounce_traps) << c.name;
        EXPECT_EQ(m.clean_traps(), c.traps - c.bounce_traps) << c.name;
    }
}

TEST(Report, UniqueUpToTheOrderOfAHubsTrips)
{
    struct order_case {
        const char *name;
        rows_t rows;
        int solutions;
        bool unique_by_trips;
    };
    const order_case cases[] = {
        // The 3 sends the token round the ring above and the ring below, in
        // either order; the arrows fix each ring's way round.
        {"two rings in either order", {".1>1.", ".121.", "S>3>G", ".121.", ".1<1."}, 2, true},
        // Without the arrow below, the lower ring also goes either way round.
        {"a ring either way round", {".1>1.", ".121.", "S>3>G", ".121.", ".111."}, 4, false},
        {"one solution", {"S111G"}, 1, true},
    };
    for (const order_case &c : cases) {
        src_level lv;
        lv.number = 1;
        make_grid(c.rows, lv.grid);
        rep_level m = rep_measure_level(lv, 100000);
        EXPECT_EQ(m.shape.listed, c.solutions) << c.name;
        EXPECT_EQ(m.shape.unique_by_trips, c.unique_by_trips) << c.name;
    }
    int8_t g[100];
    make_grid({".1>1.", ".121.", "S>3>G", ".121.", ".1<1."}, g);
    EXPECT_EQ(rt_trip_order(g, "RRULURRDLDDRDLLURURR"), "RRDRDLLURUULURRDLDRR");
    EXPECT_EQ(rt_trip_order(g, "RRDRDLLURUULURRDLDRR"), "RRDRDLLURUULURRDLDRR");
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
