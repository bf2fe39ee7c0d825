// The command line: --help, --version, --media DIR, --fullscreen, --window, --level N, --play CODE.
#pragma once
#include <cstdio>
#include <string>

struct command_line {
    bool help = false;
    bool version = false;
    std::string media;    // --media DIR: play this media folder, saves beside it
    int fullscreen = -1;  // this run only: 1 --fullscreen, 0 --window, -1 as opt.tll says
    int level = 0;        // --level N: start level N (1..80) at once; 0 for the menu
    std::string play;     // --play CODE: play this level code at once
    std::string error;    // set when an argument is not understood
};

command_line parse_command_line(int argc, const char *const *argv);

// text as it may be shown on a terminal: control characters, bytes that are not
// UTF-8 and backslashes become \xNN, so no argument can send escapes to it.
std::string printable(const std::string &text);

// --help, --version and mistakes end the program before any window opens: prints
// what they ask for (the usage to out, or after a mistake to err) and gives the exit
// status; -1 when the game should start. --media must name a folder. media and saves name this run's folders.
// A --play code that does not read ends the program with its reason and status 2
// when bad_code_ends (the desktop); otherwise the game starts and says why.
int command_line_answer(const command_line &cl, const std::string &media, const std::string &saves, FILE *out,
    FILE *err, bool bad_code_ends = true);
