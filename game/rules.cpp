#include "game/rules.h"

#include "assets/catalogue.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/bursts.h"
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

void (*step_done)(int step);

// The move rules take the game's directions as they are.
static_assert(
    +DIR_RIGHT == +RL_RIGHT && +DIR_LEFT == +RL_LEFT && +DIR_DOWN == +RL_DOWN && +DIR_UP == +RL_UP, "directions");

// Per direction: the step to the target cell, and the token's animation
// frames (base, and the last before wrapping).
struct dir_info {
    int dc, dr;
    float frame_base, frame_wrap;
};
static const dir_info dirs[5] = {
    {0, 0, 0.0f, 0.0f},
    {1, 0, 0.0f, 4.0f},
    {-1, 0, 5.0f, 9.0f},
    {0, 1, 10.0f, 14.0f},
    {0, -1, 15.0f, 19.0f},
};

static int cell_size() { return 24 * settings.scale; }

static bool in_level(int c, int r) { return c >= 0 && r >= 0 && c < LEVEL_SIDE && r < LEVEL_SIDE; }

// The board in play as the move rules see it, the token on (col, row); false
// when that is not a cell of the level.
static bool position_at(int col, int row, rl_board &b)
{
    int8_t grid[100];
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++) {
            int code = board[x][y];
            grid[10 * y + x] = (int8_t)(code >= 0 && code <= CELL_LAST ? code : CELL_EMPTY);
        }
    rl_init(b, grid);
    b.pos = in_level(col, row) ? 10 * row + col : -1;
    return b.pos >= 0;
}

static void place_token(int pos)
{
    int c = cell_size();
    token.x = (float)(offset_x + c * (pos % 10));
    token.y = (float)(offset_y + c * (pos / 10));
}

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
    rl_board b;
    // A token off the level has nowhere to go.
    int legal = position_at(col - d.dc, row - d.dr, b) && rl_legal(b, dir);
    // The goal's rule reads the live cells: the game's count follows it.
    if (in_level(col, row) && board[col][row] == CELL_GOAL)
        count_live_cells();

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
    const dir_info &d = dirs[move_dir];
    cell_pos p = token_cell();
    int lc = p.col - d.dc, lr = p.row - d.dr;
    rl_board b;
    int glided_to = position_at(lc, lr, b) ? rl_neighbour(b.pos, move_dir) : -1;
    // Only a move try_move allowed gets here, from a cell of the level to one.
    if (glided_to >= 0) {
        rl_undo u;
        rl_apply(b, move_dir, &u);
        // Only the cells the move changed: the rest of the board stays as it is.
        board[lc][lr] = b.cell[u.left];
        if (u.tele >= 0)
            board[u.tele % 10][u.tele / 10] = b.cell[u.tele];
        if (b.pos != glided_to)
            place_token(b.pos);
    }
    burst_spawn(cell_size() * lc, cell_size() * lr);
    move_dir = DIR_NONE;
    check_after_move();
    if (step_done)
        step_done(STEP_MOVED);
}

void count_live_cells()
{
    rl_board b;
    position_at(-1, -1, b);  // the cells alone: no token
    live_cells = b.live;
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++)
            if (b.cell[10 * y + x] != RL_EMPTY)
                last_live = b.cell[10 * y + x];
    if (rl_won(b))
        level_won = 1;
}

void check_after_move()
{
    count_live_cells();
    rl_board b;
    if (!rules_position(b) || !rl_any_move(b))
        level_stuck = 1;
}

bool rules_position(rl_board &b)
{
    cell_pos p = token_cell();
    return position_at(p.col, p.row, b);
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
    if (b.pos >= 0)
        place_token(b.pos);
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
    if (step_done)
        step_done(STEP_UNDONE);
}

bool redo_possible() { return move_dir == DIR_NONE && move_history.done < move_history.count; }

void redo_move()
{
    rl_board b;
    if (!redo_possible() || !rl_history_redo(move_history, b))
        return;
    restore(b);
    check_after_move();
    if (step_done)
        step_done(STEP_REDONE);
}
