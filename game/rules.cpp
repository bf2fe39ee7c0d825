#include "game/rules.h"

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/bursts.h"
#include "game/hints.h"
#include "game/levels.h"

int move_dir;
int move_frames;
float move_px;
float token_frame;

rl_history move_history;
int &undo_count = move_history.done;

int live_cells;
int last_live;
int level_won;
int level_stuck;

// Per direction: the step to the target cell, the arrow that allows the move,
// and the token's animation frames (base, and the last before wrapping).
struct dir_info {
    int dc, dr;
    int arrow;
    float frame_base, frame_wrap;
};
static const dir_info dirs[5] = {
    {0, 0, 0, 0.0f, 0.0f},
    {1, 0, CELL_ARROW_RIGHT, 0.0f, 4.0f},
    {-1, 0, CELL_ARROW_LEFT, 5.0f, 9.0f},
    {0, 1, CELL_ARROW_DOWN, 10.0f, 14.0f},
    {0, -1, CELL_ARROW_UP, 15.0f, 19.0f},
};

static int cell_size() { return 24 * settings.scale; }

static bool on_board(int c, int r) { return c >= 0 && r >= 0 && c <= LEVEL_SIDE && r <= LEVEL_SIDE; }
static bool in_level(int c, int r) { return c >= 0 && r >= 0 && c < LEVEL_SIDE && r < LEVEL_SIDE; }

// Anything off the board reads as a hole.
static int cell_at(int c, int r) { return on_board(c, r) ? board[c][r] : CELL_EMPTY; }

static bool is_arrow(int code) { return code >= CELL_ARROW_RIGHT && code <= CELL_ARROW_DOWN; }
static bool is_teleport(int code) { return code >= CELL_TELEPORT_A1 && code <= CELL_TELEPORT_C2; }

cell_pos token_cell()
{
    float c = (float)cell_size();
    return {(int)((token.x - (float)offset_x) / c), (int)((token.y - (float)offset_y) / c)};
}

// The position in play before a step; a token off the level is kept as it is.
static void record_step(int kind, int dir)
{
    rl_board b;
    if (!rules_position(b))
        b.pos = -1;
    rl_history_push(move_history, b, kind, dir);
}

int try_move(int col, int row, int dir, int record)
{
    if (col < 0 || row < 0 || dir < DIR_RIGHT || dir > DIR_UP)
        return 0;
    const dir_info &d = dirs[dir];
    int left_col = col - d.dc, left_row = row - d.dr;
    int left = cell_at(left_col, left_row);
    // An arrow cell is left only in its own direction.
    if (is_arrow(left) && left != d.arrow)
        return 0;

    int e = cell_at(col, row);
    int legal = 0;
    if (e >= 1 && e <= 9)
        legal = 1;
    else if (is_arrow(e))
        legal = e == d.arrow;
    else if (e == CELL_GOAL) {
        // Only the goal and the cell being left may remain.
        count_live_cells();
        legal = live_cells < 3;
    } else if (is_teleport(e))
        legal = 1;
    // Holes, the start and unknown codes are never entered.

    if (record == 1) {
        move_frames = 0;
        move_dir = DIR_NONE;
        if (legal)
            record_step(RL_STEP_MOVE, dir);
    }
    return legal;
}

void begin_move(int dir)
{
    if (dir < DIR_RIGHT || dir > DIR_UP)
        return;
    token_frame = dirs[dir].frame_base;
    move_dir = dir;
    move_frames = 24 / (60 / fps);
    // Fixed for the whole move, so a change of frame rate mid-move still
    // ends exactly one cell further on.
    move_px = (float)((60 / fps) * settings.scale);
    move_step[dir]();
}

static void step(int dir)
{
    const dir_info &d = dirs[dir];
    if (token_frame > d.frame_wrap)
        token_frame = d.frame_base;
    else
        token_frame += 5.0f / (float)fps;

    int k = move_frames;
    move_frames = k - 1;
    token.x += (float)d.dc * move_px;
    token.y += (float)d.dr * move_px;
    if (k - 1 <= 0)
        finish_move();
}

