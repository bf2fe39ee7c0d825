// Tiny sound files made by the tests themselves: a 4-channel "M.K." module
// and PCM WAVs.
#pragma once
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace sound_bytes {

inline void put16be(std::vector<unsigned char> &b, size_t at, int v)
{
    b[at] = (unsigned char)(v >> 8);
    b[at + 1] = (unsigned char)v;
}

// One looping square-wave sample played from row 0 on the given channels
// (bit i = channel i; the Amiga pans 0 and 3 left, 1 and 2 right) at speed
// 1, so a row lasts 20 ms; a pattern break on the last row ends the song.
inline std::vector<unsigned char> module(int rows = 10, int channels = 0x1, int period = 428)
{
    const int sample_len = 64;
    std::vector<unsigned char> b(1084 + 1024, 0);
    memcpy(&b[0], "test tune", 9);
    size_t s = 20;  // sample 1
    memcpy(&b[s], "square", 6);
    put16be(b, s + 22, sample_len / 2);
    b[s + 25] = 64;         // volume
    put16be(b, s + 26, 0);  // loop start
    put16be(b, s + 28, sample_len / 2);
    for (int i = 1; i < 31; i++)
        put16be(b, 20 + 30 * i + 28, 1);  // empty slots: no loop
    b[950] = 1;                           // song length
    b[951] = 127;
    b[952] = 0;  // order 0: pattern 0
    memcpy(&b[1080], "M.K.", 4);
    for (int ch = 0; ch < 4; ch++) {
        if (!(channels >> ch & 1))
            continue;
        unsigned char *c = &b[1084 + ch * 4];
        c[0] = (unsigned char)(period >> 8);  // sample 1: high nibble 0
        c[1] = (unsigned char)period;
        c[2] = 0x10 | 0xF;  // sample 1, set speed
        c[3] = 1;
    }
    unsigned char *brk = &b[1084 + (rows - 1) * 16 + 3 * 4];
    brk[2] = 0xD;  // pattern break: the song ends here
    for (int i = 0; i < sample_len; i++)
        b.push_back(i < sample_len / 2 ? 100 : (unsigned char)-100);
    return b;
}

// The format fields of a WAV header; -1 for block align and byte rate means
// the values the other fields give.
struct wav_format {
    int format = 1, channels = 1, rate = 22050, bits = 16;
    int block = -1, byte_rate = -1;
};

// A WAV file with the given fields around the given sample bytes.
inline std::vector<unsigned char> wav_file(const wav_format &f, const std::vector<unsigned char> &data)
{
    std::vector<unsigned char> b;
    auto put = [&b](unsigned v, int n) {
        for (int i = 0; i < n; i++)
            b.push_back((unsigned char)(v >> (8 * i)));
    };
    int block = f.block >= 0 ? f.block : f.channels * f.bits / 8;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + (unsigned)data.size(), 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(f.format, 2);
    put(f.channels, 2);
    put(f.rate, 4);
    put(f.byte_rate >= 0 ? f.byte_rate : f.rate * block, 4);
    put(block, 2);
    put(f.bits, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put((unsigned)data.size(), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// 16-bit mono PCM: a tone of the given length.
inline std::vector<unsigned char> wav(int frames = 2205, int rate = 22050)
{
    std::vector<unsigned char> data;
    for (int i = 0; i < frames; i++) {
        short v = (short)(8000 * std::sin(i * 0.2));
        data.push_back((unsigned char)v);
        data.push_back((unsigned char)((unsigned short)v >> 8));
    }
    wav_format f;
    f.rate = rate;
    return wav_file(f, data);
}

// A path in the 16-bit characters the library takes (ASCII only).
inline std::vector<unsigned short> wide(const std::string &s)
{
    std::vector<unsigned short> w(s.begin(), s.end());
    w.push_back(0);
    return w;
}

}  // namespace sound_bytes
