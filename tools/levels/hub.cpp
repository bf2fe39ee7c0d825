/*
 * Measures the level unchanged to get its first solution. It replays that move line on a board,
 * recording each cell the token reaches and whether it got there by a plain step to a neighbour.
 * Each consecutive pair of plain tiles reached by steps is then raised to every allowed number and
 * measured again. A pair is kept only when the result has a structural cell and adds no bounce
 * cell, and the list is returned with the fewest solutions first.
 */
#include "hub.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/moves.h"

std::vector<gen_candidate> gen_hub_pairs(const int8_t level[100], const gen_profile &want, uint64_t limit)
{
    std::vector<gen_candidate> found;
    gen_candidate before;
    memcpy(before.grid, level, 100);
    // The empty profile asks only for solvability here; an unsolvable level yields an empty list.
    if (!gen_measure(before, gen_profile(), limit))
        return found;
    const std::vector<int> &had = before.m.shape.bounces;
    // The cells the token stands on, and whether it arrived by a plain step.
    std::vector<int> at;
    std::vector<bool> stepped;
    rl_board b;
    rl_init(b, level);
    at.push_back(b.pos);
    stepped.push_back(false);
    for (char m : before.m.line) {
        int d = rl_letter_dir(m), from = b.pos;
        rl_undo u;
        rl_apply(b, d, &u);
        at.push_back(b.pos);
        stepped.push_back(b.pos == rl_neighbour(from, d));
    }
    // i starts at 1 so p is never the start cell, and stops one short so q always exists;
    // stepped[i + 1] means q was entered straight from p.
    for (size_t i = 1; i + 1 < at.size(); i++) {
        int p = at[i], q = at[i + 1];
        if (!stepped[i] || !stepped[i + 1] || level[p] != 1 || level[q] != 1)
            continue;
        for (int k = std::max(3, want.low_number); k <= want.high_number; k++) {
            gen_candidate c;
            memcpy(c.grid, level, 100);
            c.grid[p] = c.grid[q] = (int8_t)k;
            if (!gen_measure(c, want, limit) || c.m.shape.structural.empty())
                continue;
            bool pads = false;
            for (int x : c.m.shape.bounces)
                pads |= std::find(had.begin(), had.end(), x) == had.end();
            if (pads)
                continue;
            c.how = "hub pair " + std::to_string(p % 10) + "," + std::to_string(p / 10) + " and " +
                std::to_string(q % 10) + "," + std::to_string(q / 10) + " raised to " + std::to_string(k);
            found.push_back(c);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const gen_candidate &x, const gen_candidate &y) {
        if (x.many != y.many)
            return x.many < y.many;
        return x.m.per_move() > y.m.per_move();
    });
    return found;
}
