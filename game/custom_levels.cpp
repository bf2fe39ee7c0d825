#include "game/custom_levels.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/save_file.h"
#include "core/settings.h"
#include "game/level_code.h"

std::vector<custom_entry> custom_levels;

static const char VERSION_LINE[] = "trellune-custom 1";
static const char FILE_NAME[] = "custom.tll";
// The version line and a full list of the longest lines fit the bound.
static_assert(sizeof VERSION_LINE + CUSTOM_MOST * (LC_CODE_MAX + LC_NAME_MAX + 4) <= CUSTOM_FILE_MOST, "bound");
static save_file file = {
    FILE_NAME, "custom-2.tll", "trellune-custom", 1, true, CUSTOM_FILE_MOST, "custom levels", &save_locked.custom};

// Two copies of the game may change the list at once. Each save merges the
// file with this copy's list, by code, against `base`: the codes of the list
// as this copy last read or wrote it. A code in the file and not in base was
// added by another copy, and joins; one in base that this copy's list has lost
// was removed (or edited into another) here, and stays out. A code of the list
// missing from the file was removed by the other copy, unless this copy
// `touched` it since: added, renamed, edited or won here.
static std::set<std::string> base, touched;
static std::string base_file;  // the file base is of: custom.tll, or its spare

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

// Every good entry of text, with its line as written.
static bool parse_all(
    const std::string &text, std::vector<custom_entry> &out, std::vector<std::string> &lines, std::string &complaints)
{
    out.clear();
    lines.clear();
    return settings_each_line(text, VERSION_LINE, [&](int line_no, const std::string &line) {
        // The spare beside a later version's file is named as itself.
        std::string where = std::string(save_file_current(file)) + ":" + std::to_string(line_no) + ": ";
        custom_entry e;
        if (!parse_line(line, e))
            complaints += where + "damaged line skipped\n";
        else if (std::any_of(out.begin(), out.end(), [&](const custom_entry &o) { return o.code == e.code; }))
            complaints += where + "a level listed twice: line skipped\n";
        else {
            if (out.size() >= CUSTOM_MOST)
                complaints += where + "more than " + std::to_string(CUSTOM_MOST) + " levels: kept, not listed\n";
            out.push_back(e);
            lines.push_back(line);
        }
    });
}

bool custom_parse(const std::string &text, std::vector<custom_entry> &out, std::string &complaints)
{
    std::vector<std::string> lines;
    bool parsed = parse_all(text, out, lines, complaints);
    if (out.size() > CUSTOM_MOST)
        out.resize(CUSTOM_MOST);
    return parsed;
}

std::string custom_format(const std::vector<custom_entry> &list)
{
    std::string text = std::string(VERSION_LINE) + "\n";
    for (const custom_entry &e : list)
        text += e.code + "\t" + (e.won ? "1" : "0") + "\t" + lc_fit_name(e.name) + "\n";
    return text;
}

static const custom_entry *find(const std::vector<custom_entry> &list, const std::string &code)
{
    for (const custom_entry &e : list)
        if (e.code == code)
            return &e;
    return nullptr;
}

// This copy's list merged with text, the file as it is now, into `list`; the
// text to write back. Levels past the list's bound stay in the file as they were.
static std::string merge(const std::string &text, std::vector<custom_entry> &list, std::string &complaints)
{
    std::vector<custom_entry> disk;
    std::vector<std::string> lines;
    parse_all(text, disk, lines, complaints);
    if (base_file != save_file_current(file))
        base.clear();  // a file of its own: nothing of it was read here
    list.clear();
    for (const custom_entry &e : custom_levels) {
        const custom_entry *on_disk = find(disk, e.code);
        bool mine = touched.count(e.code) > 0;
        if (!on_disk && base.count(e.code) && !mine)
            continue;
        list.push_back(e);
        if (on_disk && !mine)
            list.back().name = on_disk->name;
        list.back().won = e.won || (on_disk && on_disk->won);
    }
    std::string beyond;
    for (size_t i = 0; i < disk.size(); i++) {
        if (find(custom_levels, disk[i].code) || base.count(disk[i].code))
            continue;
        if (list.size() < CUSTOM_MOST)
            list.push_back(disk[i]);
        else
            beyond += lines[i] + "\n";
    }
    return custom_format(list) + beyond;
}

// The list now holds what the file holds: the base of the next merge.
static void take(const std::vector<custom_entry> &list)
{
    custom_levels = list;
    base.clear();
    for (const custom_entry &e : list)
        base.insert(e.code);
    base_file = save_file_current(file);
    touched.clear();
}

void custom_load()
{
    std::string text, complaints;
    std::vector<custom_entry> list;
    custom_levels.clear();
    touched.clear();
    base_file.clear();
    if (save_file_load(file, text))
        merge(text, list, complaints);
    fputs(complaints.c_str(), stderr);
    take(list);
}

bool custom_save()
{
    std::vector<custom_entry> list;
    std::string complaints;  // told at start-up already
    bool saved = save_file_write(file, [&](const std::string &text) { return merge(text, list, complaints); });
    if (saved)
        take(list);
    return saved;
}

const save_file &custom_file() { return file; }

int custom_find(const std::string &code)
{
    for (size_t i = 0; i < custom_levels.size(); i++)
        if (custom_levels[i].code == code)
            return (int)i;
    return -1;
}

int custom_add(const std::string &code, const std::string &name)
{
    if (custom_find(code) < 0) {
        if (custom_levels.size() >= CUSTOM_MOST || !code_reads(code))
            return -1;
        custom_levels.push_back({code, lc_fit_name(name), false});
    }
    // Saved also when listed already: an earlier save of it may have failed.
    touched.insert(code);
    custom_save();
    return custom_find(code);  // the merge may have moved it
}

bool custom_replace(int i, const std::string &code, const std::string &name)
{
    int holder = custom_find(code);
    if (i < 0 || i >= (int)custom_levels.size() || (holder >= 0 && holder != i) || !code_reads(code))
        return false;
    // Only a new board takes the win away; a new name keeps it.
    custom_levels[i] = {code, lc_fit_name(name), holder == i && custom_levels[i].won};
    touched.insert(code);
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
    touched.insert(code);
    custom_save();
}
