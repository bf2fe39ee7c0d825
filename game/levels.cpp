/*
 * Loads the level file into level_store and the names file into per-level titles and level_groups,
 * and answers title and group lookups from them. levels_read fills every cell of every level even
 * when the file is missing or short. level_names_read clears titles and groups first, so it can be
 * run again. board is only defined here; nothing in this file writes it.
 */
#include "game/levels.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/paths.h"
#include "core/state.h"

int level_store[LEVEL_COUNT][LEVEL_SIDE][LEVEL_SIDE];
int board[LEVEL_SIDE + 1][LEVEL_SIDE + 1];

void levels_read()
{
    // Cleared first so that a missing file leaves every cell zero.
    memset(level_store, 0, sizeof level_store);
    std::string path = media_path + "level.txt";
    FILE *f = open_regular(path, nullptr);
    if (!f)
        return;
    // Every byte is a cell: 10 and 13 are arrows, not line ends.
    for (int l = 0; l < LEVEL_COUNT; l++)
        for (int y = 0; y < LEVEL_SIDE; y++)
            for (int x = 0; x < LEVEL_SIDE; x++) {
                int byte = getc(f);
                // The cast to signed char makes a byte above 127 negative, so the range check
                // below turns it into CELL_EMPTY.
                int code = byte == EOF ? CELL_EMPTY : (int)(signed char)byte;
                // A damaged byte must not become a cell the rules or the
                // cell sheet know nothing about.
                if (code < CELL_EMPTY || code > CELL_LAST)
                    code = CELL_EMPTY;
                // Stored by column then row while the file runs row by row: a level's first ten
                // bytes are its top row, columns 0 to 9.
                level_store[l][x][y] = code;
            }
    fclose(f);
}

std::vector<level_group> level_groups;
static std::string titles[LEVEL_COUNT + 1];

void level_names_read()
{
    level_groups.clear();
    for (std::string &t : titles)
        t.clear();
    FILE *f = open_regular(media_path + "names.txt", nullptr);
    char line[256];
    while (f && fgets(line, sizeof line, f)) {
        line[strcspn(line, "\r\n")] = '\0';
        int n = 0, at = 0;
        char kind[8];
        // A line needs a word of up to 7 characters (kind keeps one more for the terminator) and a
        // level number in 1..LEVEL_COUNT; any other line is skipped.
        if (sscanf(line, "%7s %d %n", kind, &n, &at) < 2 || n < 1 || n > LEVEL_COUNT || !at)
            continue;
        // Group lines are kept only while their first levels rise, so level_groups stays in
        // ascending order for level_group_of.
        if (!strcmp(kind, "level"))
            titles[n] = line + at;
        else if (!strcmp(kind, "group") && (level_groups.empty() || n > level_groups.back().first))
            level_groups.push_back({n, line + at});
    }
    if (f)
        fclose(f);
    // Without names (or without the first level's group): the picture sets.
    if (level_groups.empty() || level_groups[0].first != 1) {
        // Ten-level groups replace whatever was read; with 80 levels the last one is "Levels
        // 71-80".
        level_groups.clear();
        for (int n = 1; n <= LEVEL_COUNT; n += 10)
            level_groups.push_back({n, "Levels " + std::to_string(n) + "-" + std::to_string(n + 9)});
    }
}

const std::string &level_title(int n)
{
    static const std::string none;
    // Any n out of range, 0 included, gets the shared empty string.
    return n >= 1 && n <= LEVEL_COUNT ? titles[n] : none;
}

int level_group_of(int n)
{
    // Index of the last group starting at or before n. With the groups of ten, n = 25 passes 1, 11
    // and 21 and gives 2; an n below every group's first level gives 0.
    int g = 0;
    for (size_t i = 0; i < level_groups.size(); i++)
        if (level_groups[i].first <= n)
            g = (int)i;
    return g;
}
