// The two sound formats the game ships, checked before anything decodes
// them: PCM WAV samples and 4-channel "M.K." ProTracker modules.  Every size
// and count is checked against the bytes given; nothing is read past them.
#pragma once
#include <cstddef>

// A PCM sample as it lies in a WAV file's bytes.
struct wav_pcm {
    int channels = 0;                     // 1 or 2, interleaved
    int bits = 0;                         // 8 (unsigned) or 16 (signed, little-endian)
    int rate = 0;                         // frames per second
    const unsigned char *data = nullptr;  // the first frame, inside the parsed bytes
    size_t frames = 0;                    // whole frames in the data chunk, at least 1
};

// Lowest and highest sample rates accepted; outside them a resampler would
// work on nonsense (a rate of 0, or millions of frames per second).
enum { WAV_MIN_RATE = 4000, WAV_MAX_RATE = 192000 };

// True when the bytes are a RIFF/WAVE file of plain PCM (format 1), 1-2
// channels of 8 or 16 bits at WAV_MIN_RATE..WAV_MAX_RATE, whose block align
// and byte rate agree with those fields, and whose chunks up to the data lie
// within the bytes; fills out.  Anything else is refused.
bool wav_parse(const unsigned char *bytes, size_t size, wav_pcm &out);

// True when the bytes are a 31-sample ProTracker module tagged "M.K." (four
// channels) that holds every pattern its order list names and every sample
// byte its headers declare.
bool mod_check(const unsigned char *bytes, size_t size);
