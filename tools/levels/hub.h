// Hub pairs.  A cell left three times or more sends the token on round trips
// from it, and two different trips can always be walked in either order, so
// such a cell keeps a level unique only when every trip is the same step out
// to one neighbour and straight back.  A pair of neighbours that the route
// crosses one after the other can become such a hub: raised both to k, the
// token shuttles between them, entering the first from outside and from its
// partner, and leaves from the partner.
#pragma once
#include <cstdint>
#include <vector>

#include "proposal.h"

// Every pair of plain tiles that level's first solution crosses one after the
// other (the first entered by a step, not from its partner), raised to each k
// in want's number range (3 at least); kept when within want, with a
// structural 3+ and no bounce cell the level did not have.  Best first.
std::vector<gen_candidate> gen_hub_pairs(const int8_t level[100], const gen_profile &want, uint64_t limit);
