#include "platform/sound_formats.h"

#include <cstring>

namespace {

unsigned int le16(const unsigned char *p) { return p[0] | p[1] << 8; }
unsigned long le32(const unsigned char *p)
{
    return p[0] | p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}
unsigned int be16(const unsigned char *p) { return p[0] << 8 | p[1]; }

}  // namespace

bool wav_parse(const unsigned char *b, size_t size, wav_pcm &out)
{
    out = wav_pcm();
    if (!b || size < 12 || memcmp(b, "RIFF", 4) || memcmp(b + 8, "WAVE", 4))
        return false;
    const unsigned char *fmt = nullptr, *data = nullptr;
    size_t data_size = 0;
    // Walk the chunks until both are found; one that claims more bytes than
    // are left is a cut or forged file.
    for (size_t at = 12; at + 8 <= size && !(fmt && data);) {
        size_t len = le32(b + at + 4);
        if (len > size - at - 8)
            return false;
        const unsigned char *body = b + at + 8;
        if (!memcmp(b + at, "fmt ", 4) && !fmt) {
            if (len < 16)
                return false;
            fmt = body;
        } else if (!memcmp(b + at, "data", 4) && !data) {
            data = body;
            data_size = len;
        }
        at += 8 + len + (len & 1);
    }
    if (!fmt || !data)
        return false;
    unsigned int format = le16(fmt), channels = le16(fmt + 2), bits = le16(fmt + 14);
    unsigned long rate = le32(fmt + 4), byte_rate = le32(fmt + 8);
    unsigned int block = le16(fmt + 12);
    if (format != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16))
        return false;
    if (rate < WAV_MIN_RATE || rate > WAV_MAX_RATE)
        return false;
    if (block != channels * bits / 8 || byte_rate != rate * block)
        return false;
    if (data_size / block == 0)
        return false;
    out.channels = (int)channels;
    out.bits = (int)bits;
    out.rate = (int)rate;
    out.data = data;
    out.frames = data_size / block;
    return true;
}

bool mod_check(const unsigned char *b, size_t size)
{
    const size_t header = 1084;  // title, 31 sample headers, order list, tag
    if (!b || size < header || memcmp(b + 1080, "M.K.", 4))
        return false;
    // The player may reach any pattern the 128 order entries name, whatever
    // the song length says.
    int patterns = 0;
    for (int i = 0; i < 128; i++)
        if (b[952 + i] + 1 > patterns)
            patterns = b[952 + i] + 1;
    size_t need = header + (size_t)patterns * 64 * 4 * 4;  // 64 rows of 4 four-byte cells
    for (int i = 0; i < 31; i++)
        need += 2 * (size_t)be16(b + 20 + 30 * i + 22);  // length in words
    return size >= need;
}
