// Figures for a listening check: each tune as libopenmpt plays it, each
// sound as parsed from its WAV bytes.  audio_media_report [SCORES_DIR]
#include "audio_check.h"
#include "audio_media.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    // Reads scores from the first argument when one is given, otherwise from audio_scores_dir().
    std::vector<media_file> tunes = build_music(argc > 1 ? argv[1] : audio_scores_dir());
    std::printf("%-12s %7s %5s %4s %4s %6s %6s %7s %5s\n", "tune", "seconds", "pats", "ords", "smp", "peak", "rms",
        "clipped", "tonal");
    for (const media_file &f : tunes) {
        check_mod m = check_parse_mod(f.bytes);
        int used = 0;
        for (const check_mod_sample &s : m.samples)
            used += s.length_words > 0;
        // Only the first 200 seconds are rendered for the level figures, while r.duration is
        // libopenmpt's length for one whole pass.
        check_render r = check_module(f.bytes, 200);
        std::vector<short> mono;
        for (size_t i = 0; i + 1 < r.pcm.size(); i += 2)
            mono.push_back((short)((r.pcm[i] + r.pcm[i + 1]) / 2));
        std::printf("%-12s %7.1f %5d %4d %4d %6d %6.0f %7ld %5.2f\n", f.name.c_str(), r.duration, m.pattern_count,
            m.song_length, used, r.peak, r.rms, r.clipped, check_tonality(mono, 22050));
    }
    std::printf("\n%-12s %7s %6s %6s %5s\n", "sound", "seconds", "peak", "rms", "tonal");
    for (const media_file &f : build_sounds()) {
        check_wav w = check_parse_wav(f.bytes);
        double sum = 0;
        int peak = 0;
        for (short v : w.pcm)
            sum += (double)v * v, peak = std::max(peak, std::abs((int)v));
        // The length in seconds is the sample count over the rate read from the fmt chunk.
        std::printf("%-12s %7.3f %6d %6.0f %5.2f\n", f.name.c_str(), (double)w.pcm.size() / w.rate, peak,
            std::sqrt(sum / w.pcm.size()), check_tonality(w.pcm, w.rate));
    }
    return 0;
}
