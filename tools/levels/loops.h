// Hub loops.  A number cell gains a round trip of its own: a ring mostly of
// new tiles (up to max_old tiles already there are passed once more, so
// raised by one) that leaves it by one side and comes back by another, with an
// arrow on a new straight pass so the ring goes one way round.  The cell is
// raised by one; with its other trips it becomes a hub, and the order of its
// trips is the player's to choose.
#pragma once
#include <cstdint>
#include <vector>

#include "proposal.h"

// For each number cell of 2 or more on level's first solution (holding at
// most want.high_number - 1), every such ring of 4 to max_len moves; kept
// when the cell is a hub (rt_structural), the level is unique up to the order
// of its hubs' trips (any level, when loose), no bounce cell is new and the
// profile holds.  Best first: unique up to trip order, fewest solutions, most
// decisions per move.
std::vector<gen_candidate> gen_hub_loops(const int8_t level[100], const gen_profile &want, int max_len, int max_old,
    bool loose, uint64_t limit, int max_tries);
// Detours: a step of the first solution between two number cells gains two
// new tiles beside it, so the route may bend out and back in; kept when the
// level stays unique up to trip order (a looser level: gains no solutions),
// gains no bounce cell and asks more decisions per move.  Most decisions per move first.
std::vector<gen_candidate> gen_detours(const int8_t level[100], const gen_profile &want, uint64_t limit);
