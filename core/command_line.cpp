/*
 * Reads the arguments into a command_line record, stopping at the first one not understood and
 * leaving its message in error; --media, --level and --play take their value either after '=' or
 * as the next argument.
 */
#include "core/command_line.h"

#include <cstring>

#include "core/paths.h"

// A level number 1..80 written in plain digits; 0 for anything else.
static int level_number(const char *text)
{
    int n = 0;
    for (const char *c = text; *c; c++) {
        // Checking n before each new digit keeps long strings from overflowing: "081" reaches 81
        // and is refused at the end, while "0005" gives 5.
        if (*c < '0' || *c > '9' || n > 80)
            return 0;
        n = n * 10 + (*c - '0');
    }
    return n <= 80 ? n : 0;
}

command_line parse_command_line(int argc, const char *const *argv)
{
    command_line cl;
    for (int i = 1; i < argc && cl.error.empty(); i++) {
        const char *a = argv[i];
        if (!strcmp(a, "--help") || !strcmp(a, "-h"))
            cl.help = true;
        else if (!strcmp(a, "--version"))
            cl.version = true;
        else if (!strcmp(a, "--fullscreen"))
            cl.fullscreen = 1;
        else if (!strcmp(a, "--window"))
            cl.fullscreen = 0;
        else if (!strncmp(a, "--media=", 8) && a[8])
            cl.media = a + 8;
        else if (!strcmp(a, "--media") && i + 1 < argc && argv[i + 1][0])
            cl.media = argv[++i];
        else if (!strcmp(a, "--media") || !strncmp(a, "--media=", 8))
            cl.error = "--media needs a folder";
        else if (!strcmp(a, "--level") || !strncmp(a, "--level=", 8)) {
            // The '=' form starts at a + 8; a bare --level takes the next argument, or an empty
            // string when none is left, which level_number turns into 0.
            const char *n = a[7] == '=' ? a + 8 : i + 1 < argc ? argv[++i] : "";
            cl.level = level_number(n);
            if (!cl.level)
                cl.error = "--level needs a level number from 1 to 80";
        } else if (!strcmp(a, "--play") || !strncmp(a, "--play=", 7)) {
            cl.play = a[6] == '=' ? a + 7 : i + 1 < argc ? argv[++i] : "";
            if (cl.play.empty())
                cl.error = "--play needs a level code";
        } else
            cl.error = std::string("unknown option ") + printable(a);
    }
    // The conflict is found only once all arguments are read; the level is zeroed while the play
    // code stays.
    if (cl.error.empty() && cl.level && !cl.play.empty()) {
        cl.error = "--level and --play: one level at a time";
        cl.level = 0;
    }
    return cl;
}
