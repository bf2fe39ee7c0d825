// Level proposals.  "walk" draws a random route and builds the cells it
// implies (visits become numbers, straight single passes arrows, jumps
// teleport pairs), so every proposal is solvable; the solver then ranks them,
// unique solutions and more search effort first.  "place" takes a drawn shape
// and tries every start and goal on its plain cells.
#pragma once
#include "walk.h"

int gen_main(int argc, char **argv);
