// The six tunes, each written by the module writer from its score.
#include "audio_media.h"
#include "score.h"
#include <fstream>
#include <sstream>
#include <stdexcept>

static const char *const music_names[] = {"intro", "tl_gra", "tl_gra2", "tl_gra3", "tl_gra4", "tl_gra5"};

// Reads the six scores in a fixed order and names each module after its score; the first missing
// or faulty score throws, and nothing is returned for any of them.
std::vector<media_file> build_music(const std::string &scores_dir)
{
    std::vector<media_file> out;
    for (const char *name : music_names) {
        std::string path = scores_dir + "/" + name + ".txt";
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error(path + ": cannot read the score");
        std::ostringstream text;
        text << in.rdbuf();
        score sc = score_parse(text.str(), path);
        out.push_back({std::string(name) + ".mod", mod_write(score_arrange(sc))});
    }
    return out;
}

// Returns the AUDIO_SCORES_DIR macro, which the build has to define.
std::string audio_scores_dir() { return AUDIO_SCORES_DIR; }
