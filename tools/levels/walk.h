// A random walk over the board that builds the cells it implies (visits become
// numbers, straight single passes arrows, jumps teleport pairs), so every
// proposal it makes is solvable; and arrows added to cut other solutions.
#pragma once
#include <cstdint>
#include <random>
#include <string>

struct gen_params {
    int width = 6, height = 6;  // region, centred on the board
    uint8_t mask[100];          // cells the walk may use (from width/height or a file)
    bool has_mask = false;
    int steps = 30;        // moves before heading for the goal
    double revisit = 0.3;  // chance to step onto a visited cell when a new one is free
    int max_number = 4;
    double arrows = 0.0;  // chance that a straight single pass becomes an arrow
    int teleports = 0;    // pairs to place
    bool cover = false;   // keep walking until every mask cell is used
    double thin = 0.0;    // chance to pick the fresh cell touching the route least
};

// One proposal; false when the walk got stuck.  The grid is row-major.
bool gen_walk(const gen_params &p, std::mt19937 &rng, int8_t grid[100]);
// The same, also giving for each cell the arrow its single straight pass
// allows (0 where none fits) and the route as R/L/U/D moves.
bool gen_walk(const gen_params &p, std::mt19937 &rng, int8_t grid[100], int8_t arrow_ok[100], std::string *route);
// Adds up to max_arrows arrows on the route's straight single passes, each
// breaking a solution other than the route, until none is left or none helps.
void gen_tighten(int8_t grid[100], const int8_t arrow_ok[100], const std::string &route, int max_arrows, uint64_t limit,
    std::mt19937 &rng);
