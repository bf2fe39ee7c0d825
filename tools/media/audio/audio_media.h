// The game's tunes and sound effects, made from the scores and synthesis
// code in this folder when the media are built.
#ifndef AUDIO_MEDIA_H
#define AUDIO_MEDIA_H

#include "mod_write.h"
#include "wav_write.h"
#include <string>
#include <vector>

struct media_file {
    std::string name;
    std::vector<unsigned char> bytes;
};

// intro.mod, tl_gra.mod, tl_gra2.mod .. tl_gra5.mod, from <dir>/<name>.txt.
// Throws std::runtime_error naming the file and line of a faulty score.
std::vector<media_file> build_music(const std::string &scores_dir);

// tl_1.wav, tl_2.wav, level.wav, level_n.wav, maybe.wav, tl_end.wav:
// 16-bit mono PCM at AUDIO_WAV_RATE.
std::vector<media_file> build_sounds();

const int AUDIO_WAV_RATE = 22050;

// The scores folder of the source tree.
std::string audio_scores_dir();

#endif
