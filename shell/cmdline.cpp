#include "shell/cmdline.h"

#include <cstring>

#ifndef TRELLUNE_VERSION
#define TRELLUNE_VERSION "0"
#endif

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
        else
            cl.error = std::string("unknown option ") + a;
    }
    return cl;
}

static void usage(FILE *f, const std::string &media, const std::string &saves)
{
    fprintf(f,
        "Usage: trellune [--fullscreen | --window] [--media DIR]\n"
        "A grid puzzle: step the token across the board until only the goal is left.\n"
        "\n"
        "Options:\n"
        "  --fullscreen   play this run in full screen (the Options screen keeps your choice)\n"
        "  --window       play this run in a window\n"
        "  --media DIR    play the media in DIR; options and progress are kept there too\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "Keys:\n"
        "  arrow keys, keypad 2/4/6/8       move the token; move through menus\n"
        "  Return, keypad 5, keypad Enter   choose\n"
        "  R                                restart the level\n"
        "  U, keypad 0                      undo the last move\n"
        "  Q                                save and quit to the menu\n"
        "  ` (backquote)                    minimise the game\n"
        "  keypad 9                         sound on/off\n"
        "\n"
        "Files:\n"
        "  media (packs, fonts, level.txt, config.tll): %s\n"
        "  options opt.tll and progress cont.tll:       %s\n"
        "  The media come from media/ beside the program, else from\n"
        "  ../share/trellune/media/ next to its folder; an installed game keeps the\n"
        "  options and progress in $XDG_DATA_HOME/trellune/ (~/.local/share/trellune/).\n",
        media.c_str(), saves.c_str());
}

int command_line_answer(
    const command_line &cl, const std::string &media, const std::string &saves, FILE *out, FILE *err)
{
    if (!cl.error.empty()) {
        fprintf(err, "trellune: %s\n", cl.error.c_str());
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
    return -1;
}
