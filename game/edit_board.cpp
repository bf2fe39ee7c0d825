/*
 * Keeps the editor's board as a grid of level codes, with undo and redo stacks that hold
 * whole-grid snapshots. eb_place turns a palette pick into a cell code through code_for, clears
 * the older copy of a start, goal or teleport half, and snapshots the grid first; eb_undo and
 * eb_redo move snapshots between the two stacks through step. eb_problems adds a goal reachability
 * test to lc_board_problems. eb_check turns one solver run into a badge, which the three text
 * functions put into words.
 */
#include "game/edit_board.h"

#include <cstring>

#include "game/level_code.h"
#include "game/moves.h"
#include "game/solver.h"

// The first half of teleport pairs A, B and C, indexed by pick minus EB_PICK_TELE_A.
static const int start_of_pair[3] = {RL_TELE_A1, RL_TELE_B1, RL_TELE_C1};

void eb_clear(eb_board &e)
{
    memset(e.grid, 0, sizeof e.grid);
    e.undo.clear();
    e.redo.clear();
}

void eb_load(eb_board &e, const int8_t grid[EB_CELLS])
{
    eb_clear(e);
    // A code outside 0 to RL_MAX_CODE loads as an empty cell.
    for (int i = 0; i < EB_CELLS; i++)
        e.grid[i] = grid[i] >= 0 && grid[i] <= RL_MAX_CODE ? grid[i] : (int8_t)RL_EMPTY;
}

int eb_pick_code(int pick)
{
    if (pick >= EB_PICK_TELE_A && pick <= EB_PICK_TELE_C)
        return start_of_pair[pick - EB_PICK_TELE_A];
    return pick;
}

static int find(const int8_t *grid, int code, int skip = -1)
{
    for (int i = 0; i < EB_CELLS; i++)
        if (grid[i] == code && i != skip)
            return i;
    return -1;
}

// The code a pick writes on idx: a teleport pair gives the half the board
// lacks, else the half already on idx, else its second half (which moves).
static int code_for(const int8_t *grid, int idx, int pick)
{
    if (pick < EB_PICK_TELE_A)
        return pick;
    // Example: A1 stands elsewhere and pick A lands on an empty cell. A1 is found, so A2 is
    // returned, and eb_place clears any A2 already on the board.
    int first = start_of_pair[pick - EB_PICK_TELE_A], second = rl_tele_partner(first);
    if (grid[idx] == first || grid[idx] == second)
        return grid[idx];
    if (find(grid, first) < 0)
        return first;
    return second;
}

static void remember(std::vector<std::vector<int8_t>> &stack, const int8_t *grid)
{
    stack.emplace_back(grid, grid + EB_CELLS);
    // Keeps at most EB_HISTORY snapshots by dropping the oldest.
    if (stack.size() > EB_HISTORY)
        stack.erase(stack.begin());
}

bool eb_place(eb_board &e, int idx, int pick)
{
    if (idx < 0 || idx >= EB_CELLS || pick < 0 || pick >= EB_PICKS)
        return false;
    int code = code_for(e.grid, idx, pick);
    // Writing the same code is no edit: no snapshot is taken and redo survives.
    if (e.grid[idx] == code)
        return false;
    remember(e.undo, e.grid);
    // A fresh edit makes the redo snapshots stale.
    e.redo.clear();
    // One of each: the start, the goal and every teleport half move when placed again.
    if (code == RL_START || code == RL_GOAL || rl_is_tele(code))
        for (int at; (at = find(e.grid, code, idx)) >= 0;)
            e.grid[at] = RL_EMPTY;
    e.grid[idx] = (int8_t)code;
    return true;
}

static bool step(eb_board &e, std::vector<std::vector<int8_t>> &from, std::vector<std::vector<int8_t>> &to)
{
    if (from.empty())
        return false;
    // The current grid goes onto the opposite stack so the step can be reversed, under the same
    // size limit.
    remember(to, e.grid);
    memcpy(e.grid, from.back().data(), EB_CELLS);
    from.pop_back();
    return true;
}

bool eb_undo(eb_board &e) { return step(e, e.undo, e.redo); }
bool eb_redo(eb_board &e) { return step(e, e.redo, e.undo); }

// Can a token standing on cell from step onto its neighbour in direction dir?
static bool can_step_from(int code, int dir)
{
    if (code == RL_EMPTY || code == RL_GOAL)
        return false;
    // A cell that is not an arrow can be left in any direction; an arrow can only be left along
    // its own direction.
    return !rl_is_arrow(code) || rl_arrow_dir(code) == dir;
}

std::vector<std::string> eb_problems(const int8_t grid[EB_CELLS])
{
    std::vector<std::string> out = lc_board_problems(grid);
    int goal = find(grid, RL_GOAL);
    // The test runs only when the board has exactly one goal.
    if (goal >= 0 && find(grid, RL_GOAL, goal) < 0) {  // one goal: can anything step onto it?
        bool reachable = false;
        for (int dir = RL_RIGHT; dir <= RL_UP; dir++) {
            int from = rl_neighbour(goal, dir);
            // The neighbour steps toward the goal: the way back from it.
            static const int back[5] = {0, RL_LEFT, RL_RIGHT, RL_UP, RL_DOWN};
            if (from >= 0 && can_step_from(grid[from], back[dir]))
                reachable = true;
        }
        if (!reachable)
            out.push_back("goal unreachable");
    }
    return out;
}

eb_badge eb_check(const int8_t grid[EB_CELLS], uint64_t node_limit, const std::atomic<bool> *cancel)
{
    eb_badge b;
    // Asking for one more than the cap lets a count above it show, so 101 becomes "100+".
    sv_result r = sv_solve(grid, EB_COUNT_CAP + 1, node_limit, 0, cancel);
    b.solutions = r.solutions;
    b.counted = r.complete;
    if (r.solutions == 0) {
        // A count of zero means no solution only when the search finished; otherwise the budget or
        // cancel stopped it.
        b.state = r.complete ? EB_NO_SOLUTION : EB_TOO_HARD;
        return b;
    }
    b.state = EB_SOLVABLE;
    b.decisions = sv_decisions(grid, r.moves);
    // The trap search gets a twentieth of the budget, e.g. 1000000 nodes out of 20000000.
    b.traps = (int)sv_traps(grid, r.moves, node_limit / 20, cancel).size();
    return b;
}

std::string eb_badge_verdict(const eb_badge &b)
{
    switch (b.state) {
    case EB_SOLVABLE: return "Solvable";
    case EB_NO_SOLUTION: return "No solution";
    case EB_TOO_HARD: return "Too large to check";
    }
    return "Checking...";
}

std::string eb_badge_count(const eb_badge &b)
{
    if (b.state != EB_SOLVABLE)
        return "";
    // Examples: 101 solutions gives "100+ solutions"; 40 with counted false gives "40+ solutions".
    if (b.solutions > EB_COUNT_CAP || !b.counted)
        return std::to_string(b.solutions > EB_COUNT_CAP ? EB_COUNT_CAP : b.solutions) + "+ solutions";
    return b.solutions == 1 ? "Unique" : std::to_string(b.solutions) + " solutions";
}

std::string eb_badge_measures(const eb_badge &b)
{
    if (b.state != EB_SOLVABLE)
        return "";
    return std::to_string(b.decisions) + (b.decisions == 1 ? " decision, " : " decisions, ") + std::to_string(b.traps) +
        (b.traps == 1 ? " trap" : " traps");
}
