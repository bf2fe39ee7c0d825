#include "search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

double gen_score(const gen_candidate &c)
{
    const rep_level &m = c.m;
    double moves = std::max(1, m.s.length);
    std::vector<int> depths = m.clean_depths();
    // Each part is scaled so that a good level earns it 10 to 50 points.
    double s = 100.0 * m.per_move();                                                    // 0.45 decisions a move: 45
    s += 50.0 * m.clean_traps() / moves;                                                // a trap every other move: 25
    s += 20.0 * rep_median(std::vector<double>(depths.begin(), depths.end())) / moves;  // shows half a route later: 10
    s += c.many == 1 ? 20.0 : -5.0 * std::min(c.many - 2, 6);  // two solutions: a hand-placed arrow away
    s += 10.0 * std::min((int)m.shape.structural.size(), 2);
    s -= 10.0 * (double)m.shape.bounces.size();
    return s;
}

static double chance(std::mt19937 &rng) { return (rng() >> 8) * (1.0 / 16777216.0); }

std::vector<gen_candidate> gen_search(
    const gen_params &base, const gen_profile &want, const gen_search_options &o, uint64_t limit)
{
    std::mt19937 rng(o.seed);
    auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&]() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    std::vector<gen_candidate> best;
    int t = 0, in_range = 0, kept = 0;
    for (; (o.tries <= 0 || t < o.tries) && (o.seconds <= 0 || elapsed() < o.seconds); t++) {
        // Vary the walk's habits around the given ones, for variety.
        gen_params p = base;
        p.revisit = std::min(0.9, std::max(0.02, base.revisit + 0.2 * (chance(rng) - 0.5)));
        p.thin = std::min(1.0, base.thin + 0.5 * chance(rng));
        gen_candidate c;
        int8_t arrow_ok[100];
        std::string route;
        if (!gen_walk(p, rng, c.grid, arrow_ok, &route))
            continue;
        // Every solution makes as many moves as the route: cells are left
        // their number of times whatever the order.
        if ((int)route.size() < want.low_moves || (int)route.size() > want.high_moves)
            continue;
        in_range++;
        if (o.tighten > 0)
            gen_tighten(c.grid, arrow_ok, route, o.tighten, limit, rng);
        if (!gen_measure(c, want, limit))
            continue;
        kept++;
        c.score = gen_score(c);
        char how[80];
        snprintf(how, sizeof how, "search seed %u try %d: score %.1f", o.seed, t, c.score);
        c.how = how;
        auto at = std::find_if(best.begin(), best.end(), [&](const gen_candidate &b) { return b.score < c.score; });
        if (at == best.begin())
            fprintf(stderr, "try %d: best so far, score %.1f\n", t, c.score);
        best.insert(at, c);
        if ((int)best.size() > o.keep)
            best.pop_back();
    }
    fprintf(
        stderr, "%d walks in %.0f s: %d of the wanted length, %d within the profile\n", t, elapsed(), in_range, kept);
    return best;
}
