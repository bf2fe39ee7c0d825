// ProTracker "M.K." layout: 1084-byte header, 1024 bytes per pattern,
// then the sample data. Words are big-endian.
#include "mod_write.h"

#include <algorithm>
#include <stdexcept>

// Indexed by note number 0..35 both by mod_period, which gives the instruments their rates, and by
// mod_write for the pattern cells, so both agree on the pitch of a note.
static const int mod_periods[MOD_NOTES] = {
    856,
    808,
    762,
    720,
    678,
    640,
    604,
    570,
    538,
    508,
    480,
    453,
    428,
    404,
    381,
    360,
    339,
    320,
    302,
    285,
    269,
    254,
    240,
    226,
    214,
    202,
    190,
    180,
    170,
    160,
    151,
    143,
    135,
    127,
    120,
    113,
};

int mod_period(int note)
{
    if (note < 0 || note >= MOD_NOTES)
        throw std::invalid_argument("mod: note out of range");
    return mod_periods[note];
}

// High byte first; only the low 16 bits of v are kept.
static void put_word(std::vector<unsigned char> &out, int v)
{
    out.push_back((unsigned char)((v >> 8) & 0xff));
    out.push_back((unsigned char)(v & 0xff));
}

// Longer strings are cut to width and shorter ones padded with zero bytes; a string of exactly
// width characters gets no terminator.
static void put_text(std::vector<unsigned char> &out, const std::string &s, size_t width)
{
    for (size_t i = 0; i < width; i++)
        out.push_back(i < s.size() ? (unsigned char)s[i] : 0);
}

static void check_song(const mod_song &song)
{
    if (song.samples.size() > MOD_SAMPLES)
        throw std::invalid_argument("mod: more than 31 samples");
    if (song.order.empty() || song.order.size() > MOD_MAX_ORDERS)
        throw std::invalid_argument("mod: order must have 1..128 positions");
    int top = *std::max_element(song.order.begin(), song.order.end());
    // The highest pattern number in the order must be exactly patterns.size()-1, so no pattern is
    // stored past the highest one the order plays.
    if (*std::min_element(song.order.begin(), song.order.end()) < 0 || top >= MOD_MAX_PATTERNS ||
        (size_t)top + 1 != song.patterns.size())
        throw std::invalid_argument("mod: order must use patterns 0..n-1 with n <= 64");
    for (const mod_sample &s : song.samples) {
        size_t words = (s.data.size() + 1) / 2;
        if (words > 0xffff)
            throw std::invalid_argument("mod: sample longer than 128 KB");
        if (s.volume < 0 || s.volume > 64 || s.finetune < -8 || s.finetune > 7)
            throw std::invalid_argument("mod: bad sample volume or finetune");
        // Loop bounds are checked only for looped samples, and against the length after odd-length
        // padding.
        if (s.loop_length >= 2 &&
            (s.loop_start < 0 || s.loop_start % 2 || s.loop_length % 2 ||
                (size_t)(s.loop_start + s.loop_length) > words * 2))
            throw std::invalid_argument("mod: loop must be even and inside the sample");
    }
    for (const mod_pattern &p : song.patterns)
        for (const auto &row : p.cells)
            for (const mod_cell &c : row)
                if (c.sample < 0 || c.sample > MOD_SAMPLES || c.effect < 0 || c.effect > 15 || c.param < 0 ||
                    c.param > 255 || c.note < -1 || c.note >= MOD_NOTES)
                    throw std::invalid_argument("mod: bad pattern cell");
}

std::vector<unsigned char> mod_write(const mod_song &song)
{
    check_song(song);
    std::vector<unsigned char> out;
    put_text(out, song.title, 20);
    // All 31 header slots are written, and slots beyond song.samples get an empty sample at volume
    // 0. finetune & 0x0f stores the signed value as a nibble, so -1 becomes 15; a one-shot sample
    // gets repeat start 0 and repeat length 1 word.
    for (int i = 0; i < MOD_SAMPLES; i++) {
        mod_sample empty;
        const mod_sample &s = i < (int)song.samples.size() ? song.samples[i] : empty;
        put_text(out, s.name, 22);
        put_word(out, (int)((s.data.size() + 1) / 2));
        out.push_back((unsigned char)(s.finetune & 0x0f));
        out.push_back((unsigned char)(i < (int)song.samples.size() ? s.volume : 0));
        bool looped = s.loop_length >= 2;
        put_word(out, looped ? s.loop_start / 2 : 0);
        put_word(out, looped ? s.loop_length / 2 : 1);
    }
    out.push_back((unsigned char)song.order.size());
    out.push_back(127);  // restart byte as ProTracker writes it
    for (int i = 0; i < MOD_MAX_ORDERS; i++)
        out.push_back(i < (int)song.order.size() ? (unsigned char)song.order[i] : 0);
    put_text(out, "M.K.", 4);

    for (const mod_pattern &p : song.patterns)
        for (const auto &row : p.cells)
            for (const mod_cell &c : row) {
                int period = c.note >= 0 ? mod_periods[c.note] : 0;
                // Each cell takes four bytes: the sample number's high nibble with the top four
                // bits of the 12-bit period, the period's low byte, the sample's low nibble with
                // the effect, then the parameter. A note of -1 writes period 0.
                out.push_back((unsigned char)((c.sample & 0xf0) | (period >> 8)));
                out.push_back((unsigned char)(period & 0xff));
                out.push_back((unsigned char)(((c.sample & 0x0f) << 4) | c.effect));
                out.push_back((unsigned char)c.param);
            }

    // Sample data follow in slot order, each padded to an even length so the word counts in the
    // header line up with the bytes.
    for (const mod_sample &s : song.samples) {
        for (signed char v : s.data)
            out.push_back((unsigned char)v);
        if (s.data.size() % 2)
            out.push_back(0);
    }
    return out;
}
