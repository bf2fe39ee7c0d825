// The player's deductions: each named one on a board made to show it, and
// against the exact solver on positions from the shipped levels, where a
// position they call lost must be lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/cells.h"
#include "game/level_code.h"
#include "game/moves.h"
#include "game/reasoning.h"
#include "game/solver.h"

namespace {

// Rows of level-file symbols, padded with empty cells to ten by ten.
rl_board board_of(const std::vector<std::string> &rows)
{
    // Cell (r, c) sits at index 10 * r + c, so row 1, column 2 is index 12. Cells the rows do not
    // reach stay 0, and so does any symbol lc_code_of answers with a negative code.
    int8_t grid[100] = {0};
    for (size_t r = 0; r < rows.size(); r++)
        for (size_t c = 0; c < rows[r].size(); c++) {
            int code = lc_code_of(rows[r][c]);
            grid[10 * r + c] = (int8_t)(code < 0 ? 0 : code);
        }
    rl_board b;
    // A board rl_init rejects fails the test here but is still returned, so the case runs on and
    // reports more.
    EXPECT_TRUE(rl_init(b, grid));
    return b;
}

// Draws the board as ten lines of ten symbols, with '@' on the token's cell, for the failure
// messages.
std::string shown(const rl_board &b)
{
    std::string s;
    for (int r = 0; r < 10; r++) {
        for (int c = 0; c < 10; c++)
            s += 10 * r + c == b.pos ? '@' : lc_symbol_of(b.cell[10 * r + c]);
        s += '\n';
    }
    return s;
}

// The solver's verdict, taken throughout as the truth the deductions are checked against.
sv_answer exact(const rl_board &b) { return sv_position(b, 20000000, nullptr, 4 << 20); }

// One case of the table: the board, the move as a letter, whether rs_refute must refute it, by
// which deduction and at what depth. Only the look-ahead case sets a cap of its own.
struct row {
    const char *why;
    std::vector<std::string> rows;
    char move;
    bool refuted;
    int how, depth;
    int cap = RS_DEFAULT_CAP;
};

TEST(Reasoning, NamedDeductionsOnSmallBoards)
{
    const row table[] = {
        // clang-format off
        {"a winnable move is not refuted", {"S11G"}, 'R', false, RS_NONE, -1},
        {"a winning move is not refuted", {"SG"}, 'R', false, RS_NONE, -1},
        {"an illegal move is not refuted", {"S1G"}, 'L', false, RS_NONE, -1},
        {"the arrow cannot be entered going left: no way on", {"11S.",
                                                              "1>1G"}, 'D', true, RS_STUCK, 0},
        {"the corner 1 can only be entered from the start, now gone", {"1>1.",
                                                                      "S11.",
                                                                      "G1..", }, 'R', true, RS_ORPHAN, 0},
        {"the 1s on the right lead nowhere once left", {"....",
                                                        "G111",
                                                        "..S1"}, 'U', true, RS_ISLAND, 0},
        {"the 3 has two ways in and out but needs three", {"S131G"}, 'R', true, RS_COUNT, 0},
        {"the corner 1 hangs on a 1 that cannot take it there and back", {".G11",
                                                                          ".11S"}, 'L', true, RS_PENDANT, 0},
        {"two 1s behind a 1 cannot be left again", {"G...",
                                                    "211.",
                                                    "1S1."}, 'L', true, RS_ROOM, 0},
        {"eight moves from a light square cannot end on a dark one", {"S11",
                                                                      "11G",
                                                                      "111"}, 'R', true, RS_PARITY, 0},
        {"every move then strands a cell", {".1G1",
                                            ".211",
                                            ".1S."}, 'U', true, RS_ISLAND, 1},
        {"two moves on, every line strands a cell", {".S11",
                                                     ".311",
                                                     "G3>1"}, 'R', true, RS_ISLAND, 2},
        {"a line that needs more look-ahead than allowed", {".S11",
                                                            ".311",
                                                            "G3>1"}, 'R', false, RS_NONE, -1, 1},
        {"through the pair into a dead end", {"....",
                                              ".G1a",
                                              "..SA"}, 'U', true, RS_ISLAND, 0},
        {"through the pair, leaving the 2 one way in", {".G.a",
                                                        ".211",
                                                        ".AS1"}, 'L', true, RS_COUNT, 0},
        // clang-format on
    };
    for (const row &t : table) {
        SCOPED_TRACE(t.why);
        rl_board b = board_of(t.rows);
        rs_refutation r = rs_refute(b, rl_letter_dir(t.move), t.cap);
        EXPECT_EQ(r.refuted, t.refuted) << shown(b);
        // A non-refuted row expects RS_NONE as the reason, and every refuted row in the table
        // names one, so the reason is checked on each row.
        if (t.how != RS_NONE || !t.refuted) {
            EXPECT_STREQ(rs_name(r.how), rs_name(t.how));
        }
        EXPECT_EQ(r.depth, t.depth);
        // The exact solver agrees with every row; the capped one is lost too.
        if (rl_legal(b, rl_letter_dir(t.move))) {
            rl_undo u;
            rl_apply(b, rl_letter_dir(t.move), &u);
            int state = exact(b).state;
            EXPECT_EQ(state == SV_LOST, t.refuted || t.cap < RS_DEFAULT_CAP) << shown(b);
        }
    }
}

// Levels as the build compiles them, and the shipped solutions.
struct shipped {
    // Every level's 100 cells back to back, and one solution line per level, one direction letter
    // per move.
    std::string bytes;
    std::vector<std::string> lines;
    bool load()
    {
        std::ifstream in(TEST_BUILD_DIR "/media/level.txt", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
        std::ifstream sol(TEST_SOURCE_DIR "/levels/solutions.txt");
        for (std::string l; std::getline(sol, l);)
            lines.push_back(l);
        // Fails unless the file holds exactly LEVEL_COUNT boards and there is a solution line for
        // each level.
        return bytes.size() == 100u * LEVEL_COUNT && lines.size() >= (size_t)LEVEL_COUNT;
    }
    rl_board start(int n) const
    {
        int8_t grid[100];
        // Level n starts 100 * (n - 1) bytes in: level 3 at byte 200.
        memcpy(grid, bytes.data() + 100 * (n - 1), 100);
        rl_board b;
        rl_init(b, grid);
        return b;
    }
};

// Along each shipped solution every position is winnable: nothing may be
// called lost there, nor the solution's own move refuted.
TEST(Reasoning, NothingOnAWinningLineIsRefuted)
{
    shipped s;
    ASSERT_TRUE(s.load()) << "the level file is made by the build";
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        rl_board b = s.start(n);
        for (size_t i = 0; i < s.lines[n - 1].size(); i++) {
            int d = rl_letter_dir(s.lines[n - 1][i]);
            // Checked before each move: the position is not called lost, and the solution's move
            // is not refuted with a cap of 6. The move must then be legal, and once the line is
            // played out the level must be won.
            rs_verdict v = rs_deduce(b);
            ASSERT_FALSE(v.lost) << "level " << n << " move " << i << ": " << rs_name(v.how) << "\n" << shown(b);
            rs_refutation r = rs_refute(b, d, 6, 2000);
            ASSERT_FALSE(r.refuted) << "level " << n << " move " << i << ": " << rs_name(r.how) << "\n" << shown(b);
            ASSERT_TRUE(rl_legal(b, d));
            rl_undo u;
            rl_apply(b, d, &u);
        }
        EXPECT_TRUE(rl_won(b)) << "level " << n;
    }
}

// Random walks from each level's start: whatever the deductions call lost,
// the exact solver must find lost too.
TEST(Reasoning, SoundAgainstTheExactSolver)
{
    shipped s;
    ASSERT_TRUE(s.load()) << "the level file is made by the build";
    // A fixed seed makes the walks, and any failure they find, the same on every run.
    std::mt19937 rng(20240611);
    long positions = 0, lost_said = 0, refutes_said = 0, false_lost = 0, false_refutes = 0, lost_exact = 0;
    long fired[RS_DEDUCTION_COUNT] = {0}, by_depth[RS_DEFAULT_CAP + 1] = {0};
    for (int n = 1; n <= LEVEL_COUNT; n++)
        for (int walk = 0; walk < 8; walk++) {
            rl_board b = s.start(n);
            // Keep to the winning line for a random while first, so the walk
            // also meets the late positions of a level, then move at random.
            size_t follow = rng() % (s.lines[n - 1].size() + 1);
            for (size_t i = 0; i < follow; i++) {
                rl_undo u;
                rl_apply(b, rl_letter_dir(s.lines[n - 1][i]), &u);
            }
            while (!rl_won(b) && rl_any_move(b)) {
                positions++;
                rs_verdict v = rs_deduce(b);
                bool lost = false, known = false;
                if (v.lost) {
                    lost_said++;
                    fired[v.how]++;
                    // known records that the solver was already asked, so the count below does not
                    // ask it again for the same position.
                    lost = exact(b).state == SV_LOST;
                    known = true;
                    false_lost += !lost;
                    EXPECT_TRUE(lost) << "level " << n << ": " << rs_name(v.how) << " at " << v.cell << "\n"
                                      << shown(b);
                }
                int legal[4], nl = 0;
                for (int d = 1; d <= 4; d++)
                    if (rl_legal(b, d))
                        legal[nl++] = d;
                for (int k = 0; k < nl; k++) {
                    rs_refutation r = rs_refute(b, legal[k], RS_DEFAULT_CAP, 3000);
                    if (!r.refuted)
                        continue;
                    refutes_said++;
                    by_depth[r.depth]++;
                    // The refuted move is played on a copy, so the walk goes on from b unchanged.
                    rl_board after = b;
                    rl_undo u;
                    rl_apply(after, legal[k], &u);
                    bool ok = exact(after).state == SV_LOST;
                    false_refutes += !ok;
                    EXPECT_TRUE(ok) << "level " << n << ": " << rs_name(r.how) << " R=" << r.depth << "\n"
                                    << shown(after);
                }
                // Counts every position the solver finds lost, called lost or not, so the summary
                // shows how many the deductions missed.
                if (!known && exact(b).state == SV_LOST)
                    lost = true;
                lost_exact += lost;
                rl_undo u;
                // The walk goes on by a legal move picked at random.
                rl_apply(b, legal[rng() % nl], &u);
            }
        }
    printf("positions %ld (lost by the solver %ld); called lost %ld, false %ld; moves refuted %ld, false %ld\n",
        positions, lost_exact, lost_said, false_lost, refutes_said, false_refutes);
    // fired is indexed by the deduction that spoke; index 0 is not printed.
    for (int k = 1; k < RS_DEDUCTION_COUNT; k++)
        printf("  %-8s %ld\n", rs_name(k), fired[k]);
    for (int k = 0; k <= RS_DEFAULT_CAP; k++)
        if (by_depth[k])
            printf("  R=%d: %ld\n", k, by_depth[k]);
    // The run must meet enough positions to mean something, and not one call of lost or refutation
    // may be false.
    EXPECT_GT(positions, 2000);
    EXPECT_EQ(false_lost + false_refutes, 0);
}

// A board with a winning walk: the cells a random walk leaves, each as often
// as it leaves them, ending on a fresh goal; then often one cell changed and
// a pair dropped on empty cells, so it may be lost, sometimes only just.
std::vector<std::string> walked_board(std::mt19937 &rng)
{
    // The board is 4 rows of 5 cells, cell 5 * r + c, and left counts how often the walk leaves
    // each cell. next moves r and c each by -1, 0 or 1 and keeps only a step where exactly one
    // changed and which stays on the grid: from 7 (row 1, column 2), r 1 and c 3 give 8, while r 0
    // and c 3 is diagonal and gives -1.
    for (;;) {
        int left[20] = {0}, start = (int)(rng() % 20), at = start, steps = 3 + (int)(rng() % 16);
        auto next = [&](int from) {
            int r = from / 5 + (int)(rng() % 3) - 1, c = from % 5 + (int)(rng() % 3) - 1;
            bool straight = (r == from / 5) != (c == from % 5);
            return straight && r >= 0 && r < 4 && c >= 0 && c < 5 ? 5 * r + c : -1;
        };
        for (int k = 0; k < steps; k++) {
            int to = next(at);
            // A step that is off the grid, back onto the start, or out of a cell already left nine
            // times is dropped and not tried again, so the walk may be shorter than steps.
            if (to < 0 || to == start || left[at] == 9)
                continue;
            left[at]++;
            at = to;
        }
        int goal = next(at);
        // The goal must be a cell the walk never left and not the start, or the whole board is
        // drawn again. The last cell is left once more to reach it.
        if (goal < 0 || goal == start || left[goal] > 0 || left[at] == 9)
            continue;
        left[at]++;
        std::vector<std::string> rows(4, std::string(5, '.'));
        // Each cell shows how often it is left, so walking the cells as counted wins; the start
        // and the goal then overwrite their cells.
        for (int i = 0; i < 20; i++)
            rows[i / 5][i % 5] = left[i] ? (char)('0' + left[i]) : '.';
        rows[start / 5][start % 5] = 'S';
        rows[goal / 5][goal % 5] = 'G';
        // Half the boards get one cell, other than start or goal, set to a random one of eight
        // symbols, which may make them lost.
        if (rng() % 2) {
            int i = (int)(rng() % 20);
            if (i != start && i != goal)
                rows[i / 5][i % 5] = ".123>v<^"[rng() % 8];
        }
        // A third of the boards also get 'a' and 'A', each only where its randomly chosen cell is
        // empty, so a board may get one of the pair, both or neither.
        if (rng() % 3 == 0)
            for (char half : {'a', 'A'}) {
                int i = (int)(rng() % 20);
                if (rows[i / 5][i % 5] == '.')
                    rows[i / 5][i % 5] = half;
            }
        return rows;
    }
}

// Small boards meet what the shipped levels seldom show: counts, arrows and
// pairs crowded together, boards lost from the start. Each is walked at
// random, every position and every move judged.
TEST(Reasoning, SoundOnSmallRandomBoards)
{
    std::mt19937 rng(7);
    long positions = 0, lost_said = 0, refutes_said = 0, false_said = 0, winnable = 0;
    long fired[RS_DEDUCTION_COUNT] = {0};
    for (int board = 0; board < 5000; board++) {
        std::vector<std::string> rows = walked_board(rng);
        rl_board b = board_of(rows);
        // Counted for the summary only; boards lost from the start are walked and judged the same
        // way.
        winnable += exact(b).state == SV_WINNABLE;
        while (!rl_won(b)) {
            positions++;
            rs_verdict v = rs_deduce(b);
            if (v.lost) {
                lost_said++;
                fired[v.how]++;
                bool lost = exact(b).state == SV_LOST;
                false_said += !lost;
                EXPECT_TRUE(lost) << rs_name(v.how) << " at " << v.cell << "\n" << shown(b);
            }
            int legal[4], nl = 0;
            for (int d = 1; d <= 4; d++)
                if (rl_legal(b, d))
                    legal[nl++] = d;
            for (int k = 0; k < nl; k++) {
                // The default cap this time, as in play.
                rs_refutation r = rs_refute(b, legal[k]);
                if (!r.refuted)
                    continue;
                refutes_said++;
                rl_board after = b;
                rl_undo u;
                rl_apply(after, legal[k], &u);
                bool lost = exact(after).state == SV_LOST;
                false_said += !lost;
                EXPECT_TRUE(lost) << rs_name(r.how) << " R=" << r.depth << "\n" << shown(after);
            }
            // With no legal move the walk ends on a lost position, after it has been judged.
            if (nl == 0)
                break;
            rl_undo u;
            rl_apply(b, legal[rng() % nl], &u);
        }
    }
    printf("random boards: winnable from the start %ld of 5000; positions %ld; called lost %ld; moves refuted %ld; "
           "false %ld\n",
        winnable, positions, lost_said, refutes_said, false_said);
    for (int k = 1; k < RS_DEDUCTION_COUNT; k++)
        printf("  %-8s %ld\n", rs_name(k), fired[k]);
    EXPECT_EQ(false_said, 0);
}

}  // namespace
