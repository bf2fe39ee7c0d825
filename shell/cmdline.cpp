/*
 * Decides, before any window opens, whether the command line ends the run. A parse error or a bad
 * --media folder prints the reason and the usage to err with status 2. --help and --version print
 * to out with status 0. A --play code that does not decode ends the run with status 2, but only
 * when the caller asks for that. Any other case returns -1 and the game starts. The checks run in
 * that order, so a mistake wins over --help, and --help wins over --version.
 */
#include "shell/cmdline.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "game/level_code.h"

#ifndef TRELLUNE_VERSION
// Without a version from the build, --version prints "trellune 0".
#define TRELLUNE_VERSION "0"
#endif

// Bytes of a valid UTF-8 character starting at s (1 to 4), or 0.
static void usage(FILE *f, const std::string &media, const std::string &saves)
{
    // The two folder lines show the folders this run actually uses, passed through printable,
    // rather than fixed defaults.
    fprintf(f,
        "Usage: trellune [--fullscreen | --window] [--media DIR] [--level N | --play CODE]\n"
        "A grid puzzle: step the token across the board until only the goal is left.\n"
        "\n"
        "Options:\n"
        "  --fullscreen   play this run in full screen (the Options screen keeps your choice)\n"
        "  --window       play this run in a window\n"
        "  --media DIR    play the media in DIR; options and progress are kept there too\n"
        "  --level N      start level N at once: any level reached so far, or the next\n"
        "  --play CODE    play the level a level code holds, at once\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "Keys:\n"
        "  arrow keys, keypad 2/4/6/8       move the token; move through menus\n"
        "  Return, keypad 5, keypad Enter   choose\n"
        "  Escape                           back; NO in a question; pause in play\n"
        "  P                                pause and resume\n"
        "  R                                restart the level\n"
        "  U, keypad 0                      undo the last move (or a restart)\n"
        "  Y, Shift+U                       redo what was undone\n"
        "  H                                hint: the next move's cell, or how many moves to undo\n"
        "  Q                                save and quit to the menu\n"
        "  ` (backquote)                    minimise the game\n"
        "  keypad 9                         sound on/off\n"
        "Options > Controls changes the keys; they are kept in keys.tll.\n"
        "Gamepad: D-pad or left stick move, A choose, B back (undo in play), X hint,\n"
        "  Y redo, Start pause.\n"
        "Mouse: the left button clicks entries, buttons and a cell next to the token.\n"
        "The Options screen's Hints row turns the hints and the dead-end warning off.\n"
        "\n"
        "Files:\n"
        "  media (packs, fonts, level.txt, config.tll): %s\n"
        "  options, keys, progress, records (.tll):     %s\n"
        "  The media come from media/ beside the program, else from\n"
        "  ../share/trellune/media/ next to its folder; an installed game keeps the\n"
        "  options and progress in $XDG_DATA_HOME/trellune/ (~/.local/share/trellune/).\n",
        printable(media).c_str(), printable(saves).c_str());
}

// --media names the folder to play: anything else is a mistake on the command line.
static std::string media_mistake(const std::string &media)
{
    // Gives an empty string when --media is fine or absent, and otherwise the message that
    // command_line_answer prints.
    struct stat st;
    if (media.empty())
        return "";
    // stat follows links, so a link to a folder passes; a missing path reports the system's
    // reason, for example "No such file or directory".
    if (stat(media.c_str(), &st) != 0)
        return "--media " + printable(media) + ": " + strerror(errno);
    // A path that exists but is a file or device is refused with "not a folder".
    return S_ISDIR(st.st_mode) ? "" : "--media " + printable(media) + ": not a folder";
}

int command_line_answer(const command_line &cl, const std::string &media, const std::string &saves, FILE *out,
    FILE *err, bool bad_code_ends)
{
    // A parse error from cl.error takes the place of the --media check, so only one mistake is
    // ever reported.
    std::string error = cl.error.empty() ? media_mistake(cl.media) : cl.error;
    if (!error.empty()) {
        fprintf(err, "trellune: %s\n", error.c_str());
        usage(err, media, saves);
        return 2;
    }
    if (cl.help) {
        usage(out, media, saves);
        return 0;
    }
    if (cl.version) {
        fprintf(out, "trellune %s\n", TRELLUNE_VERSION);
        return 0;
    }
    lc_level lv;
    std::string reason;
    // The decoded level is thrown away here; the game decodes startup_code again at start-up. When
    // bad_code_ends is false, the bad code reaches the game, which shows the reason instead.
    if (!cl.play.empty() && bad_code_ends && !lc_decode(cl.play, lv, reason)) {
        fprintf(err, "trellune: --play: %s\n", reason.c_str());
        return 2;
    }
    // -1 is the only value that lets main go on to start the game.
    return -1;
}
