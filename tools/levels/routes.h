// What a level's solutions do cell by cell: the cells they only ever bounce
// into and straight back out of, the numbers they cross from several sides,
// and the wrong turns that are made at a bounce.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/solver.h"

// Number cells that every visit, in every line, enters from one and the same
// neighbour and leaves straight back to it.  Cells the lines never stand on
// (the start, the goal, teleports) never count.
std::vector<int> rt_bounces(const int8_t grid[100], const std::vector<std::string> &lines);
// Cells holding 3 or more that line sends on two different round trips or
// more (a trip: the moves from one visit to the next), none of them a step
// out and straight back.  Two different trips can always be walked in either
// order, so such a cell is a real hub.
std::vector<int> rt_structural(const int8_t grid[100], const std::string &line);
// line with the round trips out of each cell of 3 or more put in one fixed
// (sorted) order: two solutions that differ only in the order of a hub's
// trips become the same line.
std::string rt_trip_order(const int8_t grid[100], const std::string &line);
// A wrong turn off line made at a bounce: the token stands on a bounce cell,
// or the turn or the line's own move at that point steps into one.
bool rt_bounce_trap(const sv_trap &t, const std::string &line, const std::vector<int> &bounces);
