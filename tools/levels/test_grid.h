// Small boards for the level tool's tests, drawn in level symbols.
#pragma once
#include <cstring>
#include <initializer_list>

#include "source.h"

typedef std::initializer_list<const char *> rows_t;

// Builds a grid from up to ten rows of symbols; the rest is empty.
inline void make_grid(rows_t rows, int8_t grid[100])
{
    memset(grid, 0, 100);
    int r = 0;
    for (const char *row : rows) {
        for (int c = 0; row[c] && c < 10; c++) {
            int code = src_code_of(row[c]);
            grid[10 * r + c] = (int8_t)(code < 0 ? 0 : code);
        }
        r++;
    }
}
