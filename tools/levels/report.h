// Level statistics and the Markdown report.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "source.h"

struct rep_stats {
    int cells;       // live cells, start and goal included
    int plain;       // number cells holding 1
    int numbers;     // number cells holding 2 to 9
    int number_sum;  // visits the number cells ask for, plain ones included
    int arrows;
    int pairs;       // teleport pairs
    int length;      // moves of the solution found
    int solutions;   // 0, 1 or 2 (2 means two or more)
    bool complete;   // the search finished within its budget
    uint64_t nodes;  // states expanded to count solutions up to two
    double seconds;
};

rep_stats rep_measure(const src_level &lv, uint64_t limit);
std::string rep_cell_mix(const src_level &lv);
// Prints the table and a summary per group of ten; false if a level fails.
bool rep_print(const std::vector<src_level> &levels, uint64_t limit);
