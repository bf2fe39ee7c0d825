// Every level's solution, as the level tool finds it, replayed through the
// game's own rules exactly as the game screen drives them, must win; at every
// step the game and the shared move rules (which the solver plays by) must
// agree on the legal moves and on the board a move leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "assets/catalogue.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/rules.h"

namespace fs = std::filesystem;

namespace {

const std::string level_dir = TEST_BUILD_DIR "/media/";
const std::string tool = TEST_BUILD_DIR "/tools/levels/leveltool";
const std::string sources = TEST_SOURCE_DIR "/levels";

int letter_dir(char c)
{
    switch (c) {
    case 'R': return DIR_RIGHT;
    case 'L': return DIR_LEFT;
    case 'D': return DIR_DOWN;
    case 'U': return DIR_UP;
    }
    return DIR_NONE;
}

// The tool's solutions, one line per level, level 1 first.
bool read_solutions(std::vector<std::string> &lines, std::string &err)
{
    std::string cmd = "'" + tool + "' solutions '" + sources + "'";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) {
        err = "cannot run " + cmd;
        return false;
    }
    std::string line;
    for (int ch; (ch = fgetc(p)) != EOF;) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (ch != '\r') {
            line += (char)ch;
        }
    }
    int status = pclose(p);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err = cmd + " failed (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

struct layout {
    int scale, offset, rate;
};

// Starts level n as the game does: board, token on the last start cell, fresh state.
void start_level(int n, const layout &l)
{
    settings.scale = l.scale;
    offset_x = offset_y = l.offset;
    fps = l.rate;
    memset(board, 0, sizeof board);
    int c = 24 * l.scale;
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++) {
            board[x][y] = level_store[n - 1][x][y];
            if (board[x][y] == CELL_START) {
                token.x = (float)(l.offset + c * x);
                token.y = (float)(l.offset + c * y);
            }
        }
    moves_forget();
    move_dir = DIR_NONE;
    move_frames = 0;
    token_frame = 0;
    level_won = level_stuck = 0;
}

// Plays one solution from the level's start; a failure ends only this level.
void replay(int n, const layout &l, const std::string &moves)
{
    SCOPED_TRACE("level " + std::to_string(n) + " at scale " + std::to_string(l.scale) + ", " + std::to_string(l.rate) +
        " fps: " + moves);
    ASSERT_FALSE(moves.empty()) << "no solution";
    start_level(n, l);
    int original[LEVEL_SIDE + 1][LEVEL_SIDE + 1];
    memcpy(original, board, sizeof board);
    float start_x = token.x, start_y = token.y;
    int c = 24 * l.scale;

    for (size_t i = 0; i < moves.size(); i++) {
        int dir = letter_dir(moves[i]);
        ASSERT_NE(dir, DIR_NONE) << "bad move letter at " << i;
        ASSERT_EQ(level_stuck, 0) << "stuck before move " << i;
        ASSERT_EQ(level_won, 0) << "won before move " << i;
        cell_pos p = token_cell();
        rl_board core;
        ASSERT_TRUE(rules_position(core)) << "token off the level before move " << i;
        // Every winning line has one length: what is left of it is exact.
        ASSERT_EQ(rl_moves_left(core), (int)(moves.size() - i)) << "moves left before move " << i;
        for (int d = DIR_RIGHT; d <= DIR_UP; d++) {
            int c2 = p.col + (d == DIR_RIGHT) - (d == DIR_LEFT), r2 = p.row + (d == DIR_DOWN) - (d == DIR_UP);
            ASSERT_EQ(try_move(c2, r2, d, 0) != 0, rl_legal(core, d)) << "direction " << d << " before move " << i;
        }
        rl_undo core_undo;
        rl_apply(core, dir, &core_undo);
        int col = p.col + (dir == DIR_RIGHT) - (dir == DIR_LEFT);
        int row = p.row + (dir == DIR_DOWN) - (dir == DIR_UP);
        ASSERT_EQ(try_move(col, row, dir, 1), 1) << "move " << i << " (" << moves[i] << ") refused";
        begin_move(dir);
        for (int frames = 1; move_dir != DIR_NONE; frames++) {
            ASSERT_LT(frames, 100) << "move " << i << " never ends";
            move_step[move_dir]();
        }
        // At rest the token stands exactly on a cell of the level.
        p = token_cell();
        ASSERT_EQ(token.x, (float)(l.offset + c * p.col)) << "after move " << i;
        ASSERT_EQ(token.y, (float)(l.offset + c * p.row)) << "after move " << i;
        ASSERT_TRUE(p.col >= 0 && p.col < LEVEL_SIDE && p.row >= 0 && p.row < LEVEL_SIDE);
        rl_board after;
        ASSERT_TRUE(rules_position(after));
        ASSERT_EQ(after.pos, core.pos) << "after move " << i;
        ASSERT_EQ(memcmp(after.cell, core.cell, sizeof core.cell), 0) << "boards differ after move " << i;
        ASSERT_EQ(level_won != 0, rl_won(core)) << "after move " << i;
    }
    EXPECT_EQ(level_won, 1) << "the last move does not win";
    EXPECT_EQ(live_cells, 1);

    EXPECT_EQ(live_cells, 1);
    rl_board won;
    ASSERT_TRUE(rules_position(won));
    EXPECT_EQ(rl_moves_left(won), 0);

    // Taking every move back returns the level to its start exactly; redoing
    // them all wins again.
    EXPECT_EQ(undo_count, (int)moves.size());
    while (undo_count > 0)
        undo_move();
    EXPECT_EQ(token.x, start_x);
    EXPECT_EQ(token.y, start_y);
    EXPECT_EQ(memcmp(board, original, sizeof board), 0);
    while (redo_possible())
        redo_move();
    EXPECT_EQ(level_won, 1) << "redoing the solution does not win";
}

TEST(LevelReplay, EverySolutionWinsUnderTheGamesRules)
{
    if (!fs::exists(level_dir + "level.txt") || !fs::exists(tool) || !fs::is_directory(sources))
        GTEST_SKIP() << "needs the built level file " << level_dir << "level.txt, the level tool " << tool
                     << " and the level sources " << sources << " (build the level_file target)";

    media_path = level_dir;
    levels_read();
    std::vector<std::string> solutions;
    std::string err;
    ASSERT_TRUE(read_solutions(solutions, err)) << err;
    ASSERT_GE(solutions.size(), (size_t)LEVEL_COUNT) << "the tool printed fewer solutions than levels";

    // A second layout: the board's corner, the cell size and the frame rate must not matter.
    const layout layouts[] = {{1, 0, 20}, {2, 60, 15}};
    for (const layout &l : layouts)
        for (int n = 1; n <= LEVEL_COUNT; n++)
            replay(n, l, solutions[n - 1]);
}

}  // namespace
