// What the command line asks for before the game starts: --help, --version, a
// --media folder that is no folder, a --play code that does not read.
#pragma once
#include <cstdio>
#include <string>

#include "core/command_line.h"
#include "core/paths.h"  // printable

// --help, --version and mistakes end the program before any window opens: prints
// what they ask for (the usage to out, or after a mistake to err) and gives the exit
// status; -1 when the game should start. --media must name a folder. media and saves name this run's folders.
// A --play code that does not read ends the program with its reason and status 2
// when bad_code_ends (the desktop); otherwise the game starts and says why.
int command_line_answer(const command_line &cl, const std::string &media, const std::string &saves, FILE *out,
    FILE *err, bool bad_code_ends = true);
