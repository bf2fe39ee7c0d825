// The player's own levels: codes made in the editor or entered, each with the
// player's name for it and whether it was won, kept in custom.tll beside the
// other saves (on the page in IndexedDB, as they are).
//
// custom.tll is text:
//   trellune-custom 1
//   <code> TAB <won 0/1> TAB <name>
// one line per level, in the list's order. A damaged line is skipped (with a
// line on standard error) and the others load.
#pragma once
#include <string>
#include <vector>

struct save_file;  // core/save_file.h

struct custom_entry {
    std::string code;  // a level code (game/level_code.h) that reads
    std::string name;  // the player's name for it, as lc_fit_name leaves it
    bool won;
};

enum {
    CUSTOM_MOST = 300,  // entries in the list
    // A full list of the longest lines, with room to spare: anything longer is not ours.
    CUSTOM_FILE_MOST = 65536,
};

extern std::vector<custom_entry> custom_levels;

// Reads the list from text; damaged lines are dropped, and lines past
// CUSTOM_MOST left out, each with a line in complaints. False when the text is
// no custom levels file this version reads (no version line, or a later version).
bool custom_parse(const std::string &text, std::vector<custom_entry> &out, std::string &complaints);
std::string custom_format(const std::vector<custom_entry> &list);

// At start-up: custom.tll, or an empty list. The file is read and written as
// core/save_file.h tells (a later version's is kept, custom-2.tll used instead).
// Levels past CUSTOM_MOST stay in the file, unlisted.
void custom_load();
// Writes the list merged with what another copy of the game saved since; false
// when nothing was written. The calls below that change the list save it.
bool custom_save();
// The file and how its last save went (see save_file_note, save_file_tell).
const save_file &custom_file();

// The index of a code in the list, or -1.
int custom_find(const std::string &code);
// Adds a level at the end and gives its index; a code already in the list gives
// that entry's index (its name unchanged). -1 when the code does not read or
// the list is full. Listed this run also when the save failed (see custom_file).
int custom_add(const std::string &code, const std::string &name);
// Puts a new code and name at index i: an edited level is not won yet, a renamed
// one keeps its win. False when i is not in the list, the code does not read,
// another entry holds it, or the save failed.
bool custom_replace(int i, const std::string &code, const std::string &name);
bool custom_remove(int i);
// The level of this code was won: marked and saved when it is in the list.
void custom_mark_won(const std::string &code);
