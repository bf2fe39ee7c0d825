/*
 * Reads generated audio back by routes separate from the writers. check_module loads module bytes
 * into libopenmpt and renders stereo PCM with loudness figures. check_parse_mod and
 * check_parse_wav decode the 31-sample module and RIFF WAVE layouts at fixed offsets, and
 * check_tonality scores how pitched mono PCM is. Each returns a struct whose loaded or ok flag
 * stays false when the bytes don't fit, so callers test that flag instead of catching errors.
 */
#include "audio_check.h"

#include <cmath>
#include <cstdlib>
#include <libopenmpt/libopenmpt.h>

check_render check_module(const std::vector<unsigned char> &bytes, double seconds)
{
    check_render r;
    int error = 0;
    const char *message = nullptr;
    openmpt_module *mod = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), nullptr, nullptr, nullptr, nullptr, &error, &message, nullptr);
    if (!mod) {
        // The message is copied into r.error before libopenmpt's string is freed.
        r.error = message ? message : "load failed";
        openmpt_free_string(message);
        return r;
    }
    r.loaded = true;
    r.duration = openmpt_module_get_duration_seconds(mod);
    r.channels = openmpt_module_get_num_channels(mod);
    const int rate = 22050;
    size_t want = (size_t)(seconds * rate);
    // Two shorts per stereo frame; the buffer is trimmed to the frames actually rendered once
    // reading stops.
    r.pcm.resize(want * 2);
    size_t got = 0;
    while (got < want) {
        size_t n = openmpt_module_read_interleaved_stereo(
            mod, rate, std::min<size_t>(4096, want - got), r.pcm.data() + got * 2);
        // A zero-frame read means the song has ended, so a short tune stops the loop early.
        if (n == 0)
            break;
        got += n;
    }
    r.pcm.resize(got * 2);
    double sum = 0;
    for (short v : r.pcm) {
        sum += (double)v * v;
        r.peak = std::max(r.peak, std::abs((int)v));
        // Samples from both channels are counted.
        if (v >= 32767 || v <= -32767)
            r.clipped++;
    }
    r.rms = r.pcm.empty() ? 0 : std::sqrt(sum / r.pcm.size());
    openmpt_module_destroy(mod);
    return r;
}

static int be16(const std::vector<unsigned char> &b, size_t at) { return b[at] << 8 | b[at + 1]; }

check_mod check_parse_mod(const std::vector<unsigned char> &b)
{
    check_mod m;
    // 1084 bytes is the full header: 20 title, 31 sample records of 30 bytes, length, one spare
    // byte, 128 order bytes and the 4-byte tag.
    if (b.size() < 1084)
        return m;
    // Going through c_str cuts the title at its first NUL byte.
    m.title = std::string((const char *)b.data(), 20).c_str();
    for (int i = 0; i < 31; i++) {
        size_t at = 20 + 30 * i;
        check_mod_sample s;
        s.name = std::string((const char *)b.data() + at, 22).c_str();
        s.length_words = be16(b, at + 22);
        s.finetune = b[at + 24] & 15;
        s.volume = b[at + 25];
        s.loop_start_words = be16(b, at + 26);
        s.loop_length_words = be16(b, at + 28);
        m.samples.push_back(s);
    }
    m.song_length = b[950];
    for (int i = 0; i < 128; i++) {
        m.order.push_back(b[952 + i]);
        // The pattern count comes from the highest number anywhere in the 128 order bytes, not
        // just the first song_length; a highest entry of 3 gives 4 patterns.
        m.pattern_count = std::max(m.pattern_count, b[952 + i] + 1);
    }
    m.tag = std::string((const char *)b.data() + 1080, 4);
    size_t at = 1084;
    // Each pattern is 64 rows by 4 channels by 4 bytes, which makes 1024 bytes.
    if (b.size() < at + 1024 * (size_t)m.pattern_count)
        return m;
    for (int i = 0; i < m.pattern_count * 256; i++, at += 4)
        m.cells.push_back({(b[at] & 15) << 8 | b[at + 1], (b[at] & 0xf0) | b[at + 2] >> 4, b[at + 2] & 15, b[at + 3]});
    m.sample_data_at = at;
    size_t total = at;
    for (const check_mod_sample &s : m.samples)
        total += 2 * (size_t)s.length_words;
    // The file counts as valid only when the sample data, at two bytes per length word, ends
    // exactly at the end of the file.
    m.ok = total == b.size();
    return m;
}

static unsigned le(const std::vector<unsigned char> &b, size_t at, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = v << 8 | b[at + i];
    return v;
}

check_wav check_parse_wav(const std::vector<unsigned char> &b)
{
    check_wav w;
    // The RIFF size field must equal the file size minus its own 8-byte header.
    if (b.size() < 12 || std::string((const char *)b.data(), 4) != "RIFF" ||
        std::string((const char *)b.data() + 8, 4) != "WAVE" || le(b, 4, 4) + 8 != b.size())
        return w;
    bool have_fmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id((const char *)b.data() + at, 4);
        size_t size = le(b, at + 4, 4);
        // A chunk that claims more bytes than remain stops parsing, and ok stays false.
        if (size > b.size() - at - 8)
            return w;
        if (id == "fmt " && size >= 16) {
            w.format = (int)le(b, at + 8, 2);
            w.channels = (int)le(b, at + 10, 2);
            w.rate = (int)le(b, at + 12, 4);
            w.bits = (int)le(b, at + 22, 2);
            have_fmt = true;
        } else if (id == "data" && have_fmt) {
            for (size_t i = 0; i + 1 < size; i += 2)
                w.pcm.push_back((short)le(b, at + 8 + i, 2));
            w.ok = true;
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte.
        at += 8 + size + (size & 1);
    }
    return w;
}

// Mean strength of the best periodicity (lag 1.5..20 ms) in short windows:
// near 1 for steady tones, low for noise.
double check_tonality(const std::vector<short> &mono, int rate)
{
    // At 22050 Hz this gives 882-sample (40 ms) windows and lags from 33 to 441 samples.
    int win = rate / 25, lo = rate * 3 / 2000, hi = rate / 50;
    double total = 0;
    int count = 0;
    // Windows start every four window lengths, so only one stretch in four is measured.
    for (size_t at = 0; at + win + hi < mono.size(); at += win * 4) {
        double e0 = 0;
        for (int i = 0; i < win; i++)
            e0 += (double)mono[at + i] * mono[at + i];
        // The test is a mean square below 1000 per sample.
        if (e0 < 1e3 * win)
            continue;  // silence says nothing
        double best = 0;
        for (int lag = lo; lag <= hi; lag++) {
            double c = 0, e1 = 0;
            for (int i = 0; i < win; i++) {
                c += (double)mono[at + i] * mono[at + i + lag];
                e1 += (double)mono[at + i + lag] * mono[at + i + lag];
            }
            // The +1 keeps a zero-energy lagged stretch from dividing by zero.
            best = std::fmax(best, c / std::sqrt(e0 * e1 + 1));
        }
        total += best;
        count++;
    }
    // Returns 0 when every window was too quiet to count.
    return count ? total / count : 0;
}
