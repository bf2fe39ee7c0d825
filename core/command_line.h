// The command line: --help, --version, --media DIR, --fullscreen, --window, --level N, --play CODE.
#pragma once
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
