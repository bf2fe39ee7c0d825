#include "walk.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/moves.h"
#include "game/solver.h"

static int pick(std::mt19937 &rng, int n) { return (int)(rng() % (unsigned)n); }
static double chance(std::mt19937 &rng) { return (rng() >> 8) * (1.0 / 16777216.0); }

bool gen_walk(const gen_params &p, std::mt19937 &rng, int8_t grid[100], int8_t arrow_ok[100], std::string *route)
{
    std::string moves;
    uint8_t allowed[100];
    if (p.has_mask) {
        memcpy(allowed, p.mask, 100);
    } else {
        int ox = (10 - p.width) / 2, oy = (10 - p.height) / 2;
        for (int i = 0; i < 100; i++) {
            int c = i % 10 - ox, r = i / 10 - oy;
            allowed[i] = c >= 0 && r >= 0 && c < p.width && r < p.height;
        }
    }
    std::vector<int> cells;
    for (int i = 0; i < 100; i++)
        if (allowed[i])
            cells.push_back(i);
    if (cells.size() < 2)
        return false;

    int left[100] = {0};    // times each cell is left on the route
    int in_dir[100] = {0};  // direction of the last entry, 0 after a jump or at start
    int out_dir[100] = {0};
    bool locked[100] = {false};  // start and teleports: never entered again
    int code[100] = {0};
    int pos = cells[pick(rng, (int)cells.size())];
    code[pos] = RL_START;
    locked[pos] = true;
    int tele_left = p.teleports, tele_next = 0;

    auto fresh_cell = [&](int i) { return allowed[i] && !locked[i] && left[i] == 0 && i != pos; };
    auto all_used = [&]() {
        int spare = 0;
        for (int i : cells)
            spare += fresh_cell(i);
        return spare <= 1;  // the one left over becomes the goal
    };
    auto has_goal_spot = [&]() {
        for (int d = 1; d <= 4; d++) {
            int t = rl_neighbour(pos, d);
            if (t >= 0 && fresh_cell(t))
                return true;
        }
        return false;
    };

    // First step of a shortest route over usable cells to the nearest fresh one.
    auto toward_fresh = [&](int from, const std::vector<int> &dirs) {
        int first[100], queue[100], qh = 0, qt = 0;
        std::fill(first, first + 100, -1);
        std::vector<int> order(dirs);
        std::shuffle(order.begin(), order.end(), rng);
        for (int d0 : order) {
            int t = rl_neighbour(from, d0);
            first[t] = d0;
            queue[qt++] = t;
        }
        while (qh < qt) {
            int u = queue[qh++];
            if (fresh_cell(u))
                return first[u];
            if (left[u] + 1 >= p.max_number)
                continue;  // cannot pass through it again
            for (int d = 1; d <= 4; d++) {
                int t = rl_neighbour(u, d);
                if (t < 0 || first[t] >= 0 || t == from || !allowed[t] || locked[t] || left[t] >= p.max_number)
                    continue;
                first[t] = first[u];
                queue[qt++] = t;
            }
        }
        return order[0];
    };

    int max_steps = p.steps + (p.cover ? 400 : 60);
    for (int s = 0; s < max_steps; s++) {
        if (s >= p.steps && has_goal_spot() && (!p.cover || all_used()))
            break;
        if (left[pos] >= p.max_number)
            return false;
        // Jump through a teleport: enter a fresh neighbour, land on a fresh cell.
        if (tele_left > 0 && s < p.steps && chance(rng) < 2.0 / std::max(p.steps / (p.teleports + 1), 2)) {
            std::vector<int> ins, outs;
            for (int d = 1; d <= 4; d++) {
                int t = rl_neighbour(pos, d);
                if (t >= 0 && fresh_cell(t))
                    ins.push_back(d);
            }
            if (!ins.empty()) {
                int d = ins[pick(rng, (int)ins.size())];
                int x = rl_neighbour(pos, d);
                for (int i : cells)
                    if (fresh_cell(i) && i != x && abs(i % 10 - x % 10) + abs(i / 10 - x / 10) > 2)
                        outs.push_back(i);
                if (!outs.empty()) {
                    int y = outs[pick(rng, (int)outs.size())];
                    int a = RL_TELE_A1 + tele_next++;
                    bool swap = rng() & 1;
                    code[x] = swap ? rl_tele_partner(a) : a;
                    code[y] = swap ? a : rl_tele_partner(a);
                    left[pos]++;
                    out_dir[pos] = d;
                    moves += rl_dir_letter(d);
                    locked[x] = locked[y] = true;
                    pos = y;
                    in_dir[y] = 0;
                    tele_left--;
                    continue;
                }
            }
        }
        std::vector<int> fresh, any;
        for (int d = 1; d <= 4; d++) {
            int t = rl_neighbour(pos, d);
            if (t < 0 || !allowed[t] || locked[t] || left[t] >= p.max_number)
                continue;
            any.push_back(d);
            if (left[t] == 0)
                fresh.push_back(d);
        }
        if (any.empty())
            return false;
        // Past the planned length, head for fresh ground to find a goal.
        bool go_fresh = !fresh.empty() && (s >= p.steps || chance(rng) >= p.revisit);
        int d;
        if (go_fresh) {
            d = fresh[pick(rng, (int)fresh.size())];
            if (chance(rng) < p.thin) {
                // Keep the route from touching itself: blocks of tiles allow detours.
                int best = 99;
                for (int f : fresh) {
                    int t = rl_neighbour(pos, f), touch = 0;
                    for (int e = 1; e <= 4; e++) {
                        int w = rl_neighbour(t, e);
                        touch += w >= 0 && w != pos && (left[w] > 0 || locked[w]);
                    }
                    if (touch < best || (touch == best && (rng() & 1))) {
                        best = touch;
                        d = f;
                    }
                }
            }
        } else if (fresh.empty() && chance(rng) >= p.revisit) {
            // Hemmed in: take the shortest way back to fresh cells.
            d = toward_fresh(pos, any);
        } else {
            d = any[pick(rng, (int)any.size())];
        }
        left[pos]++;
        out_dir[pos] = d;
        moves += rl_dir_letter(d);
        pos = rl_neighbour(pos, d);
        in_dir[pos] = d;
    }
    if (!has_goal_spot() || left[pos] >= p.max_number)
        return false;
    if (p.cover && !all_used())
        return false;
    std::vector<int> goals;
    for (int d = 1; d <= 4; d++) {
        int t = rl_neighbour(pos, d);
        if (t >= 0 && fresh_cell(t))
            goals.push_back(d);
    }
    int gd = goals[pick(rng, (int)goals.size())];
    left[pos]++;
    out_dir[pos] = gd;
    moves += rl_dir_letter(gd);
    code[rl_neighbour(pos, gd)] = RL_GOAL;
    if (route)
        *route = moves;

    static const int arrow_of[5] = {0, RL_ARROW_RIGHT, RL_ARROW_LEFT, RL_ARROW_DOWN, RL_ARROW_UP};
    for (int i = 0; i < 100; i++) {
        arrow_ok[i] = 0;
        if (code[i] == 0 && left[i] > 0) {
            code[i] = left[i];
            // A single straight pass can be an arrow without changing the route.
            if (left[i] == 1 && in_dir[i] != 0 && in_dir[i] == out_dir[i]) {
                arrow_ok[i] = (int8_t)arrow_of[in_dir[i]];
                if (chance(rng) < p.arrows)
                    code[i] = arrow_ok[i];
            }
        }
        grid[i] = (int8_t)code[i];
    }
    return true;
}

