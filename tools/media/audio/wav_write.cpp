// Canonical 44-byte header: RIFF, "fmt " (PCM, 16 bits), "data".
#include "wav_write.h"

#include <stdexcept>

// Writes the low bytes of v, lowest first; any bits above 8 × bytes are dropped.
static void put_le(std::vector<unsigned char> &out, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; i++)
        out.push_back((unsigned char)((v >> (8 * i)) & 0xff));
}

static void put_tag(std::vector<unsigned char> &out, const char *tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<unsigned char> wav_write(const std::vector<short> &pcm, int rate, int channels)
{
    // A nonzero remainder would leave a partial frame.
    if (rate <= 0 || channels <= 0 || pcm.size() % channels)
        throw std::invalid_argument("wav: bad rate, channels or frame count");
    unsigned data_bytes = (unsigned)pcm.size() * 2;
    std::vector<unsigned char> out;
    put_tag(out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: WAVE (4), the fmt chunk (8 + 16) and
    // the data header (8) add up to 36.
    put_le(out, 36 + data_bytes, 4);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_le(out, 16, 4);
    put_le(out, 1, 2);  // PCM
    put_le(out, channels, 2);
    put_le(out, rate, 4);
    // Byte rate and block align both take 2 bytes per sample.
    put_le(out, rate * channels * 2, 4);
    put_le(out, channels * 2, 2);
    put_le(out, 16, 2);
    put_tag(out, "data");
    put_le(out, data_bytes, 4);
    for (short v : pcm)
        put_le(out, (unsigned short)v, 2);
    return out;
}
