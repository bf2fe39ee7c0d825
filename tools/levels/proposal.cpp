/*
 * Checks a proposed grid against a designer's profile, ranks candidates and prints them as level
 * source. gen_measure fills a candidate's measures, solution count and late traps, and must run
 * before gen_better or gen_print read them. Its cheap cell-count test comes first, so grids
 * outside the number range never reach the solver.
 */
#include "proposal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "source.h"

bool gen_measure(gen_candidate &c, const gen_profile &want, uint64_t limit)
{
    // The cell counts first: they cost nothing, the measures a lot.
    int highest = rep_cells(c.grid).highest;
    if (highest < want.low_number || highest > want.high_number)
        return false;
    src_level lv;
    lv.number = 1;
    memcpy(lv.grid, c.grid, 100);
    c.m = rep_measure_level(lv, limit);
    const rep_stats &s = c.m.s;
    if (s.solutions == 0 || s.highest < want.low_number || s.highest > want.high_number)
        return false;
    if (s.length < want.low_moves || s.length > want.high_moves)
        return false;
    // many ranks looseness: 100 for an undecided search, 1 for unique, otherwise the listed
    // solutions capped at 50, so 7 listed gives 7 and 80 gives 50.
    c.many = !s.complete ? 100 : s.solutions == 1 ? 1 : std::min(c.m.shape.listed, 50);
    if (c.many > want.max_solutions)
        return false;
    if ((int)c.m.shape.bounces.size() > want.max_bounces || (int)c.m.shape.structural.size() < want.min_structural)
        return false;
    c.late = rep_late_traps(c.m.h, want.depth);
    return c.late >= want.traps;
}

bool gen_better(const gen_candidate &a, const gen_candidate &b)
{
    if (a.many != b.many)
        return a.many < b.many;
    if (a.late != b.late)
        return a.late > b.late;
    // The last tie-break prefers more solver nodes, that is, more search effort.
    return a.m.s.nodes > b.m.s.nodes;
}

void gen_print(const gen_candidate &c, int number)
{
    const rep_level &m = c.m;
    std::string count = !m.s.complete ? "undecided"
        : c.many == 1                 ? "unique"
        : c.many >= 50                ? "50+ solutions"
                                      : std::to_string(c.many) + " solutions";
    std::string hubs;
    for (int i : m.shape.structural)
        hubs += (hubs.empty() ? " at " : " ") + std::to_string(i % 10) + "," + std::to_string(i / 10);
    // snprintf cuts an overlong how text or hub list at 600 bytes rather than writing past the
    // buffer.
    char buf[600];
    snprintf(buf, sizeof buf,
        "# %s; %d moves, %d decisions (%.2f per move), %d traps (%d late), %d without bounces (median depth %s), "
        "%zu bounce cells, %zu structural 3+%s, highest %d, %llu nodes, %s",
        c.how.c_str(), m.s.length, m.h.decisions, m.per_move(), m.traps(), c.late, m.clean_traps(),
        rep_median_text(m.clean_depths()).c_str(), m.shape.bounces.size(), m.shape.structural.size(), hubs.c_str(),
        m.s.highest, (unsigned long long)m.s.nodes, count.c_str());
    src_level lv;
    lv.number = number;
    lv.comment = "New level: name its idea.";
    memcpy(lv.grid, c.grid, 100);
    printf("%s\n%s\n", buf, src_format(lv).c_str());
}
