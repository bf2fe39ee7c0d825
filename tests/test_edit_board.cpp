// The level editor's board: placing by its rules, undo and redo, and the badge
// and problems the shared solver gives small boards.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/edit_board.h"
#include "game/edit_check.h"

#include <SDL/SDL.h>

namespace {

// Rows in the level sources' symbols (index = cell code); the rest is empty.
void make_grid(std::initializer_list<const char *> rows, int8_t grid[EB_CELLS])
{
    // The position of a symbol in this string is its cell code, so '.' is 0 (empty), 'S' is 14 and
    // 'G' is 15, the start and goal codes checked in the tests below.
    static const char symbols[] = ".123456789>^<vSGabcABC";
    // Every cell not named by a row stays 0, the empty code.
    memset(grid, 0, EB_CELLS);
    int r = 0;
    for (const char *row : rows) {
        // A row is cut at ten symbols, and row r fills cells 10*r to 10*r+9, so each string lays
        // out one line of the ten-wide board.
        for (int c = 0; row[c] && c < 10; c++)
            grid[10 * r + c] = (int8_t)(strchr(symbols, row[c]) - symbols);
        r++;
    }
}

// This counts the cells holding one code, which shows whether a second start or goal left exactly
// one of them.
int count_of(const eb_board &e, int code)
{
    int n = 0;
    for (int8_t c : e.grid)
        n += c == code;
    return n;
}

// The start and the goal are each allowed only once: a second placement moves the first, and the
// old cell goes back to empty.
TEST(EditBoard, SecondStartAndGoalMoveTheFirst)
{
    eb_board e;
    eb_clear(e);
    EXPECT_TRUE(eb_place(e, 0, EB_PICK_START));
    EXPECT_TRUE(eb_place(e, 55, EB_PICK_START));
    EXPECT_TRUE(eb_place(e, 9, EB_PICK_GOAL));
    EXPECT_TRUE(eb_place(e, 99, EB_PICK_GOAL));
    EXPECT_EQ(count_of(e, 14), 1);
    EXPECT_EQ(e.grid[55], 14);
    EXPECT_EQ(count_of(e, 15), 1);
    EXPECT_EQ(e.grid[99], 15);
    // Placing what the cell holds already is no edit.
    size_t edits = e.undo.size();
    // A placement that changes nothing returns false and adds no undo entry.
    EXPECT_FALSE(eb_place(e, 99, EB_PICK_GOAL));
    EXPECT_EQ(e.undo.size(), edits);
    // A number over the start takes its place.
    EXPECT_TRUE(eb_place(e, 55, 3));
    EXPECT_EQ(count_of(e, 14), 0);
}

TEST(EditBoard, TeleportPairPlacesBothHalvesThenMovesTheSecond)
{
    eb_board e;
    eb_clear(e);
    // The first click with the teleport B pick lays B1 (17, 'b'), the second lays B2 (20, 'B'),
    // and the third moves B2 from cell 2 to cell 3 and leaves B1 where it was.
    eb_place(e, 1, EB_PICK_TELE_B);
    eb_place(e, 2, EB_PICK_TELE_B);
    EXPECT_EQ(e.grid[1], 17);  // B1
    EXPECT_EQ(e.grid[2], 20);  // B2
    eb_place(e, 3, EB_PICK_TELE_B);
    EXPECT_EQ(e.grid[1], 17);
    EXPECT_EQ(e.grid[2], 0);
    EXPECT_EQ(e.grid[3], 20);
    // Over its own half the pick changes nothing.
    EXPECT_FALSE(eb_place(e, 1, EB_PICK_TELE_B));
}

// There are three edits: the start at 0, a 2 at cell 1, then the start moved to 5. The first undo
// takes back the move as a single edit, restoring cell 0 and clearing cell 5.
TEST(EditBoard, UndoAndRedoWalkTheEdits)
{
    eb_board e;
    eb_clear(e);
    eb_place(e, 0, EB_PICK_START);
    eb_place(e, 1, 2);
    eb_place(e, 5, EB_PICK_START);  // moves the start
    ASSERT_TRUE(eb_undo(e));
    EXPECT_EQ(e.grid[0], 14);
    EXPECT_EQ(e.grid[5], 0);
    ASSERT_TRUE(eb_undo(e));
    EXPECT_EQ(e.grid[1], 0);
    ASSERT_TRUE(eb_redo(e));
    EXPECT_EQ(e.grid[1], 2);
    // A new edit drops what was undone.
    eb_place(e, 2, EB_PICK_GOAL);
    EXPECT_FALSE(eb_redo(e));
    // After the redo and the new goal, the history holds the start, the 2 and the goal, so three
    // undos empty the board and a fourth fails.
    ASSERT_TRUE(eb_undo(e));
    ASSERT_TRUE(eb_undo(e));
    ASSERT_TRUE(eb_undo(e));
    EXPECT_FALSE(eb_undo(e));
    EXPECT_EQ(count_of(e, 0), EB_CELLS);
}

TEST(EditBoard, HistoryIsBounded)
{
    eb_board e;
    eb_clear(e);
    for (int i = 0; i < EB_HISTORY + 50; i++)
        eb_place(e, i % EB_CELLS, 1 + i % 9);
    // Fifty more edits than the bound were made, yet the undo list stops at EB_HISTORY.
    EXPECT_EQ(e.undo.size(), (size_t)EB_HISTORY);
}

struct board_case {
    const char *what;
    std::initializer_list<const char *> rows;
    int state;
    // A value of -1 is checked with EXPECT_GT against 1 rather than as an exact count.
    int solutions;  // -1: more than one
    std::vector<std::string> problems;
};

TEST(EditBoard, BadgeAndProblemsOfSmallBoards)
{
    const board_case cases[] = {
        {"a start, two tiles and a goal", {"S11G"}, EB_SOLVABLE, 1, {}},
        {"two ways round", {"S111", "1111", "111G"}, EB_SOLVABLE, -1, {}},
        {"a tile left behind", {"S1", "1G"}, EB_NO_SOLUTION, 0, {}},
        {"no start", {"11G"}, EB_NO_SOLUTION, 0, {"no start"}},
        {"no goal", {"S11"}, EB_NO_SOLUTION, 0, {"no goal"}},
        {"two starts", {"S1SG"}, EB_NO_SOLUTION, 0, {"two starts"}},
        {"a lone teleport half", {"S11G", "b"}, EB_NO_SOLUTION, 0, {"teleport b without its partner"}},
        {"teleports in pairs", {"Sa..A1G"}, EB_SOLVABLE, 1, {}},
        {"goal among holes", {"S1..G"}, EB_NO_SOLUTION, 0, {"goal unreachable"}},
        {"an arrow turned away from the goal", {"S1<G"}, EB_NO_SOLUTION, 0, {"goal unreachable"}},
        {"an arrow into the goal", {"S1>G"}, EB_SOLVABLE, 1, {}},
    };
    for (const board_case &c : cases) {
        SCOPED_TRACE(c.what);
        int8_t grid[EB_CELLS];
        make_grid(c.rows, grid);
        EXPECT_EQ(eb_problems(grid), c.problems);
        eb_badge b = eb_check(grid, 1000000);
        EXPECT_EQ(b.state, c.state);
        // An exact count is compared only when the case gives one. Otherwise the checker must
        // report more than one solution.
        if (c.solutions >= 0)
            EXPECT_EQ(b.solutions, c.solutions);
        else
            EXPECT_GT(b.solutions, 1);
    }
}

TEST(EditBoard, MeasuresAlongTheSolution)
{
    // From S the token may go right (the line) or down, round the square the
    // wrong way: one decision, one trap.
    int8_t grid[EB_CELLS];
    make_grid({"S1", "11", "G"}, grid);
    eb_badge b = eb_check(grid, 1000000);
    ASSERT_EQ(b.state, EB_SOLVABLE);
    EXPECT_EQ(b.decisions, 1);
    EXPECT_EQ(b.traps, 1);
    EXPECT_EQ(eb_badge_measures(b), "1 decision, 1 trap");
}

// When counted is false the count text carries a "+", because the search stopped early. A count
// over EB_COUNT_CAP is shown at the cap with a "+".
TEST(EditBoard, BadgeTexts)
{
    struct text_case {
        int state, solutions;
        bool counted;
        const char *verdict, *count;
    } cases[] = {
        {EB_CHECKING, 0, true, "Checking...", ""},
        {EB_NO_SOLUTION, 0, true, "No solution", ""},
        {EB_TOO_HARD, 0, false, "Too large to check", ""},
        {EB_SOLVABLE, 1, true, "Solvable", "Unique"},
        {EB_SOLVABLE, 12, true, "Solvable", "12 solutions"},
        {EB_SOLVABLE, EB_COUNT_CAP + 1, true, "Solvable", "100+ solutions"},
        {EB_SOLVABLE, 3, false, "Solvable", "3+ solutions"},
    };
    for (const text_case &c : cases) {
        eb_badge b;
        b.state = c.state;
        b.solutions = c.solutions;
        b.counted = c.counted;
        EXPECT_EQ(eb_badge_verdict(b), c.verdict);
        EXPECT_EQ(eb_badge_count(b), c.count);
    }
}

// Waits (bounded by a count, not a clock) for the worker's answer.
eb_badge settled()
{
    eb_badge b;
    // This polls up to 20000 times, about 1 ms apart. If the worker never answers, it returns a
    // badge still in EB_CHECKING, and the caller's state check fails instead of hanging.
    for (int i = 0; i < 20000 && (b = ec_poll()).state == EB_CHECKING; i++)
        SDL_Delay(1);
    return b;
}

TEST(EditCheck, AnswersTheBoardPostedLast)
{
    int8_t unsolvable[EB_CELLS], unique[EB_CELLS];
    make_grid({"S1", "1G"}, unsolvable);
    make_grid({"S11G"}, unique);
    // Two boards posted back to back must give the answer for the later one. The answer for the
    // unsolvable board must not surface first.
    ec_post(unsolvable);
    ec_post(unique);
    eb_badge b = settled();
    EXPECT_EQ(b.state, EB_SOLVABLE);
    EXPECT_EQ(b.solutions, 1);
    ec_post(unsolvable);
    EXPECT_EQ(settled().state, EB_NO_SOLUTION);
}

}  // namespace
