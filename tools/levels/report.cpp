#include "report.h"

#include <chrono>
#include <cstdio>

#include "game/moves.h"
#include "game/solver.h"

static void count_cells(const src_level &lv, rep_stats &s)
{
    s.cells = s.plain = s.numbers = s.number_sum = s.arrows = s.pairs = 0;
    for (int i = 0; i < 100; i++) {
        int c = lv.grid[i];
        if (c > 0 && c <= RL_MAX_CODE)
            s.cells++;
        if (c == 1)
            s.plain++;
        if (c >= 2 && c <= 9)
            s.numbers++;
        if (rl_is_number(c))
            s.number_sum += c;
        if (rl_is_arrow(c))
            s.arrows++;
        if (c >= 16 && c <= 18)
            s.pairs++;
    }
}

rep_stats rep_measure(const src_level &lv, uint64_t limit)
{
    rep_stats s;
    count_cells(lv, s);
    auto t0 = std::chrono::steady_clock::now();
    sv_result r = sv_solve(lv.grid, 2, limit);
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    s.length = (int)r.moves.size();
    s.solutions = r.solutions;
    s.complete = r.complete;
    s.nodes = r.nodes;
    return s;
}

std::string rep_cell_mix(const src_level &lv)
{
    rep_stats s;
    count_cells(lv, s);
    char buf[160];
    snprintf(buf, sizeof buf, "%d cells: %d plain, %d numbered, %d arrows, %d teleport pairs", s.cells, s.plain,
        s.numbers, s.arrows, s.pairs);
    return buf;
}

bool rep_print(const std::vector<src_level> &levels, uint64_t limit)
{
    printf("| level | cells | plain | numbered (visits) | arrows | teleport pairs | moves "
           "| nodes | unique | comment |\n");
    printf("|---:|---:|---:|---:|---:|---:|---:|---:|:---:|---|\n");
    bool ok = true;
    std::vector<rep_stats> all;
    for (const src_level &lv : levels) {
        rep_stats s = rep_measure(lv, limit);
        all.push_back(s);
        if (s.solutions == 0)
            ok = false;
        const char *uniq = !s.complete ? "?" : s.solutions == 1 ? "yes" : s.solutions == 0 ? "none" : "no";
        printf("| %d | %d | %d | %d (%d) | %d | %d | %d | %llu | %s | %s |\n", lv.number, s.cells, s.plain, s.numbers,
            s.number_sum - s.plain, s.arrows, s.pairs, s.length, (unsigned long long)s.nodes, uniq, lv.comment.c_str());
    }
    printf("\n| levels | unique | mean moves | mean nodes | most nodes | slowest solve (s) |\n");
    printf("|---|---:|---:|---:|---:|---:|\n");
    for (size_t g = 0; g < all.size(); g += 10) {
        size_t end = std::min(all.size(), g + 10);
        double moves = 0, nodes = 0, slow = 0;
        uint64_t most = 0;
        int unique = 0;
        for (size_t i = g; i < end; i++) {
            moves += all[i].length;
            nodes += (double)all[i].nodes;
            if (all[i].nodes > most)
                most = all[i].nodes;
            if (all[i].seconds > slow)
                slow = all[i].seconds;
            unique += all[i].complete && all[i].solutions == 1;
        }
        double n = (double)(end - g);
        printf("| %d-%d | %d of %d | %.0f | %.0f | %llu | %.2f |\n", levels[g].number, levels[end - 1].number, unique,
            (int)(end - g), moves / n, nodes / n, (unsigned long long)most, slow);
    }
    return ok;
}
