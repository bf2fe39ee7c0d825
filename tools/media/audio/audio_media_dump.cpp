// Writes the tunes and effects into a folder, for listening:
//   audio_media_dump OUTDIR [SCORES_DIR]
#include "audio_media.h"
#include <cstdio>
#include <fstream>
#include <stdexcept>

// Builds every tune, then every sound effect, in memory and writes each to OUTDIR/name, printing
// its size; SCORES_DIR replaces the default scores folder when given.
int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTDIR [SCORES_DIR]\n", argv[0]);
        return 1;
    }
    std::string out = argv[1];
    try {
        std::vector<media_file> files = build_music(argc > 2 ? argv[2] : audio_scores_dir());
        for (media_file &f : build_sounds())
            files.push_back(f);
        for (const media_file &f : files) {
            std::string path = out + "/" + f.name;
            std::ofstream file(path, std::ios::binary);
            file.write((const char *)f.bytes.data(), (std::streamsize)f.bytes.size());
            // The stream state catches both a failed open, such as a missing OUTDIR, and a failed
            // write; files written before the failure stay on disk.
            if (!file) {
                std::fprintf(stderr, "%s: cannot write\n", path.c_str());
                return 1;
            }
            std::printf("%-12s %7zu bytes\n", f.name.c_str(), f.bytes.size());
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