bool gen_walk(const gen_params &p, std::mt19937 &rng, int8_t grid[100])
{
    int8_t arrow_ok[100];
    return gen_walk(p, rng, grid, arrow_ok, nullptr);
}

// Adds arrows along the route until no other solution is left: find a
// solution other than the route, then place an arrow on one of the route's
// straight single passes that the other solution breaks.
void gen_tighten(int8_t grid[100], const int8_t arrow_ok[100], const std::string &route, int max_arrows, uint64_t limit,
    std::mt19937 &rng)
{
    for (int added = 0; added < max_arrows; added++) {
        // Other solutions in several move orders, until one can be broken.
        std::vector<int> spots;
        for (int attempt = 0; attempt < 6 && spots.empty(); attempt++) {
            sv_result r = sv_other(grid, route, limit, attempt ? 1 + rng() % 100000 : 0);
            if (!r.complete || r.solutions == 0)
                return;  // unique, or out of budget
            for (int i = 0; i < 100; i++) {
                if (!arrow_ok[i] || grid[i] != 1)
                    continue;
                grid[i] = arrow_ok[i];
                if (rl_replay(grid, r.moves) != RL_REPLAY_WON)
                    spots.push_back(i);
                grid[i] = 1;
            }
        }
        // What is left differs from the route only on numbers and turns.
        if (spots.empty())
            return;
        int i = spots[pick(rng, (int)spots.size())];
        grid[i] = arrow_ok[i];
    }
}
