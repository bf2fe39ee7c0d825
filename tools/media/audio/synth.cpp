/*
 * Implements the synth.h kit: a fixed-seed xorshift noise source, MIDI-to-hertz conversion, a
 * one-pole and a biquad band-pass filter, an attack/half-life envelope, and whole-buffer passes
 * (reverb, normalize, fade) that work in place on float buffers. The filters keep their history in
 * the struct between calls, so set must come before the first run and each signal needs its own
 * filter instance.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

float syn_rng::next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Keeping the top 24 bits (0..16777215), scaling by 2/2^24 and subtracting 1 gives [-1, 1): 0
    // maps to -1 and 8388608 maps to 0.
    return (float)((state >> 8) * (2.0 / 16777216.0) - 1.0);
}

// Note 69 gives 440 Hz and each 12 notes doubles it, so note 81 gives 880 Hz.
double syn_freq(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0); }

// For a positive cutoff, a lies in (0, 1); a higher cutoff makes z follow the input faster.
void syn_onepole::set(double cutoff, double rate) { a = (float)(1.0 - std::exp(-2.0 * SYN_PI * cutoff / rate)); }

void syn_bandpass::set(double centre, double q, double rate)
{
    // Dividing every coefficient by a0 lets run skip an a0 term. This band-pass form has a zero
    // b1, which is why run never uses x1.
    double w = 2.0 * SYN_PI * centre / rate;
    double alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    b0 = (float)(alpha / a0);
    b2 = (float)(-alpha / a0);
    a1 = (float)(-2.0 * std::cos(w) / a0);
    a2 = (float)((1.0 - alpha) / a0);
}

float syn_bandpass::run(float x)
{
    // The history shifts must come after y is computed, so the next call sees this sample as x1
    // and y1.
    float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

float syn_env(double t, double attack, double half_life)
{
    // A negative time gives silence, so a note can be evaluated before its start.
    if (t < 0)
        return 0;
    if (t < attack)
        return (float)(t / attack);
    // After the attack the level starts at 1 and halves every half_life seconds.
    return (float)std::pow(0.5, (t - attack) / half_life);
}

void syn_reverb(std::vector<float> &buf, int rate, double mix, double tail)
{
    buf.resize(buf.size() + (size_t)(tail * rate), 0.0f);
    // Mutually prime delays (scaled from 44.1 kHz values) keep the tail smooth.
    static const int comb_ms10[4] = {297, 371, 411, 437};
    static const int pass_ms10[2] = {50, 17};
    std::vector<float> wet(buf.size(), 0.0f);
    for (int c = 0; c < 4; c++) {
        // The delay in samples comes from tenths of a millisecond; at 22050 Hz, 297 gives 654.
        size_t d = (size_t)(comb_ms10[c] * rate / 10000);
        std::vector<float> line(d, 0.0f);
        size_t at = 0;
        float damp = 0;
        for (size_t i = 0; i < buf.size(); i++) {
            float out = line[at];
            // The low-pass in the feedback loop dulls each echo a little more, while the 0.78
            // feedback sets how long the tail rings.
            damp += 0.35f * (out - damp);
            line[at] = buf[i] + 0.78f * damp;
            at = (at + 1) % d;
            wet[i] += out * 0.25f;
        }
    }
    for (int p = 0; p < 2; p++) {
        size_t d = (size_t)(pass_ms10[p] * rate / 10000);
        std::vector<float> line(d, 0.0f);
        size_t at = 0;
        for (size_t i = 0; i < wet.size(); i++) {
            float delayed = line[at];
            float in = wet[i];
            // The all-pass with gain 0.5 smears the comb echoes in time without colouring the
            // average level.
            line[at] = in + 0.5f * delayed;
            wet[i] = delayed - 0.5f * in;
            at = (at + 1) % d;
        }
    }
    for (size_t i = 0; i < buf.size(); i++)
        buf[i] = (float)((1.0 - mix) * buf[i] + mix * wet[i]);
}

void syn_normalize(std::vector<float> &buf, double peak)
{
    float top = 0;
    for (float v : buf)
        top = std::fmax(top, std::fabs(v));
    // An all-silent buffer is left unchanged, which avoids dividing by zero.
    if (top <= 0)
        return;
    float k = (float)(peak / top);
    for (float &v : buf)
        v *= k;
}

void syn_fade_out(std::vector<float> &buf, int rate, double seconds)
{
    size_t n = std::min(buf.size(), (size_t)(seconds * rate));
    for (size_t i = 0; i < n; i++)
        buf[buf.size() - 1 - i] *= (float)i / (float)n;
}
