// Where the game's files live: the program's own folder, the media folder and the
// folder of the saves (opt.tll, cont.tll).
#pragma once
#include "platform/files.h"  // open_regular
#include <cstdio>
#include <string>

// The folder of the running program with a trailing '/': the real file behind
// exe_link (normally /proc/self/exe), or, when that cannot be read, the part of
// program_path up to its last '/' or '\' ("" when it has none: the current folder).
std::string program_folder(const char *exe_link, const std::string &program_path);

// The player's data folder for the saves: $XDG_DATA_HOME/trellune/, or
// <home>/.local/share/trellune/ when XDG_DATA_HOME is unset, empty or relative
// (home from the password database when it is unset or relative).
std::string user_save_folder(const char *xdg_data_home, const char *home);

struct file_places {
    std::string media;  // folder of the packs, fonts, level.txt and config.tll
    std::string saves;  // folder of opt.tll and cont.tll
};

// media_option (--media DIR) wins; else media/ beside the program; else the installed
// ../share/trellune/media/ next to the program's folder; else media/ beside the program,
// so the "Couldn't load" lines name the folder we looked in first. Saves stay beside
// the media except for the installed layout, whose data the player may not write.
file_places find_places(const std::string &program_dir, const std::string &media_option, const std::string &user_saves);

// Creates path and its missing parents with mode 0700. True when it is a folder now.
bool make_private_folder(const std::string &path);

// text as it may be shown on a terminal: control characters, bytes that are not
// UTF-8 and backslashes become \xNN, so no argument or path can send escapes to it.
std::string printable(const std::string &text);
