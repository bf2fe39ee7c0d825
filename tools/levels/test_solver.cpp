// The move rules and the solver, on small boards with known answers, and the
// solver's pruning checked against a plain search on random small levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "game/moves.h"
#include "game/solver.h"
#include "generate.h"
#include "source.h"
#include "test_grid.h"

namespace {

rl_board board_of(rows_t rows)
{
    int8_t g[100];
    make_grid(rows, g);
    rl_board b;
    EXPECT_TRUE(rl_init(b, g));
    return b;
}

std::string legal_dirs(const rl_board &b)
{
    std::string got;
    for (int d = 1; d <= 4; d++)
        if (rl_legal(b, d))
            got += rl_dir_letter(d);
    return got;
}

bool play(rl_board &b, const char *moves)
{
    for (const char *m = moves; *m; m++) {
        int d = rl_letter_dir(*m);
        if (!rl_legal(b, d))
            return false;
        rl_undo u;
        rl_apply(b, d, &u);
    }
    return true;
}

int at(const rl_board &b, int col, int row) { return b.cell[10 * row + col]; }

TEST(Rules, LegalMovesByNeighbour)
{
    struct rule_case {
        const char *what;
        rows_t rows;
        const char *moves;  // played first
        const char *legal;  // directions then allowed, in R L D U order
    };
    const rule_case cases[] = {
        {"numbers all round", {".1.", "1S1", ".1."}, "", "RLDU"},
        {"empty cells refuse", {"...", ".S.", "..."}, "", ""},
        {"arrows entered their way", {".^.", "<S>", ".v."}, "", "RLDU"},
        {"arrows against the move", {".v.", ">S<", ".^."}, "", ""},
        {"goal refused with four live", {"...", "aSG", ".A."}, "", "LD"},
        {"goal allowed with two live", {"...", ".SG", "..."}, "", "R"},
        {"second start not enterable", {"...", "SS1", "..."}, "", "R"},
        {"left and top edges", {"S1", "1."}, "", "RD"},
        {"right and bottom edges",
            {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
                "..........", ".........1", "........1S"},
            "", "LU"},
        {"right arrow left only rightwards", {"S>1", ".1."}, "R", "R"},
        {"up arrow left only upwards", {".1.", ".^1", ".S."}, "U", "U"},
        {"goal from a number 2 leaves it at 1", {"S2G"}, "RR", "L"},
    };
    for (const rule_case &c : cases) {
        rl_board b = board_of(c.rows);
        ASSERT_TRUE(play(b, c.moves)) << c.what;
        EXPECT_EQ(legal_dirs(b), c.legal) << c.what;
    }
}

TEST(Rules, WhatLeavingAndEnteringDo)
{
    rl_board b = board_of({"S31.", "..1G"});
    ASSERT_TRUE(play(b, "RR"));
    EXPECT_EQ(at(b, 0, 0), 0);  // the start is used up
    EXPECT_EQ(at(b, 1, 0), 2);  // a 3 left once is a 2
    ASSERT_TRUE(play(b, "L"));
    EXPECT_EQ(at(b, 2, 0), 0);  // a 1 left is gone
    EXPECT_FALSE(rl_legal(b, RL_RIGHT));

    // The goal entered from a number 2 leaves it at 1: not won, and leaving
    // the goal again destroys it.
    rl_board g = board_of({"S2G"});
    ASSERT_TRUE(play(g, "RR"));
    EXPECT_EQ(at(g, 1, 0), 1);
    EXPECT_FALSE(rl_won(g));
    ASSERT_TRUE(play(g, "L"));
    EXPECT_EQ(g.goals, 0);
    EXPECT_EQ(legal_dirs(g), "");

    // A teleport entered is emptied and the token lands on its partner, which
    // keeps its code until the token leaves it.
    rl_board t = board_of({"Sb..B", "....1", "....G"});
    ASSERT_TRUE(play(t, "R"));
    EXPECT_EQ(t.pos, 4);
    EXPECT_EQ(at(t, 1, 0), 0);
    EXPECT_EQ(at(t, 4, 0), RL_TELE_B2);
    ASSERT_TRUE(play(t, "D"));
    EXPECT_EQ(at(t, 4, 0), 0);
    ASSERT_TRUE(play(t, "D"));
    EXPECT_TRUE(rl_won(t));
    EXPECT_FALSE(rl_any_move(t));

    // With its partner gone the token stays on the emptied teleport and goes on.
    rl_board lone = board_of({"Sa1G"});
    ASSERT_TRUE(play(lone, "R"));
    EXPECT_EQ(lone.pos, 1);
    EXPECT_EQ(at(lone, 1, 0), 0);
    EXPECT_EQ(lone.live, 2);
    EXPECT_EQ(legal_dirs(lone), "R");
    ASSERT_TRUE(play(lone, "RR"));
    EXPECT_TRUE(rl_won(lone));

    // Codes outside 0..21 behave as empty cells.
    int8_t weird[100];
    make_grid({"S1G"}, weird);
    weird[10] = 22;
    weird[11] = -5;
    weird[1] = 127;
    rl_board w;
    ASSERT_TRUE(rl_init(w, weird));
    EXPECT_EQ(w.live, 2);
    EXPECT_EQ(legal_dirs(w), "");
}

TEST(Rules, RevertRestoresEveryKindOfMove)
{
    int8_t g[100];
    make_grid({"S2a1", "1>1.", "3v1A", "1211", "b..G", "B..."}, g);
    rl_board start;
    ASSERT_TRUE(rl_init(start, g));
    std::mt19937 rng(7);
    for (int run = 0; run < 200; run++) {
        rl_board b = start;
        std::vector<rl_undo> undo;
        std::vector<rl_board> seen{b};
        while (rl_any_move(b) && !rl_won(b)) {
            int d;
            do
                d = 1 + rng() % 4;
            while (!rl_legal(b, d));
            undo.emplace_back();
            rl_apply(b, d, &undo.back());
            seen.push_back(b);
        }
        while (!undo.empty()) {
            rl_revert(b, undo.back());
            undo.pop_back();
            seen.pop_back();
            ASSERT_EQ(0, memcmp(&b, &seen.back(), sizeof b)) << "run " << run;
        }
    }
}

TEST(Solver, SmallBoardsWithKnownAnswers)
{
    struct solve_case {
        const char *what;
        rows_t rows;
        int solutions;      // counted up to 3
        const char *moves;  // the only solution, when there is exactly one
    };
    const solve_case cases[] = {
        {"a straight line", {"S1G"}, 1, "RR"},
        {"a hole in the way", {"S.G"}, 0, ""},
        {"a number needs a second visit", {"S2G", ".1."}, 1, "RDUR"},
        {"two mirror routes", {".1.", "S3G", ".1."}, 2, ""},
        {"the goal waits for the last cell", {"SG", "11"}, 1, "DRU"},
        {"goal too early is never allowed", {"SG1"}, 0, ""},
        {"a teleport carries the token", {"Sa.AG"}, 1, "RR"},
        {"a teleport works once", {"Sa1AG"}, 0, ""},
        {"a teleport entered from its first half", {"Sa..", "....", "1A..", "G..."}, 1, "RLD"},
        {"a teleport entered from its second half", {"SA..", "....", "1a..", "G..."}, 1, "RLD"},
        {"an arrow passed its way", {"S>G"}, 1, "RR"},
        {"an arrow against the way", {"S<G"}, 0, ""},
        {"a plain corner", {"S1", ".1", ".G"}, 1, "RDD"},
        {"an arrow cell left only its way", {"S>", ".1", ".G"}, 0, ""},
        {"a ring", {"S11", "G.1", "111"}, 1, "RRDDLLU"},
        {"a ring of arrows", {"S>1", "G.v", "1<1"}, 1, "RRDDLLU"},
        {"a ring with an arrow the wrong way", {"S<1", "G.v", "1<1"}, 0, ""},
        {"an open square has several routes", {"S11G", "1111", "1111", "1111"}, 3, ""},
    };
    for (const solve_case &c : cases) {
        int8_t g[100];
        make_grid(c.rows, g);
        sv_result r = sv_solve(g, 3, 1000000);
        EXPECT_TRUE(r.complete) << c.what;
        EXPECT_EQ(r.solutions, c.solutions) << c.what;
        if (c.solutions == 1) {
            EXPECT_EQ(r.moves, c.moves) << c.what;
        }
        if (c.solutions > 0) {
            EXPECT_EQ(rl_replay(g, r.moves), RL_REPLAY_WON) << c.what;
        }
    }
}

// The game's question from a position reached in play: won already, winnable
// (and how), or lost, with moves left or none.
TEST(Solver, PositionsInPlayAnswerWonWinnableOrLost)
{
    struct position_case {
        const char *what;
        rows_t rows;
        const char *played;
        int state;
        const char *moves;  // the winning continuation, when winnable
    };
    const position_case cases[] = {
        {"won on the goal", {"S1G"}, "RR", SV_WON, ""},
        {"at the start", {"S1G"}, "", SV_WINNABLE, "RR"},
        {"just after a teleport", {"Sa.AG"}, "R", SV_WINNABLE, "R"},
        {"on a number with a visit to come", {"S2G", ".1."}, "R", SV_WINNABLE, "DUR"},
        {"back on that number", {"S2G", ".1."}, "RD", SV_WINNABLE, "UR"},
        {"on an arrow", {"S>G"}, "R", SV_WINNABLE, "R"},
        {"lost, with moves left", {"S1G", "1.."}, "", SV_LOST, ""},
        {"stuck after the wrong turn", {"S1G", "1.."}, "D", SV_LOST, ""},
        {"a teleport used up before its number", {"Sa1AG"}, "", SV_LOST, ""},
    };
    for (const position_case &c : cases) {
        int8_t g[100];
        make_grid(c.rows, g);
        rl_board b;
        ASSERT_TRUE(rl_init(b, g)) << c.what;
        for (const char *m = c.played; *m; m++) {
            ASSERT_TRUE(rl_legal(b, rl_letter_dir(*m))) << c.what;
            rl_undo u;
            rl_apply(b, rl_letter_dir(*m), &u);
        }
        rl_board before = b;
        sv_answer a = sv_position(b, 1000000);
        EXPECT_EQ(a.state, c.state) << c.what;
        EXPECT_EQ(a.moves, c.moves) << c.what;
        EXPECT_EQ(memcmp(&before, &b, sizeof b), 0) << c.what << ": the position was changed";
    }
}

TEST(Solver, FindsASolutionOtherThanAGivenOne)
{
    int8_t g[100];
    make_grid({".1.", "S3G", ".1."}, g);
    sv_result r = sv_other(g, "RUDDUR");
    EXPECT_EQ(r.solutions, 1);
    EXPECT_EQ(r.moves, "RDUUDR");
    r = sv_other(g, "RDUUDR");
    EXPECT_EQ(r.moves, "RUDDUR");
    make_grid({"S2G", ".1."}, g);
    r = sv_other(g, "RDUR");
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.solutions, 0);
    EXPECT_EQ(r.moves, "");
}

