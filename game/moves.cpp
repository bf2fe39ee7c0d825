/*
 * Plays the move rules on an rl_board: rl_init loads a grid, rl_legal checks a step, and rl_apply
 * makes it while filling an rl_undo that rl_revert uses to restore the board. rl_replay and
 * rl_moves_left build on these. The board keeps its live and goals counts in step with its cells,
 * so a win is read from the counts alone. rl_history stores whole boards from before each step,
 * and redo recomputes the step from the stored board.
 */
#include "game/moves.h"

int rl_arrow_dir(int code)
{
    switch (code) {
    case RL_ARROW_RIGHT: return RL_RIGHT;
    case RL_ARROW_UP: return RL_UP;
    case RL_ARROW_LEFT: return RL_LEFT;
    case RL_ARROW_DOWN: return RL_DOWN;
    }
    return 0;
}

int rl_neighbour(int idx, int dir)
{
    // Example: index 37 is row 3, column 7; its right neighbour is 38, and from 39 it is -1.
    int c = idx % 10, r = idx / 10;
    switch (dir) {
    case RL_RIGHT: c++; break;
    case RL_LEFT: c--; break;
    case RL_DOWN: r++; break;
    case RL_UP: r--; break;
    default: return -1;
    }
    // The game's board has an empty column and row past the edge: same result.
    if (c < 0 || r < 0 || c > 9 || r > 9)
        return -1;
    return 10 * r + c;
}

// Directions 1 to 4 index the string; any other value reads index 0, '?'.
char rl_dir_letter(int dir) { return "?RLDU"[dir >= 1 && dir <= 4 ? dir : 0]; }

int rl_letter_dir(char c)
{
    switch (c) {
    case 'R': return RL_RIGHT;
    case 'L': return RL_LEFT;
    case 'D': return RL_DOWN;
    case 'U': return RL_UP;
    }
    return 0;
}

bool rl_init(rl_board &b, const int8_t grid[100])
{
    b.pos = -1;
    b.live = b.goals = 0;
    for (int i = 0; i < 100; i++) {
        // Any value outside 0..21, negatives included, is stored as empty before it is counted.
        int code = grid[i];
        if (code < 0 || code > RL_MAX_CODE)
            code = RL_EMPTY;
        b.cell[i] = (uint8_t)code;
        if (code > 0)
            b.live++;
        if (code == RL_GOAL)
            b.goals++;
    }
    // Last start in the game's copy order (columns outer, rows inner).
    for (int col = 0; col < 10; col++)
        for (int row = 0; row < 10; row++)
            if (b.cell[10 * row + col] == RL_START)
                b.pos = 10 * row + col;
    return b.pos >= 0;
}

bool rl_legal(const rl_board &b, int dir)
{
    int t = rl_neighbour(b.pos, dir);
    if (t < 0)
        return false;
    // A token on an arrow may leave only in that arrow's direction.
    int d = b.cell[b.pos];
    if (rl_is_arrow(d) && rl_arrow_dir(d) != dir)
        return false;
    int e = b.cell[t];
    if (e == RL_EMPTY || e == RL_START)
        return false;
    if (rl_is_arrow(e))
        return rl_arrow_dir(e) == dir;
    // Only the goal and the cell being left may remain.
    if (e == RL_GOAL)
        return b.live < 3;
    return true;
}

static int find_code(const rl_board &b, int code)
{
    // Columns outer, rows inner, as in rl_init's start search; returns the first match.
    for (int col = 0; col < 10; col++)
        for (int row = 0; row < 10; row++)
            if (b.cell[10 * row + col] == code)
                return 10 * row + col;
    return -1;
}

void rl_apply(rl_board &b, int dir, rl_undo *u)
{
    int t = rl_neighbour(b.pos, dir);
    // Callers check rl_legal first, so t is a real cell. Everything the move can change is
    // recorded before it changes.
    u->pos = b.pos;
    u->left = b.pos;
    u->left_code = b.cell[b.pos];
    u->tele = -1;
    u->tele_code = 0;
    u->live = b.live;
    u->goals = b.goals;

    uint8_t &left = b.cell[b.pos];
    if (left == RL_GOAL)
        b.goals--;
    // A number counts down once per leave and stays live until it reaches 0, so a 2 is left twice;
    // any other non-empty cell empties on its first leave.
    if (rl_is_number(left)) {
        left--;
        if (left == 0)
            b.live--;
    } else if (left != RL_EMPTY) {
        left = RL_EMPTY;
        b.live--;
    }
    b.pos = t;
    int e = b.cell[t];
    // Entering a teleport empties it and moves the token onto its partner, which stays on the
    // board to be stood on.
    if (rl_is_tele(e)) {
        u->tele = t;
        u->tele_code = (uint8_t)e;
        b.cell[t] = RL_EMPTY;
        b.live--;
        // A partner that is gone leaves the token on the emptied teleport.
        int p = find_code(b, rl_tele_partner(e));
        if (p >= 0)
            b.pos = p;
    }
}

