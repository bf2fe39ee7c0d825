// Level statistics and the Markdown report.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/moves.h"
#include "game/solver.h"
#include "source.h"

struct rep_stats {
    int cells;       // live cells, start and goal included
    int plain;       // number cells holding 1
    int numbers;     // number cells holding 2 to 9
    int number_sum;  // visits the number cells ask for, plain ones included
    int highest;     // highest number on the board
    int arrows;
    int pairs;       // teleport pairs
    int length;      // moves of the solution found
    int solutions;   // 0, 1 or 2 (2 means two or more)
    bool complete;   // the search finished within its budget
    uint64_t nodes;  // states expanded to count solutions up to two
};

// How a player meets a level, measured along a winning line: a decision is a
// position with more than one legal move; a trap is a legal move after which
// no win remains; its depth is the longest line of legal moves a player can
// still make after it before being stuck.
struct rep_human {
    int decisions = 0;
    std::vector<sv_trap> traps;    // in the order met
    std::vector<int> trap_depths;  // one per trap
    bool deep_capped = false;      // some depth search ran out of budget
};

enum { REP_DEPTH_BUDGET = 5000 };
enum { REP_LATE = 10 };  // a trap that shows only after this many more moves counts as late

// Longest line of legal moves from b, searching at most budget positions;
// when the budget runs out the answer is the longest line found so far.
int rep_longest_line(const rl_board &b, int budget = REP_DEPTH_BUDGET, bool *capped = nullptr);
// Walks the solution from the level's start; an illegal solution stops the walk.
rep_human rep_measure_human(const int8_t grid[100], const std::string &solution, uint64_t limit);
// Traps among h whose depth is at least depth.
int rep_late_traps(const rep_human &h, int depth);

// The cell counts of a grid, without solving it (the solver's fields stay 0).
rep_stats rep_cells(const int8_t grid[100]);
rep_stats rep_measure(const src_level &lv, uint64_t limit);

// Solutions listed to tell bounces: beyond this many, only these are looked at.
enum { REP_LINES = 64 };

// The shape of a level's solutions (see routes.h): bounce cells over the
// listed solutions; along the first, the traps made at a bounce and the
// hubs (cells of 3 or more sent on different round trips).
struct rep_shape {
    std::vector<int> bounces;
    std::vector<int> structural;
    std::vector<bool> at_bounce;  // per trap of rep_human, in the same order
    int bounce_traps = 0;
    int listed = 0;                // solutions listed, at most REP_LINES
    bool all_listed = false;       // every solution was listed, so the bounces are exact
    bool unique_by_trips = false;  // every solution is the first with its hubs' round trips in another order
};

// Everything the report says about a level, measured along the first solution.
struct rep_level {
    rep_stats s;
    rep_human h;
    rep_shape shape;
    std::string line;  // the first solution

    int traps() const { return (int)h.trap_depths.size(); }
    int clean_traps() const { return traps() - shape.bounce_traps; }
    std::vector<int> clean_depths() const;  // depths of the traps without bounces
    double per_move() const { return s.length ? (double)h.decisions / s.length : 0.0; }
};
rep_level rep_measure_level(const src_level &lv, uint64_t limit);
std::vector<rep_level> rep_measure_all(const std::vector<src_level> &levels, uint64_t limit);

// A group of levels summed up, as the group table shows it.
struct rep_group {
    int levels = 0, unique = 0, unique_by_trips = 0, highest = 0, with_three = 0;
    int structural = 0, with_structural = 0, bounces = 0;  // totals; levels with a structural 3+
    double moves = 0, decisions = 0, traps = 0, clean_traps = 0, late_traps = 0, nodes = 0;  // means per level
    double per_move = 0;      // median of the levels' decisions per move
    std::vector<int> depths;  // every trap's depth
};
// Levels first..end-1 of all.
rep_group rep_summarise(const std::vector<rep_level> &all, size_t first, size_t end);

// Median (0 for none), and as text ("-" for none, halves as .5).
double rep_median(std::vector<double> v);
std::string rep_median_text(const std::vector<int> &v);
std::string rep_cell_mix(const src_level &lv);
// The Markdown tables: one row per level, then a summary per group of ten.
// ok turns false if a level has no solution.
std::string rep_table(const std::vector<src_level> &levels, uint64_t limit, bool &ok);
// Replaces the text between the report markers of a Markdown file with the
// table; with check_only, only tells whether it is up to date.
bool rep_update_doc(const std::string &path, const std::string &table, bool check_only, std::string &err);
