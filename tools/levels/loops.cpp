#include "loops.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "game/moves.h"
#include "routes.h"

static const int arrow_of[5] = {0, RL_ARROW_RIGHT, RL_ARROW_LEFT, RL_ARROW_DOWN, RL_ARROW_UP};

// The level as it stands, measured with no profile; false when unsolvable.
static bool measure_as_is(const int8_t level[100], uint64_t limit, gen_candidate &before)
{
    memcpy(before.grid, level, 100);
    return gen_measure(before, gen_profile(), limit);
}

// Whether c has a bounce cell that is not among had.
static bool adds_bounce(const gen_candidate &c, const std::vector<int> &had)
{
    for (int x : c.m.shape.bounces)
        if (std::find(had.begin(), had.end(), x) == had.end())
            return true;
    return false;
}

std::vector<gen_candidate> gen_hub_loops(const int8_t level[100], const gen_profile &want, int max_len, int max_old,
    bool loose, uint64_t limit, int max_tries)
{
    std::vector<gen_candidate> found;
    gen_candidate before;
    if (!measure_as_is(level, limit, before))
        return found;
    const std::vector<int> &had = before.m.shape.bounces;
    bool on_route[100] = {false};
    rl_board b;
    rl_init(b, level);
    for (char m : before.m.line) {
        on_route[b.pos] = true;
        rl_undo u;
        rl_apply(b, rl_letter_dir(m), &u);
    }
    struct ring_t {
        int hub;
        std::vector<int> cells;  // in order
        std::vector<int> dirs;   // move into each cell, then the move back to the hub
        int arrow;               // the cell that turns into an arrow
    };
    std::vector<ring_t> rings;
    ring_t r;
    int crossed = 0;  // tiles already there that the ring passes
    // Rings out of the hub by one side and back by another, with a new tile
    // on a straight pass for the arrow that fixes the way round.
    std::function<void(int)> grow = [&](int at) {
        for (int d = 1; d <= 4; d++) {
            int t = rl_neighbour(at, d);
            if (t < 0)
                continue;
            if (t == r.hub && r.cells.size() >= 3 && at != r.cells.front()) {
                r.dirs.push_back(d);
                r.arrow = -1;
                for (size_t k = 0; k < r.cells.size() && r.arrow < 0; k++)
                    if (r.dirs[k] == r.dirs[k + 1] && level[r.cells[k]] == RL_EMPTY)
                        r.arrow = (int)k;
                if (r.arrow >= 0)
                    rings.push_back(r);
                r.dirs.pop_back();
                continue;
            }
            // New tiles, or at most max_old tiles already there, each passed once more.
            bool old = level[t] != RL_EMPTY;
            if ((old && (!rl_is_number(level[t]) || crossed >= max_old)) ||
                std::find(r.cells.begin(), r.cells.end(), t) != r.cells.end() || (int)r.cells.size() + 1 >= max_len)
                continue;
            crossed += old;
            r.cells.push_back(t);
            r.dirs.push_back(d);
            grow(t);
            r.cells.pop_back();
            r.dirs.pop_back();
            crossed -= old;
        }
    };
    for (int hub = 0; hub < 100; hub++) {
        if (!on_route[hub] || !rl_is_number(level[hub]) || level[hub] < 2 || level[hub] + 1 > want.high_number)
            continue;
        r.hub = hub;
        grow(hub);
    }
    // Short rings first: they keep the level's shape.
    std::stable_sort(
        rings.begin(), rings.end(), [](const ring_t &x, const ring_t &y) { return x.cells.size() < y.cells.size(); });
    int tries = 0;
    for (const ring_t &g : rings) {
        gen_candidate c;
        memcpy(c.grid, level, 100);
        c.grid[g.hub] = (int8_t)(level[g.hub] + 1);
        for (int cell : g.cells)
            c.grid[cell] = (int8_t)(level[cell] + 1);
        c.grid[g.cells[g.arrow]] = (int8_t)arrow_of[g.dirs[g.arrow]];
        if (rep_cells(c.grid).highest > want.high_number)
            continue;
        if (tries++ >= max_tries)
            break;
        if (!gen_measure(c, want, limit) || (!loose && !c.m.shape.unique_by_trips))
            continue;
        const std::vector<int> &hubs = c.m.shape.structural;
        if (std::find(hubs.begin(), hubs.end(), g.hub) == hubs.end())
            continue;
        if (adds_bounce(c, had))
            continue;
        c.how = "loop from " + std::to_string(g.hub % 10) + "," + std::to_string(g.hub / 10) + " (now " +
            std::to_string(level[g.hub] + 1) + ") round a ring of " + std::to_string(g.cells.size()) + " cells";
        found.push_back(c);
    }
    std::stable_sort(found.begin(), found.end(), [](const gen_candidate &x, const gen_candidate &y) {
        if (x.m.shape.unique_by_trips != y.m.shape.unique_by_trips)
            return x.m.shape.unique_by_trips;
        if (x.many != y.many)
            return x.many < y.many;
        return x.m.per_move() > y.m.per_move();
    });
    return found;
}

std::vector<gen_candidate> gen_detours(const int8_t level[100], const gen_profile &want, uint64_t limit)
{
    std::vector<gen_candidate> found;
    gen_candidate before;
    if (!measure_as_is(level, limit, before))
        return found;
    const std::vector<int> &had = before.m.shape.bounces;
    rl_board b;
    rl_init(b, level);
    for (char m : before.m.line) {
        int d = rl_letter_dir(m), from = b.pos;
        rl_undo u;
        rl_apply(b, d, &u);
        int to = b.pos;
        if (to != rl_neighbour(from, d) || !rl_is_number(level[from]) || !rl_is_number(level[to]))
            continue;
        // The two cells beside the step, on either side of it.
        for (int side = 1; side <= 4; side++) {
            int a = rl_neighbour(from, side), c = rl_neighbour(to, side);
            if (side == d || side == ((d - 1) ^ 1) + 1 || a < 0 || c < 0 || level[a] != RL_EMPTY ||
                level[c] != RL_EMPTY)
                continue;
            gen_candidate x;
            memcpy(x.grid, level, 100);
            x.grid[a] = x.grid[c] = 1;
            if (!gen_measure(x, want, limit) || x.m.per_move() <= before.m.per_move())
                continue;
            // No looser than before: a level unique up to trip order stays so,
            // a looser one gains no solutions.
            if (!x.m.shape.unique_by_trips && (before.m.shape.unique_by_trips || x.many > before.many))
                continue;
            if (adds_bounce(x, had))
                continue;
            x.how = "detour beside " + std::to_string(from % 10) + "," + std::to_string(from / 10) + " and " +
                std::to_string(to % 10) + "," + std::to_string(to / 10);
            found.push_back(x);
        }
    }
    std::stable_sort(found.begin(), found.end(),
        [](const gen_candidate &x, const gen_candidate &y) { return x.m.per_move() > y.m.per_move(); });
    return found;
}