void rl_revert(rl_board &b, const rl_undo &u)
{
    // Restores cells and counters from the record, so each revert must use the rl_undo of the
    // latest apply not yet reverted.
    if (u.tele >= 0)
        b.cell[u.tele] = u.tele_code;
    b.cell[u.left] = u.left_code;
    b.pos = u.pos;
    b.live = u.live;
    b.goals = u.goals;
}

bool rl_won(const rl_board &b) { return b.live == 1 && b.goals == 1; }

bool rl_any_move(const rl_board &b)
{
    for (int d = 1; d <= 4; d++)
        if (rl_legal(b, d))
            return true;
    return false;
}

int rl_replay(const int8_t grid[100], const std::string &moves, int *at)
{
    rl_board b;
    if (at)
        *at = 0;
    // at ends on the index of the last move tried, or 0 with no start or no moves.
    if (!rl_init(b, grid))
        return RL_REPLAY_NO_START;
    for (size_t i = 0; i < moves.size(); i++) {
        if (at)
            *at = (int)i;
        int d = rl_letter_dir(moves[i]);
        if (!d || !rl_legal(b, d))
            return RL_REPLAY_ILLEGAL;
        rl_undo u;
        rl_apply(b, d, &u);
        // The game stops at the first win.
        if (rl_won(b))
            return i + 1 == moves.size() ? RL_REPLAY_WON : RL_REPLAY_EARLY_WIN;
    }
    return RL_REPLAY_NOT_WON;
}

int rl_moves_left(const rl_board &b)
{
    // Numbers add their count and the start, arrows and teleport halves one each; e.g. a start, a
    // 2 and the goal give 1 + 2 = 3.
    int left = 0, lone_teleports = 0;
    for (int i = 0; i < 100; i++) {
        int c = b.cell[i];
        if (rl_is_number(c))
            left += c;
        else if (rl_is_tele(c))
            lone_teleports++;
        else if (c != RL_EMPTY && c != RL_GOAL)
            left++;
    }
    // Both halves of a pair cost one move; a half alone (the token stands on
    // it, its partner entered) is left once.
    for (int a = RL_TELE_A1; a <= RL_TELE_C1; a++) {
        // Each teleport half was counted once above; when both halves are still on the board the
        // pair drops to one.
        bool one = false, two = false;
        for (int i = 0; i < 100; i++) {
            one = one || b.cell[i] == a;
            two = two || b.cell[i] == rl_tele_partner(a);
        }
        if (one && two)
            lone_teleports--;
    }
    return left + lone_teleports;
}

void rl_history_begin(rl_history &h, const rl_board &start)
{
    h.start = start;
    // Begins with no steps; undos starts at zero for the new level.
    h.done = h.count = h.undos = 0;
}

void rl_history_push(rl_history &h, const rl_board &b, int kind, int dir)
{
    // When full, the oldest entry is shifted out so the new one goes last; the start is kept for
    // restarts, but the dropped step can no longer be undone.
    if (h.done >= RL_HISTORY_CAPACITY) {
        int keep = RL_HISTORY_CAPACITY - 1;
        for (int i = 0; i < keep; i++) {
            h.before[i] = h.before[i + 1];
            h.kind[i] = h.kind[i + 1];
            h.dir[i] = h.dir[i + 1];
        }
        h.done = keep;
    }
    h.before[h.done] = b;
    h.kind[h.done] = (uint8_t)kind;
    h.dir[h.done] = (uint8_t)dir;
    // count follows done, which drops every undone step after it.
    h.count = ++h.done;
}

bool rl_history_undo(rl_history &h, rl_board &out)
{
    if (h.done <= 0)
        return false;
    // before[i] is the position before step i, so undoing returns it unchanged.
    out = h.before[--h.done];
    h.undos++;
    return true;
}

bool rl_history_redo(rl_history &h, rl_board &out)
{
    if (h.done >= h.count)
        return false;
    // A restart gives the level's start; a move is applied again to the stored position, which
    // stays as it is if the move is not legal there.
    int i = h.done++;
    out = h.before[i];
    if (h.kind[i] == RL_STEP_RESTART) {
        out = h.start;
    } else if (rl_legal(out, h.dir[i])) {
        rl_undo u;
        rl_apply(out, h.dir[i], &u);
    }
    return true;
}
