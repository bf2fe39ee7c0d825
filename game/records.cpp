/*
 * Keeps each level's best record in memory and moves it to and from progress.tll. records_load
 * fills the records array at start-up, from the file through records_parse or, when that fails,
 * from settings.level alone. records_level_won folds a new solve in with better and calls
 * records_save, which parses the file's text inside the write callback and merges it level by
 * level before records_format writes back every reached level. Each line carries
 * records_level_check of its level, so a line written for cells that have since changed is dropped
 * when parsed.
 */
#include "game/records.h"

#include <cstdio>
#include <cstring>

#include "core/save_file.h"
#include "core/settings.h"

level_record records[LEVEL_COUNT + 1];
attempt_state attempt;

static const char VERSION_LINE[] = "trellune progress 1";
// 80 lines of a few numbers: anything much longer is not ours.
enum { RECORDS_FILE_MOST = 16384 };
static save_file file = {"progress.tll", "progress-2.tll", "trellune progress", 1, true, RECORDS_FILE_MOST, "records",
    &save_locked.progress};

// n is 1-based (level_store[n - 1]) and must lie in 1..LEVEL_COUNT; records_parse only calls this
// after parse_line has checked that.
uint32_t records_level_check(int n)
{
    // FNV-1a over the cells, row by row as in the level file.
    uint32_t h = 2166136261u;
    for (int y = 0; y < LEVEL_SIDE; y++)
        for (int x = 0; x < LEVEL_SIDE; x++) {
            h ^= (uint8_t)level_store[n - 1][x][y];
            h *= 16777619u;
        }
    return h;
}

static level_record unknown() { return {false, false, -1, -1, -1}; }

// One record line; false when it is damaged.
static bool parse_line(const char *line, int &n, level_record &r, uint32_t &check)
{
    int solved = 0, used = 0;
    unsigned int sum = 0;
    char hex[10];
    // %n is not counted in sscanf's result, so 6 means every field parsed, and the space before it
    // eats trailing blanks, so any character left at line[used] is extra text; e.g. "3 1 0 2 95
    // 0000abcd" is level 3, solved, 0 hints, 2 undos, 95 seconds.
    if (sscanf(line, "%d %d %d %d %d %9s %n", &n, &solved, &r.hints, &r.undos, &r.seconds, hex, &used) != 6 ||
        line[used] != '\0' || strlen(hex) != 8 || strspn(hex, "0123456789abcdef") != 8)
        return false;
    sscanf(hex, "%x", &sum);
    check = sum;
    r.reached = true;
    r.solved = solved == 1;
    // -1 is unknown; any count below it marks the line damaged.
    bool counts = r.hints >= -1 && r.undos >= -1 && r.seconds >= -1;
    return n >= 1 && n <= LEVEL_COUNT && (solved == 0 || solved == 1) && counts;
}

bool records_parse(const std::string &text, level_record out[LEVEL_COUNT + 1], std::string &complaints)
{
    // Starting every level unknown makes reached true only for lines read from this text, which is
    // how a second line for one level is caught.
    for (int n = 0; n <= LEVEL_COUNT; n++)
        out[n] = unknown();
    return settings_each_line(text, VERSION_LINE, [&](int line_no, const std::string &line) {
        int n;
        level_record r;
        uint32_t check;
        char where[64];
        snprintf(where, sizeof where, "%s:%d: ", save_file_current(file), line_no);  // the spare as itself
        if (!parse_line(line.c_str(), n, r, check))
            complaints += std::string(where) + "damaged line dropped\n";
        else if (out[n].reached)
            complaints += std::string(where) + "second record of level " + std::to_string(n) + " dropped\n";
        else if (check != records_level_check(n))
            complaints += std::string(where) + "level " + std::to_string(n) + " has changed: its record dropped\n";
        else
            out[n] = r;
    });
}

std::string records_format(const level_record in[LEVEL_COUNT + 1])
{
    std::string text = std::string(VERSION_LINE) + "\n";
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        const level_record &r = in[n];
        if (!r.reached)
            continue;
        char line[96];
        snprintf(line, sizeof line, "%d %d %d %d %d %08x\n", n, r.solved ? 1 : 0, r.hints, r.undos, r.seconds,
            (unsigned int)records_level_check(n));
        text += line;
    }
    return text;
}

void records_load()
{
    std::string text, complaints;
    // Complaints are printed even when the text is then rejected as a whole.
    bool parsed = save_file_load(file, text) && records_parse(text, records, complaints);
    fputs(complaints.c_str(), stderr);
    if (parsed)
        return;
    // No records yet (an older save): every level below cont.tll's was solved.
    for (int n = 0; n <= LEVEL_COUNT; n++)
        records[n] = unknown();
    for (int n = 1; n < settings.level && n <= LEVEL_COUNT; n++)
        records[n].reached = records[n].solved = true;
    if (settings.level >= 1 && settings.level <= LEVEL_COUNT)
        records[settings.level].reached = true;
}

// The fewer the better; -1 (unknown) loses to any count.
static int fewest(int kept, int now) { return kept < 0 || (now >= 0 && now < kept) ? now : kept; }

// What a player keeps of two records of a level: solved beats unsolved, and of
// two solves each count is the fewest.
static level_record better(const level_record &a, const level_record &b)
{
    // A solve beats no solve whatever its counts; between two solves each count is taken on its
    // own, e.g. hints 4 and -1 give 4 and undos 2 and 1 give 1, so the result can mix both solves.
    if (a.solved != b.solved)
        return a.solved ? a : b;
    level_record r = a;
    r.reached = a.reached || b.reached;
    if (a.solved) {
        r.hints = fewest(a.hints, b.hints);
        r.undos = fewest(a.undos, b.undos);
        r.seconds = fewest(a.seconds, b.seconds);
    }
    return r;
}

bool records_save()
{
    // Records only grow better: what another copy saved since joins them.
    bool saved = save_file_write(file, [](const std::string &text) {
        level_record disk[LEVEL_COUNT + 1];
        std::string complaints;  // told at start-up already
        // Text that is no progress file adds nothing: the records in memory are written as they
        // stand.
        if (records_parse(text, disk, complaints))
            for (int n = 1; n <= LEVEL_COUNT; n++)
                records[n] = better(records[n], disk[n]);
        return records_format(records);
    });
    if (!saved)
        save_file_tell(file);
    return saved;
}

const save_file &records_file() { return file; }

void records_level_won(int n, int hints, int undos, int seconds)
{
    if (n < 1 || n > LEVEL_COUNT)
        return;
    records[n] = better(records[n], {true, true, hints, undos, seconds});
    // Winning a level opens the next one.
    if (n < LEVEL_COUNT)
        records[n + 1].reached = true;
    records_save();
}

int records_furthest()
{
    // settings.level counts as reached even without a record; out of range it falls back to 1.
    int furthest = settings.level >= 1 && settings.level <= LEVEL_COUNT ? settings.level : 1;
    for (int n = 1; n <= LEVEL_COUNT; n++)
        if (records[n].reached && n > furthest)
            furthest = n;
    return furthest;
}

bool records_reachable(int n)
{
    if (n < 1 || n > LEVEL_COUNT)
        return false;
    // Past the furthest level, n counts only when it is the lowest level not yet solved; with
    // every level solved, nothing past the furthest is reachable.
    if (n <= records_furthest())
        return true;
    for (int k = 1; k <= LEVEL_COUNT; k++)
        if (!records[k].solved)
            return k == n;
    return false;
}