// Every winning move sequence, no memo, no pruning: the reference list.
void plain_lines(rl_board &b, size_t cap, std::string &path, std::vector<std::string> &out)
{
    for (int d = 1; d <= 4 && out.size() < cap; d++) {
        if (!rl_legal(b, d))
            continue;
        rl_undo u;
        rl_apply(b, d, &u);
        path.push_back(rl_dir_letter(d));
        if (rl_won(b))
            out.push_back(path);
        else
            plain_lines(b, cap, path, out);
        path.pop_back();
        rl_revert(b, u);
    }
}

TEST(Solver, CountsAndListsAgreeWithAPlainSearch)
{
    // Random small levels, solvable by construction, plus the same levels with
    // one cell knocked out (often unsolvable): pruning must never lose a route,
    // and listing the solutions must neither lose nor repeat one.
    std::mt19937 rng(12345);
    int solvable = 0, unsolvable = 0, several = 0;
    for (int t = 0; t < 1000; t++) {
        gen_params p;
        p.width = 3 + t % 3;
        p.height = 3 + (t / 3) % 2;
        p.steps = 6 + t % 8;
        p.revisit = 0.1 + 0.1 * (t % 4);
        p.max_number = 2 + t % 3;
        p.arrows = 0.5;
        p.teleports = t % 3 == 0 ? 1 + t % 2 : 0;
        int8_t g[100];
        if (!gen_walk(p, rng, g))
            continue;
        if (t % 2) {
            int i = rng() % 100;
            if (g[i] != RL_START && g[i] != RL_GOAL && !(g[i] >= 16))
                g[i] = (int8_t)(rng() % 14);
        }
        rl_board b;
        ASSERT_TRUE(rl_init(b, g));
        std::vector<std::string> plain;
        std::string path;
        plain_lines(b, 9, path, plain);
        int want = std::min((int)plain.size(), 3);
        sv_result r = sv_solve(g, 3, 5000000);
        ASSERT_TRUE(r.complete);
        src_level lv;
        memcpy(lv.grid, g, 100);
        ASSERT_EQ(r.solutions, want) << src_format(lv);
        if (want) {
            EXPECT_EQ(rl_replay(g, r.moves), RL_REPLAY_WON) << src_format(lv);
        }
        // The listed solutions: all of them while fewer than the cap, else
        // as many different winning lines as the cap allows.
        sv_lines all = sv_solutions(g, 8, 5000000);
        ASSERT_TRUE(all.complete);
        std::sort(plain.begin(), plain.end());
        std::vector<std::string> listed = all.lines;
        std::sort(listed.begin(), listed.end());
        if (plain.size() <= 8) {
            EXPECT_EQ(listed, plain) << src_format(lv);
        } else {
            EXPECT_EQ(listed.size(), 8u) << src_format(lv);
            EXPECT_EQ(std::unique(listed.begin(), listed.end()), listed.end()) << src_format(lv);
            for (const std::string &l : listed)
                EXPECT_EQ(rl_replay(g, l), RL_REPLAY_WON) << src_format(lv) << l;
        }
        if (!listed.empty()) {
            EXPECT_EQ(all.lines[0], r.moves) << "the first listed is the one solve finds";
        }
        (want == 0 ? unsolvable : want == 1 ? solvable : several)++;
    }
    // The sample must exercise all three answers.
    EXPECT_GT(unsolvable, 10);
    EXPECT_GT(solvable, 10);
    EXPECT_GT(several, 10);
}