void step_right() { step(DIR_RIGHT); }
void step_left() { step(DIR_LEFT); }
void step_down() { step(DIR_DOWN); }
void step_up() { step(DIR_UP); }

static void step_none() { }

void (*const move_step[5])() = {step_none, step_right, step_left, step_down, step_up};

void finish_move()
{
    sound_play(sounds[1], 1);
    int c = cell_size();
    const dir_info &d = dirs[move_dir];
    cell_pos p = token_cell();
    int lc = p.col - d.dc, lr = p.row - d.dr;
    if (in_level(lc, lr)) {
        int &left = board[lc][lr];
        left = left >= 1 && left <= 9 ? left - 1 : CELL_EMPTY;
    }
    burst_spawn(c * lc, c * lr);
    move_dir = DIR_NONE;

    p = token_cell();
    if (in_level(p.col, p.row) && is_teleport(board[p.col][p.row])) {
        int code = board[p.col][p.row];
        board[p.col][p.row] = CELL_EMPTY;
        teleport_jump(code);
    }
    check_after_move();
}

void teleport_jump(int code)
{
    int partner = code < CELL_TELEPORT_A2 ? code + 3 : code - 3;
    int c = cell_size();
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++)
            if (board[x][y] == partner) {
                token.x = (float)(offset_x + c * x);
                token.y = (float)(offset_y + c * y);
                return;
            }
    // The partner is gone (its pair was entered, then undone): the token
    // stays on the emptied teleport it entered, still on the board.
}

void count_live_cells()
{
    live_cells = 0;
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++) {
            int code = board[x][y];
            if (code >= 1 && code <= CELL_LAST) {
                live_cells++;
                last_live = code;
            }
        }
    if (live_cells == 1 && last_live == CELL_GOAL)
        level_won = 1;
}

void check_after_move()
{
    count_live_cells();
    cell_pos p = token_cell();
    if (!try_move(p.col + 1, p.row, DIR_RIGHT, 0) && !try_move(p.col - 1, p.row, DIR_LEFT, 0) &&
        !try_move(p.col, p.row + 1, DIR_DOWN, 0) && !try_move(p.col, p.row - 1, DIR_UP, 0))
        level_stuck = 1;
    hints_position_changed();
}

bool rules_position(rl_board &b)
{
    int8_t grid[100];
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++) {
            int code = board[x][y];
            grid[10 * y + x] = (int8_t)(code >= 0 && code <= CELL_LAST ? code : CELL_EMPTY);
        }
    rl_init(b, grid);
    cell_pos p = token_cell();
    b.pos = in_level(p.col, p.row) ? 10 * p.row + p.col : -1;
    return b.pos >= 0;
}

void moves_forget() { rl_history_begin(move_history, move_history.start); }

void moves_level_began()
{
    if (!rules_position(move_history.start))
        move_history.start.pos = -1;
}

void moves_record_restart() { record_step(RL_STEP_RESTART, 0); }

// Puts a position of the history on the board; the token rests on its cell.
static void restore(const rl_board &b)
{
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++)
            board[x][y] = b.cell[10 * y + x];
    if (b.pos >= 0) {
        int c = cell_size();
        token.x = (float)(offset_x + c * (b.pos % 10));
        token.y = (float)(offset_y + c * (b.pos / 10));
    }
    move_dir = DIR_NONE;
    move_frames = 0;
}

void undo_move()
{
    // Undo never waits for a glide: the move ends now, then goes.
    while (move_dir != DIR_NONE)
        move_step[move_dir]();
    rl_board b;
    if (!rl_history_undo(move_history, b))
        return;
    restore(b);
    // A move just finished may have won or stuck the level: no longer.
    level_won = 0;
    level_stuck = 0;
    hints_position_changed();
}

bool redo_possible() { return move_dir == DIR_NONE && move_history.done < move_history.count; }

void redo_move()
{
    rl_board b;
    if (!redo_possible() || !rl_history_redo(move_history, b))
        return;
    restore(b);
    sound_play(sounds[1], 1);
    check_after_move();
}
