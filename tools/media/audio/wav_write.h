// RIFF WAVE writer for 16-bit PCM.
#ifndef WAV_WRITE_H
#define WAV_WRITE_H

#include <vector>

// The file bytes of 16-bit PCM; pcm holds interleaved frames of channels.
std::vector<unsigned char> wav_write(const std::vector<short> &pcm, int rate, int channels);

#endif
