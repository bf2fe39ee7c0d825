// A proposed level as the generator's modes share it: its grid, everything
// the report measures about it, and what a designer asked of it.
#pragma once
#include <cstdint>
#include <string>

#include "report.h"

struct gen_candidate {
    int8_t grid[100];
    rep_level m;
    int many;            // solutions counted up to 50 (100: undecided), for ranking loose levels
    int late;            // traps at least the profile's depth deep
    double score = 0.0;  // the search's rating (search mode only)
    std::string how;     // where it came from
};

// What a proposal must offer: its highest number and route length within
// ranges, some traps that show only after a number of further moves, few
// solutions, and for the search few bounce cells and some hubs.
struct gen_profile {
    int low_number = 1, high_number = 9;
    int low_moves = 1, high_moves = 449;
    int traps = 0, depth = 10;
    int max_solutions = 50;  // more than this (counted up to 50) is dropped
    int max_bounces = 99;
    int min_structural = 0;
};

// Measures c.grid; false when it falls outside the profile.
bool gen_measure(gen_candidate &c, const gen_profile &want, uint64_t limit);
// Unique first, then fewer solutions, then more late traps, then more search effort.
bool gen_better(const gen_candidate &a, const gen_candidate &b);
// The proposal as level source: a comment line of its measures, then the level.
void gen_print(const gen_candidate &c, int number);
