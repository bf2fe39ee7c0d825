// The saves that hold a version and a list (custom.tll, progress.tll,
// keys.tll) are read, checked and written here alike:
//   - a file of more than `most` bytes, or one that cannot be opened, is
//     locked: never written this run (the player is told);
//   - a byte-order mark is skipped, and an empty file is no file;
//   - a file from a later version is kept as it is: this run reads and writes
//     the spare beside it instead (the player is told which);
//   - each save re-reads the file under a lock that other copies of the game
//     wait for, and writes what the caller merged from it.
#pragma once
#include <functional>
#include <string>

struct save_file {
    const char *name;     // "custom.tll"
    const char *spare;    // this version's file while name is from a later one: "custom-2.tll"
    const char *heading;  // the version line less its number: "trellune-custom"
    int version;          // what this program writes
    bool version_line;    // false: version 1 has none (keys.tll); a later one may start with it
    size_t most;          // bytes: anything longer is not ours
    const char *what;     // for the player: "custom levels"
    bool *locked;         // in save_locked: never written this run
    // This run:
    bool redirected = false;  // name is from a later version: spare is read and written
    std::string lock_why{};   // why it is locked, for the player
    std::string not_saved{};  // why the last save wrote nothing; "" after one that wrote
    bool told = false;        // and the player saw it on screen (a failed write says so itself)
};

// The file this run reads and writes: name, or spare.
const char *save_file_current(const save_file &f);

// At start-up: the text of the file this run uses and true, or false when there
// is none to read (missing, empty, or locked).
bool save_file_load(save_file &f, std::string &text);

// Writes merge(what the file holds now; "" when nothing) while other copies of
// the game wait. False, with why in f.not_saved, when nothing was written.
bool save_file_write(save_file &f, const std::function<std::string(const std::string &)> &merge);

// The player's word on the last save: "Saved", "Saved in custom-2.tll", or
// "Not saved: " and why.
std::string save_file_note(const save_file &f);
// After a save that wrote nothing: why, on screen, unless the player saw it already.
void save_file_tell(const save_file &f);
