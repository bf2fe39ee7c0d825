#include "game/records.h"

#include <cstdio>
#include <cstring>

#include "shell/settings.h"

level_record records[LEVEL_COUNT + 1];
attempt_state attempt;

static const char VERSION_LINE[] = "trellune progress 1";
static const char FILE_NAME[] = "progress.tll";
// 80 lines of a few numbers: anything much longer is not ours.
enum { RECORDS_FILE_MOST = 16384 };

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
    if (sscanf(line, "%d %d %d %d %d %9s %n", &n, &solved, &r.hints, &r.undos, &r.seconds, hex, &used) != 6 ||
        line[used] != '\0' || strlen(hex) != 8 || strspn(hex, "0123456789abcdef") != 8)
        return false;
    sscanf(hex, "%x", &sum);
    check = sum;
    r.reached = true;
    r.solved = solved == 1;
    bool counts = r.hints >= -1 && r.undos >= -1 && r.seconds >= -1;
    return n >= 1 && n <= LEVEL_COUNT && (solved == 0 || solved == 1) && counts;
}

bool records_parse(const std::string &text, level_record out[LEVEL_COUNT + 1], std::string &complaints)
{
    for (int n = 0; n <= LEVEL_COUNT; n++)
        out[n] = unknown();
    return settings_each_line(text, VERSION_LINE, [&](int line_no, const std::string &line) {
        int n;
        level_record r;
        uint32_t check;
        char where[64];
        snprintf(where, sizeof where, "progress.tll:%d: ", line_no);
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
    int r = settings_read_save(FILE_NAME, text, RECORDS_FILE_MOST);
    bool parsed = r == SAVE_READ && records_parse(text, records, complaints);
    fputs(complaints.c_str(), stderr);
    if (r == SAVE_READ && !parsed) {
        fprintf(stderr, "progress.tll: not a progress file this version reads\n");
        r = SAVE_UNREADABLE;
    }
    save_locked.progress = settings_lock_if_unreadable(r, FILE_NAME, "records");
    if (r == SAVE_READ)
        return;
    // No records yet (an older save): every level below cont.tll's was solved.
    for (int n = 0; n <= LEVEL_COUNT; n++)
        records[n] = unknown();
    for (int n = 1; n < settings.level && n <= LEVEL_COUNT; n++)
        records[n].reached = records[n].solved = true;
    if (settings.level >= 1 && settings.level <= LEVEL_COUNT)
        records[settings.level].reached = true;
}

void records_save()
{
    if (!save_locked.progress)
        settings_write_file(FILE_NAME, records_format(records).c_str());
}

// The fewer the better; -1 (unknown) loses to any count.
static int fewest(int kept, int now) { return kept < 0 || (now >= 0 && now < kept) ? now : kept; }

void records_level_won(int n, int hints, int undos, int seconds)
{
    if (n < 1 || n > LEVEL_COUNT)
        return;
    level_record &r = records[n];
    bool first = !r.solved;
    r.reached = true;
    r.solved = true;
    r.hints = first ? hints : fewest(r.hints, hints);
    r.undos = first ? undos : fewest(r.undos, undos);
    r.seconds = first ? seconds : fewest(r.seconds, seconds);
    if (n < LEVEL_COUNT)
        records[n + 1].reached = true;
    records_save();
}

int records_furthest()
{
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
    if (n <= records_furthest())
        return true;
    for (int k = 1; k <= LEVEL_COUNT; k++)
        if (!records[k].solved)
            return k == n;
    return false;
}
