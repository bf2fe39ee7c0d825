// Independent readings of our output: libopenmpt for the tunes, and plain
// parsers of the module and WAV bytes that share no code with the writers.
#ifndef AUDIO_CHECK_H
#define AUDIO_CHECK_H

#include <string>
#include <vector>

struct check_render {
    bool loaded = false;
    std::string error;
    double duration = 0;  // seconds, as libopenmpt measures one pass
    int channels = 0;
    double rms = 0;  // of the rendered stereo samples, full scale 32768
    int peak = 0;
    long clipped = 0;  // samples at or beyond +-32767
    std::vector<short> pcm;
};

// Renders the first seconds at 22050 Hz stereo.
check_render check_module(const std::vector<unsigned char> &bytes, double seconds);

// Mean strength (0..1) of the best periodicity in short windows of mono
// sound: near 1 for pitched notes, low for noise; silence is skipped.
double check_tonality(const std::vector<short> &mono, int rate);

struct check_mod_sample {
    std::string name;
    int length_words = 0, finetune = 0, volume = 0, loop_start_words = 0, loop_length_words = 0;
};
struct check_mod_cell {
    int period = 0, sample = 0, effect = 0, param = 0;
};
struct check_mod {
    bool ok = false;
    std::string title, tag;
    std::vector<check_mod_sample> samples;  // 31
    int song_length = 0;
    std::vector<int> order;  // all 128 bytes
    int pattern_count = 0;
    std::vector<check_mod_cell> cells;  // pattern * 256 + row * 4 + channel
    size_t sample_data_at = 0;
};
check_mod check_parse_mod(const std::vector<unsigned char> &bytes);

struct check_wav {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<short> pcm;
};
check_wav check_parse_wav(const std::vector<unsigned char> &bytes);

#endif
