// The movement rules, driven through the same calls the game screen makes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/catalogue.h"
#include "core/pacer.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/rules.h"

namespace {

const int DC[5] = {0, 1, -1, 0, 0};
const int DR[5] = {0, 0, 0, 1, -1};
const char DIR_LETTER[5] = {'-', 'R', 'L', 'D', 'U'};

class Rules : public ::testing::Test {
protected:
    void SetUp() override { reset(1, 0, 20); }

    void reset(int scale, int offset, int rate)
    {
        settings.scale = scale;
        offset_x = offset_y = offset;
        fps = rate;
        memset(board, 0, sizeof board);
        move_dir = DIR_NONE;
        move_frames = 0;
        token_frame = 0;
        moves_forget();
        level_won = level_stuck = 0;
    }
    int C() const { return 24 * settings.scale; }
    float cell_x(int c) const { return (float)(offset_x + C() * c); }
    float cell_y(int r) const { return (float)(offset_y + C() * r); }
    void place(int c, int r)
    {
        token.x = cell_x(c);
        token.y = cell_y(r);
    }
    bool at(int c, int r) const { return token.x == cell_x(c) && token.y == cell_y(r); }

    // One move as the game screen makes it; returns the frames it took, 0 if refused.
    int play(int dir)
    {
        cell_pos p = token_cell();
        if (!try_move(p.col + DC[dir], p.row + DR[dir], dir, 1))
            return 0;
        begin_move(dir);
        int frames = 1;
        while (move_dir != DIR_NONE && frames < 100) {
            move_step[move_dir]();
            frames++;
        }
        return frames;
    }
};

// Entering each code from each side: the token rests on a 1 at (5, 5).
TEST_F(Rules, EnteringEachCodeFromEachSide)
{
    struct entry {
        int code;
        const char *allowed;
    } cases[] = {
        {CELL_EMPTY, ""}, {1, "RLDU"}, {5, "RLDU"}, {9, "RLDU"}, {CELL_ARROW_RIGHT, "R"}, {CELL_ARROW_UP, "U"},
        {CELL_ARROW_LEFT, "L"}, {CELL_ARROW_DOWN, "D"}, {CELL_START, ""},
        {CELL_GOAL, "RLDU"},  // only it and the token's cell are live
        {CELL_TELEPORT_A1, "RLDU"}, {CELL_TELEPORT_B1, "RLDU"}, {CELL_TELEPORT_C1, "RLDU"}, {CELL_TELEPORT_A2, "RLDU"},
        {CELL_TELEPORT_B2, "RLDU"}, {CELL_TELEPORT_C2, "RLDU"}, {22, ""}, {127, ""}, {-1, ""},
        {-128, ""},  // damaged codes are holes
    };
    for (const entry &e : cases)
        for (int dir = DIR_RIGHT; dir <= DIR_UP; dir++) {
            reset(1, 0, 20);
            board[5][5] = 1;
            place(5, 5);
            board[5 + DC[dir]][5 + DR[dir]] = e.code;
            bool want = strchr(e.allowed, DIR_LETTER[dir]) != nullptr;
            EXPECT_EQ(try_move(5 + DC[dir], 5 + DR[dir], dir, 1), want ? 1 : 0)
                << "code " << e.code << " entered " << DIR_LETTER[dir];
            EXPECT_EQ(undo_count, want ? 1 : 0) << "code " << e.code << " " << DIR_LETTER[dir];
        }
}

// Leaving an arrow cell: only in its own direction, into a cell that accepts it.
TEST_F(Rules, ArrowCellsAreLeftOnlyInTheirDirection)
{
    const int arrow_dir[4] = {DIR_RIGHT, DIR_UP, DIR_LEFT, DIR_DOWN};
    for (int a = 0; a < 4; a++)
        for (int dir = DIR_RIGHT; dir <= DIR_UP; dir++) {
            reset(1, 0, 20);
            board[5][5] = CELL_ARROW_RIGHT + a;
            place(5, 5);
            for (int d = DIR_RIGHT; d <= DIR_UP; d++)
                board[5 + DC[d]][5 + DR[d]] = 3;
            int want = dir == arrow_dir[a];
            EXPECT_EQ(try_move(5 + DC[dir], 5 + DR[dir], dir, 0), want)
                << "arrow " << CELL_ARROW_RIGHT + a << " left " << DIR_LETTER[dir];
        }
    // From an up arrow into a left arrow: refused even in the allowed direction.
    reset(1, 0, 20);
    board[5][5] = CELL_ARROW_UP;
    board[5][4] = CELL_ARROW_LEFT;
    place(5, 5);
    EXPECT_EQ(try_move(5, 4, DIR_UP, 1), 0);
    // A chain of arrows is followed move by move, each used up behind the token.
    board[5][4] = CELL_ARROW_UP;
    board[5][3] = 2;
    EXPECT_EQ(play(DIR_UP), 8);
    EXPECT_EQ(play(DIR_UP), 8);
    EXPECT_TRUE(at(5, 3));
    EXPECT_EQ(board[5][5], CELL_EMPTY);
    EXPECT_EQ(board[5][4], CELL_EMPTY);
}

TEST_F(Rules, EdgesOfTheBoardAreClosed)
{
    board[9][9] = 1;
    board[0][0] = 1;
    place(9, 9);
    EXPECT_EQ(try_move(10, 9, DIR_RIGHT, 1), 0);
    EXPECT_EQ(try_move(9, 10, DIR_DOWN, 1), 0);
    place(0, 0);
    EXPECT_EQ(try_move(-1, 0, DIR_LEFT, 1), 0);
    EXPECT_EQ(try_move(0, -1, DIR_UP, 1), 0);
    EXPECT_EQ(undo_count, 0);
}

// What the cell left behind becomes, and where the token ends.
TEST_F(Rules, LeavingACellUsesItUp)
{
    struct entry {
        int left, after;
    } cases[] = {
        {1, 0},
        {3, 2},
        {9, 8},
        {CELL_ARROW_RIGHT, 0},
        {CELL_START, 0},
        {CELL_GOAL, 0},
    };
    for (const entry &e : cases) {
        reset(2, 60, 20);
        board[2][2] = e.left;
        board[3][2] = 5;
        board[4][2] = 1;  // somewhere to go on
        place(2, 2);
        EXPECT_EQ(play(DIR_RIGHT), 8) << "left " << e.left;
        EXPECT_TRUE(at(3, 2)) << "left " << e.left;
        EXPECT_EQ(board[2][2], e.after) << "left " << e.left;
        EXPECT_EQ(board[3][2], 5);
        EXPECT_EQ(level_stuck, 0);
    }
}

TEST_F(Rules, NumberCellsCountDown)
{
    board[2][2] = 3;
    board[3][2] = 2;
    place(2, 2);
    int expect[][2] = {{2, 2}, {2, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; i++) {
        ASSERT_GT(play(i % 2 == 0 ? DIR_RIGHT : DIR_LEFT), 0) << "move " << i;
        EXPECT_EQ(board[2][2], expect[i][0]) << "move " << i;
        EXPECT_EQ(board[3][2], expect[i][1]) << "move " << i;
    }
    // The 2 ran out: the token on the last 1 has nowhere to go.
    EXPECT_TRUE(at(2, 2));
    EXPECT_EQ(play(DIR_RIGHT), 0);
    EXPECT_EQ(level_stuck, 1);
    EXPECT_EQ(level_won, 0);
}

TEST_F(Rules, GoalWaitsUntilOnlyItAndTheTokensCellRemain)
{
    board[4][4] = 1;
    board[5][4] = CELL_GOAL;
    board[0][9] = 2;  // a third live cell
    place(4, 4);
    EXPECT_EQ(try_move(5, 4, DIR_RIGHT, 1), 0);
    EXPECT_EQ(live_cells, 3);

    board[0][9] = CELL_EMPTY;
    EXPECT_EQ(play(DIR_RIGHT), 8);
    EXPECT_TRUE(at(5, 4));
    EXPECT_EQ(live_cells, 1);
    EXPECT_EQ(last_live, CELL_GOAL);
    // The winning move sets both flags; the game looks at level_won first.
    EXPECT_EQ(level_won, 1);
    EXPECT_EQ(level_stuck, 1);
}

TEST_F(Rules, GoalEnteredFromANumberTwoCanBeLeftAgain)
{
    board[4][4] = 2;
    board[5][4] = CELL_GOAL;
    place(4, 4);
    EXPECT_EQ(play(DIR_RIGHT), 8);
    EXPECT_EQ(board[4][4], 1);
    EXPECT_EQ(live_cells, 2);
    EXPECT_EQ(level_won, 0);
    EXPECT_EQ(level_stuck, 0);
    // Stepping back uses the goal up for good: no live goal, nothing to win.
    EXPECT_EQ(play(DIR_LEFT), 8);
    EXPECT_EQ(board[5][4], CELL_EMPTY);
    EXPECT_EQ(level_won, 0);
    EXPECT_EQ(level_stuck, 1);
}

TEST_F(Rules, TeleportPairWorksOnce)
{
    board[3][2] = 1;
    board[4][2] = CELL_TELEPORT_B1;
    board[7][6] = CELL_TELEPORT_B2;
    board[8][6] = 2;
    place(3, 2);
    EXPECT_EQ(play(DIR_RIGHT), 8);
    EXPECT_TRUE(at(7, 6));
    EXPECT_EQ(board[3][2], CELL_EMPTY);
    EXPECT_EQ(board[4][2], CELL_EMPTY);
    EXPECT_EQ(board[7][6], CELL_TELEPORT_B2);  // used up when left
    EXPECT_EQ(play(DIR_RIGHT), 8);
    EXPECT_TRUE(at(8, 6));
    EXPECT_EQ(board[7][6], CELL_EMPTY);
    EXPECT_EQ(level_stuck, 1);
}

// Undo takes a teleport move back whole: both halves are there again. A
// teleport whose partner is gone (a damaged board) keeps the token on the
// cell it entered, on the board.
TEST_F(Rules, UndoOfATeleportMoveRestoresThePairAndALoneTeleportKeepsTheToken)
{
    board[3][2] = 2;
    board[4][2] = CELL_TELEPORT_A1;
    board[3][3] = CELL_TELEPORT_A2;
    board[3][4] = 1;
    place(3, 2);
    EXPECT_EQ(play(DIR_RIGHT), 8);
    EXPECT_TRUE(at(3, 3));
    undo_move();
    EXPECT_TRUE(at(3, 2));
    EXPECT_EQ(board[3][2], 2);
    EXPECT_EQ(board[4][2], CELL_TELEPORT_A1);
    EXPECT_EQ(board[3][3], CELL_TELEPORT_A2);

    board[4][2] = CELL_EMPTY;  // the pair broken
    EXPECT_EQ(play(DIR_DOWN), 8);
    EXPECT_TRUE(at(3, 3));
    EXPECT_EQ(board[3][3], CELL_EMPTY);
    EXPECT_EQ(board[3][2], 1);
    EXPECT_EQ(level_stuck, 0);  // the 1 below is still reachable
    EXPECT_EQ(play(DIR_DOWN), 8);
    EXPECT_TRUE(at(3, 4));
}

TEST_F(Rules, UndoRestoresCellAndPositionExactly)
{
    reset(2, 60, 20);
    board[1][1] = CELL_START;
    board[2][1] = 2;
    board[3][1] = CELL_ARROW_RIGHT;
    board[4][1] = 3;
    board[4][2] = 1;
    board[3][2] = CELL_ARROW_LEFT;
    board[2][2] = 1;
    place(1, 1);
    const int moves[] = {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_LEFT, DIR_UP};
    const int n = 7;
    int saved[n][11][11];
    float saved_x[n], saved_y[n];
    for (int i = 0; i < n; i++) {
        memcpy(saved[i], board, sizeof board);
        saved_x[i] = token.x;
        saved_y[i] = token.y;
        ASSERT_GT(play(moves[i]), 0) << "move " << i;
    }
    EXPECT_TRUE(at(2, 1));
    EXPECT_EQ(undo_count, n);
    for (int i = n - 1; i >= 0; i--) {
        undo_move();
        EXPECT_EQ(undo_count, i);
        EXPECT_EQ(token.x, saved_x[i]) << "undo to " << i;
        EXPECT_EQ(token.y, saved_y[i]) << "undo to " << i;
        EXPECT_EQ(memcmp(saved[i], board, sizeof board), 0) << "undo to " << i;
    }
    undo_move();  // an empty stack is left alone
    EXPECT_EQ(undo_count, 0);
    EXPECT_TRUE(at(1, 1));
}

// A full history drops its oldest step instead of writing past its end.
TEST_F(Rules, FullHistoryDropsTheOldestStep)
{
    board[6][5] = 9;
    place(5, 5);
    for (int i = 0; i < 600; i++) {
        board[5][5] = 1 + i % 9;  // marks the step
        ASSERT_EQ(try_move(6, 5, DIR_RIGHT, 1), 1);
        ASSERT_LE(undo_count, RL_HISTORY_CAPACITY);
    }
    EXPECT_EQ(undo_count, RL_HISTORY_CAPACITY);
    for (int i = 599; i >= 600 - RL_HISTORY_CAPACITY; i--) {
        undo_move();
        ASSERT_EQ(board[5][5], 1 + i % 9) << i;
        ASSERT_TRUE(at(5, 5));
    }
    EXPECT_EQ(undo_count, 0);
}

// Redo makes undone moves again until a new move is made; undo right after a
// restart brings back the position before it; undo during a glide finishes
// the move at once and takes it back.
TEST_F(Rules, RedoRestartAndUndoDuringAGlide)
{
    board[1][1] = CELL_START;
    board[2][1] = 2;
    board[3][1] = 1;
    board[2][2] = 1;
    board[3][2] = CELL_GOAL;
    place(1, 1);
    moves_level_began();
    int start[11][11];
    memcpy(start, board, sizeof board);

    ASSERT_GT(play(DIR_RIGHT), 0);
    ASSERT_GT(play(DIR_RIGHT), 0);
    int two[11][11];
    memcpy(two, board, sizeof board);
    undo_move();
    undo_move();
    EXPECT_EQ(memcmp(board, start, sizeof board), 0);
    EXPECT_TRUE(redo_possible());
    redo_move();
    redo_move();
    EXPECT_TRUE(at(3, 1));
    EXPECT_EQ(memcmp(board, two, sizeof board), 0);
    redo_move();  // nothing left to redo
    EXPECT_TRUE(at(3, 1));
    EXPECT_EQ(undo_count, 2);

    // Two steps taken back, then a new move: neither can come back, though the
    // new move is the same as the first of them.
    undo_move();
    undo_move();
    ASSERT_GT(play(DIR_RIGHT), 0);
    EXPECT_FALSE(redo_possible());
    ASSERT_GT(play(DIR_RIGHT), 0);

    // A new move after an undo drops what could have been redone.
    undo_move();
    ASSERT_GT(play(DIR_DOWN), 0);
    EXPECT_FALSE(redo_possible());
    EXPECT_TRUE(at(2, 2));

    // A restart is a step: undo brings the position before it back, redo restarts again.
    int before_restart[11][11];
    memcpy(before_restart, board, sizeof board);
    moves_record_restart();
    memcpy(board, start, sizeof board);
    place(1, 1);
    undo_move();
    EXPECT_TRUE(at(2, 2));
    EXPECT_EQ(memcmp(board, before_restart, sizeof board), 0);
    redo_move();
    EXPECT_TRUE(at(1, 1));
    EXPECT_EQ(memcmp(board, start, sizeof board), 0);
    undo_move();
    undo_move();  // and on back through the moves before it
    EXPECT_TRUE(at(2, 1));

    // Mid-glide: the move ends and goes in the same call; no win or dead end is left behind.
    cell_pos p = token_cell();
    ASSERT_EQ(try_move(p.col, p.row + 1, DIR_DOWN, 1), 1);
    begin_move(DIR_DOWN);
    ASSERT_NE(move_dir, DIR_NONE);
    undo_move();
    EXPECT_EQ(move_dir, DIR_NONE);
    EXPECT_TRUE(at(2, 1));
    EXPECT_EQ(board[2][1], 2);
    EXPECT_EQ(board[2][2], 1);
    EXPECT_EQ(level_won + level_stuck, 0);
}

// The glide: frames per move, one cell exactly, the token's frames in range.
TEST_F(Rules, MoveTakesOneCellOverItsFrames)
{
    struct entry {
        int rate, scale, frames;
    } cases[] = {{20, 1, 8}, {15, 1, 6}, {20, 2, 8}, {15, 2, 6}};
    for (const entry &e : cases)
        for (int dir = DIR_RIGHT; dir <= DIR_UP; dir++) {
            reset(e.scale, 60, e.rate);
            board[4][4] = 1;
            board[4 + DC[dir]][4 + DR[dir]] = 1;
            place(4, 4);
            ASSERT_EQ(try_move(4 + DC[dir], 4 + DR[dir], dir, 1), 1);
            begin_move(dir);
            int frames = 1;
            int base = 5 * (dir - 1);
            while (move_dir != DIR_NONE && frames < 100) {
                EXPECT_EQ(board[4][4], 1) << "finished early";
                EXPECT_GE((int)token_frame, base);
                EXPECT_LE((int)token_frame, base + 4);
                move_step[move_dir]();
                frames++;
            }
            EXPECT_EQ(frames, e.frames) << e.rate << " fps, " << DIR_LETTER[dir];
            EXPECT_TRUE(at(4 + DC[dir], 4 + DR[dir])) << e.rate << " fps, " << DIR_LETTER[dir];
            EXPECT_EQ(board[4][4], CELL_EMPTY);  // finish_move ran
        }
}

// The pacer may lower the rate mid-move; the move still ends on the cell.
TEST_F(Rules, RateChangeMidMoveStillEndsOnTheCell)
{
    struct entry {
        int from, to;
    } cases[] = {{20, 15}, {15, 20}};
    for (const entry &e : cases) {
        reset(2, 0, e.from);
        board[4][4] = 1;
        board[5][4] = 1;
        place(4, 4);
        ASSERT_EQ(try_move(5, 4, DIR_RIGHT, 1), 1);
        begin_move(DIR_RIGHT);
        move_step[move_dir]();
        fps = e.to;
        int frames = 2;
        while (move_dir != DIR_NONE && frames < 100) {
            move_step[move_dir]();
            frames++;
        }
        EXPECT_EQ(frames, e.from == 20 ? 8 : 6);
        EXPECT_TRUE(at(5, 4)) << token.x;
        EXPECT_EQ(token_cell().col, 5);
        EXPECT_EQ(board[4][4], CELL_EMPTY);
    }
}

TEST_F(Rules, DeadEndSetsStuckOnly)
{
    board[2][2] = 1;
    board[3][2] = 1;
    board[5][5] = 4;  // live but out of reach
    place(2, 2);
    EXPECT_EQ(play(DIR_RIGHT), 8);
    EXPECT_EQ(level_stuck, 1);
    EXPECT_EQ(level_won, 0);
    EXPECT_EQ(live_cells, 2);
}

}  // namespace
