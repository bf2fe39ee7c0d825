#include "game/custom_levels.h"

#include <algorithm>
#include <cstdio>

#include "game/level_code.h"
#include "shell/settings.h"

std::vector<custom_entry> custom_levels;

static const char VERSION_LINE[] = "trellune-custom 1";
static const char FILE_NAME[] = "custom.tll";
// The version line and a full list of the longest lines fit the bound.
static_assert(sizeof VERSION_LINE + CUSTOM_MOST * (LC_CODE_MAX + LC_NAME_MAX + 4) <= CUSTOM_FILE_MOST, "bound");
static bool locked;  // found unreadable at start-up: kept as it is

static bool code_reads(const std::string &code)
{
    lc_level lv;
    std::string reason;
    // Stored as given: a code with blanks around it would be a second copy.
    return lc_decode(code, lv, reason) && code == lc_encode(lv);
}

// One entry line; false when it is damaged.
static bool parse_line(const std::string &line, custom_entry &e)
{
    size_t tab1 = line.find('\t'), tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || tab2 != tab1 + 2 || (line[tab1 + 1] != '0' && line[tab1 + 1] != '1'))
        return false;
    e.code = line.substr(0, tab1);
    e.won = line[tab1 + 1] == '1';
    e.name = lc_fit_name(line.substr(tab2 + 1));
    return code_reads(e.code);
}

bool custom_parse(const std::string &text, std::vector<custom_entry> &out, std::string &complaints)
{
    out.clear();
    return settings_each_line(text, VERSION_LINE, [&](int line_no, const std::string &line) {
        std::string where = std::string(FILE_NAME) + ":" + std::to_string(line_no) + ": ";
        custom_entry e;
        if (!parse_line(line, e))
            complaints += where + "damaged line skipped\n";
        else if (std::any_of(out.begin(), out.end(), [&](const custom_entry &o) { return o.code == e.code; }))
            complaints += where + "a level listed twice: line skipped\n";
        else if (out.size() >= CUSTOM_MOST)
            complaints += where + "more than " + std::to_string(CUSTOM_MOST) + " levels: line skipped\n";
        else
            out.push_back(e);
    });
}

std::string custom_format(const std::vector<custom_entry> &list)
{
    std::string text = std::string(VERSION_LINE) + "\n";
    for (const custom_entry &e : list)
        text += e.code + "\t" + (e.won ? "1" : "0") + "\t" + lc_fit_name(e.name) + "\n";
    return text;
}

void custom_load()
{
    std::string text, complaints;
    int r = settings_read_save(FILE_NAME, text, CUSTOM_FILE_MOST);
    bool parsed = r == SAVE_READ && custom_parse(text, custom_levels, complaints);
    fputs(complaints.c_str(), stderr);
    if (r == SAVE_READ && !parsed) {
        fprintf(stderr, "%s: not a custom levels file this version reads\n", FILE_NAME);
        r = SAVE_UNREADABLE;
    }
    locked = settings_lock_if_unreadable(r, FILE_NAME, "custom levels");
    if (!parsed)
        custom_levels.clear();
}

bool custom_save() { return !locked && settings_write_file(FILE_NAME, custom_format(custom_levels).c_str()); }

int custom_find(const std::string &code)
{
    for (size_t i = 0; i < custom_levels.size(); i++)
        if (custom_levels[i].code == code)
            return (int)i;
    return -1;
}

int custom_add(const std::string &code, const std::string &name)
{
    int i = custom_find(code);
    if (i >= 0)
        return i;
    if (custom_levels.size() >= CUSTOM_MOST || !code_reads(code))
        return -1;
    custom_levels.push_back({code, lc_fit_name(name), false});
    custom_save();
    return (int)custom_levels.size() - 1;
}

bool custom_replace(int i, const std::string &code, const std::string &name)
{
    int holder = custom_find(code);
    if (i < 0 || i >= (int)custom_levels.size() || (holder >= 0 && holder != i) || !code_reads(code))
        return false;
    // Only a new board takes the win away; a new name keeps it.
    custom_levels[i] = {code, lc_fit_name(name), holder == i && custom_levels[i].won};
    return custom_save();
}

bool custom_remove(int i)
{
    if (i < 0 || i >= (int)custom_levels.size())
        return false;
    custom_levels.erase(custom_levels.begin() + i);
    return custom_save();
}

void custom_mark_won(const std::string &code)
{
    int i = custom_find(code);
    if (i < 0 || custom_levels[i].won)
        return;
    custom_levels[i].won = true;
    custom_save();
}
