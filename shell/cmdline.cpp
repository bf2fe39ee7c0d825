#include "shell/cmdline.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "game/level_code.h"

#ifndef TRELLUNE_VERSION
#define TRELLUNE_VERSION "0"
#endif

// A level number 1..80 written in plain digits; 0 for anything else.
static int level_number(const char *text)
{
    int n = 0;
    for (const char *c = text; *c; c++) {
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
    if (cl.error.empty() && cl.level && !cl.play.empty()) {
        cl.error = "--level and --play: one level at a time";
        cl.level = 0;
    }
    return cl;
}

// Bytes of a valid UTF-8 character starting at s (1 to 4), or 0.
static int utf8_length(const unsigned char *s)
{
    int n = s[0] < 0xC2 ? 0 : s[0] < 0xE0 ? 2 : s[0] < 0xF0 ? 3 : s[0] < 0xF5 ? 4 : 0;
    for (int i = 1; i < n; i++)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    // Over-long and surrogate forms, and C1 controls (U+0080..U+009F), are not shown as they are.
    if ((n == 2 && s[0] == 0xC2 && s[1] < 0xA0) || (n == 3 && s[0] == 0xE0 && s[1] < 0xA0) ||
        (n == 3 && s[0] == 0xED && s[1] >= 0xA0) || (n == 4 && s[0] == 0xF0 && s[1] < 0x90) ||
        (n == 4 && s[0] == 0xF4 && s[1] >= 0x90))
        return 0;
    return n;
}

std::string printable(const std::string &text)
{
    std::string out;
    const unsigned char *s = (const unsigned char *)text.c_str();
    for (size_t i = 0; i < text.size();) {
        int n = s[i] >= 0x80 ? utf8_length(s + i) : s[i] >= 0x20 && s[i] != 0x7F && s[i] != '\\' ? 1 : 0;
        if (n > 0) {
            out.append(text, i, (size_t)n);
            i += (size_t)n;
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", s[i]);
            out += hex;
            i++;
        }
    }
    return out;
}

static void usage(FILE *f, const std::string &media, const std::string &saves)
{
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
    struct stat st;
    if (media.empty())
        return "";
    if (stat(media.c_str(), &st) != 0)
        return "--media " + printable(media) + ": " + strerror(errno);
    return S_ISDIR(st.st_mode) ? "" : "--media " + printable(media) + ": not a folder";
}

int command_line_answer(const command_line &cl, const std::string &media, const std::string &saves, FILE *out,
    FILE *err, bool bad_code_ends)
{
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
    if (!cl.play.empty() && bad_code_ends && !lc_decode(cl.play, lv, reason)) {
        fprintf(err, "trellune: --play: %s\n", reason.c_str());
        return 2;
    }
    return -1;
}
