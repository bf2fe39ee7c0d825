// mediagen OUTDIR [kind scale width height] [--layout NAME] [--scores DIR]
//          [--no-audio] [--contact-sheet FILE.png]
// mediagen --icons DIR
// Writes the game's media folder for one screen layout, or the desktop icons.
#include "mg_icon.h"
#include "mg_media.h"
#include "mg_sheet.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#ifndef MG_SCORES_DIR
#define MG_SCORES_DIR "scores"
#endif

static int usage()
{
    fprintf(stderr,
        "usage: mediagen OUTDIR [kind scale width height] [--layout desktop|portrait|portrait2|"
        "landscape|square] [--scores DIR | --no-audio] [--contact-sheet FILE.png]\n"
        "       mediagen --icons DIR\n");
    return 2;
}

static bool number(const char *s, int *out)
{
    char *end;
    long v = strtol(s, &end, 10);
    if (*s == 0 || *end != 0 || v < 1 || v > 4096)
        return false;
    *out = (int)v;
    return true;
}

int main(int argc, char **argv)
{
    mg_layout L = MG_LAYOUTS[0];
    std::string out, sheet, scores = MG_SCORES_DIR;
    int nums[4], n = 0;
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        if (mg_write_icons(argv[2]))
            return 0;
        fprintf(stderr, "mediagen: cannot write the icons into %s\n", argv[2]);
        return 1;
    }
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--layout" && i + 1 < argc) {
            if (!mg_layout_named(argv[++i], &L))
                return usage();
        } else if (a == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (a == "--scores" && i + 1 < argc) {
            scores = argv[++i];
        } else if (a == "--no-audio") {
            scores.clear();
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else if (out.empty()) {
            out = a;
        } else if (n < 4 && number(argv[i], &nums[n])) {
            n++;
        } else {
            return usage();
        }
    }
    if (out.empty() || (n != 0 && n != 4))
        return usage();
    if (n == 4) {
        L.name = "custom";
        L.kind = nums[0];
        L.s = nums[1];
        L.w = nums[2];
        L.h = nums[3];
    }
    mkdir(out.c_str(), 0755);
    mg_media m;
    try {
        m = mg_build(L, scores, !sheet.empty());
    } catch (const std::exception &e) {
        fprintf(stderr, "mediagen: %s\n", e.what());
        return 1;
    }
    if (!mg_audio_built_in())
        fprintf(stderr, "mediagen: built without the audio library: msx.pak is empty\n");
    if (!mg_write(out, m)) {
        fprintf(stderr, "mediagen: cannot write the media into %s\n", out.c_str());
        return 1;
    }
    if (!sheet.empty() && !mg_contact_sheet(m, L, sheet)) {
        fprintf(stderr, "mediagen: cannot write %s\n", sheet.c_str());
        return 1;
    }
    return 0;
}
