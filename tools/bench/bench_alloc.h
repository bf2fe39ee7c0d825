// Counts the calls of operator new made by this thread while counting is on.
// The bench replaces the global operator new; the game itself never does.
#pragma once
#include <cstddef>

struct alloc_counts {
    long calls;
    long bytes;
    long sized;  // calls asking for exactly alloc_watch_size bytes
};

extern std::size_t alloc_watch_size;  // e.g. sizeof(particle)

void alloc_count_begin();
alloc_counts alloc_count_end();
