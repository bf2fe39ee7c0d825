// The search for ideas: draws many walks and keeps the ones that read as
// puzzles (dense decisions, traps that are not bounces and show late, one
// solution, a hub, no padding), best first.
#pragma once
#include <cstdint>
#include <vector>

#include "proposal.h"
#include "walk.h"

struct gen_search_options {
    unsigned seed = 1;
    int tries = 0;        // walks to draw; 0: until the time runs out
    double seconds = 60;  // stop drawing after this long
    int tighten = 8;      // arrows added along each route to cut other solutions
    int keep = 5;
};

// The search's rating of a measured proposal; higher is better.
double gen_score(const gen_candidate &c);
// Draws walks with p (varying how often they revisit and how thin they run),
// keeps those within want, and returns the best o.keep, best first.
std::vector<gen_candidate> gen_search(
    const gen_params &p, const gen_profile &want, const gen_search_options &o, uint64_t limit);