TEST(Solver, GeneratedRoutesAreAlwaysFound)
{
    // Larger walks with every kind of cell: each has a solution by construction,
    // so the solver may run out of budget but must never call one unsolvable.
    std::mt19937 rng(99);
    int tried = 0, found = 0;
    for (int t = 0; t < 80; t++) {
        gen_params p;
        p.width = 6 + t % 4;
        p.height = 6 + t % 3;
        p.steps = 30 + t;
        p.revisit = 0.05 + 0.02 * (t % 5);
        p.max_number = 2 + t % 3;
        p.arrows = 0.3;
        p.teleports = t % 4;
        int8_t g[100];
        if (!gen_walk(p, rng, g))
            continue;
        tried++;
        sv_result r = sv_solve(g, 1, 300000);
        src_level lv;
        memcpy(lv.grid, g, 100);
        ASSERT_FALSE(r.complete && r.solutions == 0) << src_format(lv);
        if (r.solutions) {
            found++;
            EXPECT_EQ(rl_replay(g, r.moves), RL_REPLAY_WON) << src_format(lv);
        }
    }
    EXPECT_GT(tried, 25);
    EXPECT_GT(found, tried * 3 / 4);
}

TEST(Solver, ReplayReportsHowAMoveStringEnds)
{
    int8_t g[100];
    make_grid({"S2G", ".1."}, g);
    int where = -1;
    EXPECT_EQ(rl_replay(g, "RDUR"), RL_REPLAY_WON);
    EXPECT_EQ(rl_replay(g, "RDU"), RL_REPLAY_NOT_WON);
    EXPECT_EQ(rl_replay(g, "RR", &where), RL_REPLAY_ILLEGAL);  // goal too early
    EXPECT_EQ(where, 1);
    EXPECT_EQ(rl_replay(g, "RDD", &where), RL_REPLAY_ILLEGAL);
    EXPECT_EQ(where, 2);
    EXPECT_EQ(rl_replay(g, "RDURL"), RL_REPLAY_EARLY_WIN);
    make_grid({".1G"}, g);
    EXPECT_EQ(rl_replay(g, "R"), RL_REPLAY_NO_START);
}

}  // namespace
