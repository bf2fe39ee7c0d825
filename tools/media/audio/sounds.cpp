// The six effects, synthesized: additive chimes, a brass-like voice with an
// opening filter, swept noise, and a small room around the longer ones.
#include "audio_media.h"
#include "synth.h"
#include <cmath>
#include <functional>

namespace {

const double RATE = AUDIO_WAV_RATE;

void grow(std::vector<float> &b, double seconds)
{
    if (b.size() < (size_t)(seconds * RATE))
        b.resize((size_t)(seconds * RATE), 0.0f);
}

// A struck glassy bell: near-harmonic partials, the high ones die first.
void add_chime(std::vector<float> &b, double t0, double midi, double amp, double half_life)
{
    static const double ratio[] = {1, 2.0, 3.01, 4.2, 5.43};
    static const double level[] = {1, 0.35, 0.18, 0.12, 0.06};
    double f = syn_freq(midi), len = half_life * 7;
    grow(b, t0 + len);
    for (size_t i = 0; i < (size_t)(len * RATE); i++) {
        double t = i / RATE, x = 0;
        for (int k = 0; k < 5; k++)
            if (f * ratio[k] < RATE * 0.45)
                x += level[k] * syn_env(t, 0.002, half_life / (1 + 0.8 * k)) * std::sin(2 * SYN_PI * f * ratio[k] * t);
        b[(size_t)(t0 * RATE) + i] += (float)(amp * x);
    }
}

// A brass-like note: a band-limited saw whose upper harmonics open with
// the swell, a little scoop into pitch and a late vibrato.
void add_brass(std::vector<float> &b, double t0, double dur, double midi, double amp)
{
    double f0 = syn_freq(midi), phase = 0, release = 0.12;
    grow(b, t0 + dur + release);
    size_t n = (size_t)((dur + release) * RATE);
    for (size_t i = 0; i < n; i++) {
        double t = i / RATE;
        double env = t < 0.03 ? t / 0.03
            : t < dur         ? 1.0 - 0.15 * std::fmin(1.0, (t - 0.03) / 0.3)
                              : 0.85 * (1 - (t - dur) / release);
        double open = 1 + 8 * env * (t < 0.08 ? t / 0.08 : 1.0);
        double bend = -0.35 * std::exp(-t / 0.025) + (t > 0.25 ? 0.12 * std::sin(2 * SYN_PI * 5.5 * t) : 0);
        double f = f0 * std::pow(2.0, bend / 12);
        phase += 2 * SYN_PI * f / RATE;
        double x = 0;
        for (int k = 1; k * f < RATE * 0.45 && k < 24; k++)
            x += std::exp(-(k - 1) / open) * std::sin(k * phase) / k;
        b[(size_t)(t0 * RATE) + i] += (float)(amp * env * x);
    }
}

// A soft rounded voice (sine plus a touch of third harmonic) that can sag.
void add_soft(std::vector<float> &b, double t0, double dur, double midi, double amp, double sag)
{
    double f0 = syn_freq(midi), phase = 0;
    grow(b, t0 + dur);
    size_t n = (size_t)(dur * RATE);
    for (size_t i = 0; i < n; i++) {
        double t = i / RATE, u = t / dur;
        double env = std::sin(SYN_PI * std::fmin(1.0, t / 0.04) * 0.5) * std::pow(1 - u, 1.5);
        double bend = -sag * u * u + (t > 0.15 ? 0.15 * std::sin(2 * SYN_PI * 5 * t) : 0);
        phase += 2 * SYN_PI * f0 * std::pow(2.0, bend / 12) / RATE;
        double x = std::sin(phase) + 0.12 * std::sin(3 * phase) + 0.25 * std::sin(2 * phase) * env;
        b[(size_t)(t0 * RATE) + i] += (float)(amp * env * x);
    }
}

// Noise through a band-pass whose centre glides from f_lo to f_hi;
// shape(u) is the envelope over the sweep (u from 0 to 1).
void add_sweep(std::vector<float> &b, double t0, double dur, double f_lo, double f_hi, double q, double amp,
    const std::function<double(double)> &shape, syn_rng &rng)
{
    grow(b, t0 + dur);
    syn_bandpass bp;
    size_t n = (size_t)(dur * RATE);
    for (size_t i = 0; i < n; i++) {
        double u = (double)i / n;
        if (i % 32 == 0)
            bp.set(f_lo * std::pow(f_hi / f_lo, u), q, RATE);
        b[(size_t)(t0 * RATE) + i] += (float)(amp * shape(u) * bp.run(rng.next()));
    }
}

std::vector<float> make_click()
{
    std::vector<float> b((size_t)(0.07 * RATE));
    syn_rng rng;
    syn_bandpass bp;
    bp.set(4200, 1.5, RATE);
    for (size_t i = 0; i < b.size(); i++) {
        double t = i / RATE;
        b[i] = (float)(0.8 * std::sin(2 * SYN_PI * 1900 * t) * syn_env(t, 0.0005, 0.004) +
            0.35 * std::sin(2 * SYN_PI * 3150 * t) * syn_env(t, 0.0003, 0.0025) +
            0.3 * std::sin(2 * SYN_PI * 620 * t) * syn_env(t, 0.001, 0.008) +
            0.6 * bp.run(rng.next()) * syn_env(t, 0.0002, 0.0015));
    }
    syn_fade_out(b, (int)RATE, 0.02);
    syn_normalize(b, 0.5);
    return b;
}

std::vector<float> make_move()
{
    std::vector<float> b;
    syn_rng rng;
    auto hump = [](double u) { return std::pow(std::sin(SYN_PI * std::pow(u, 0.7)), 2); };
    add_sweep(b, 0, 0.15, 700, 2400, 1.6, 1.0, hump, rng);
    grow(b, 0.15);
    double phase = 0;
    for (size_t i = 0; i < (size_t)(0.12 * RATE); i++) {
        double u = i / (0.12 * RATE);
        phase += 2 * SYN_PI * (520 + 260 * u) / RATE;
        b[i + (size_t)(0.02 * RATE)] += (float)(0.18 * std::sin(phase) * std::pow(std::sin(SYN_PI * u), 2));
    }
    syn_fade_out(b, (int)RATE, 0.015);
    syn_normalize(b, 0.42);
    return b;
}

std::vector<float> make_level()
{
    std::vector<float> b;
    // G major, so the C major "go" of level_n answers it as home.
    const double notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int k = 0; k < 4; k++)
        add_chime(b, 0.09 * k, notes[k], k == 3 ? 0.9 : 0.7, k == 3 ? 0.22 : 0.12);
    add_chime(b, 0.27, 86, 0.3, 0.2);
    syn_reverb(b, (int)RATE, 0.25, 0.3);
    syn_fade_out(b, (int)RATE, 0.25);
    syn_normalize(b, 0.7);
    return b;
}

std::vector<float> make_level_n()
{
    std::vector<float> b;
    syn_rng rng;
    add_sweep(
        b, 0, 0.16, 1500, 7000, 1.2, 0.25, [](double u) { return u * u; }, rng);
    add_brass(b, 0.0, 0.09, 79, 0.5);          // G5 pickup
    for (double m : {72.0, 76.0, 79.0, 84.0})  // C major, wide open
        add_brass(b, 0.12, 0.36, m, 0.32);
    const double sparkle[] = {96, 100, 103, 108};  // C7 E7 G7 C8
    for (int k = 0; k < 4; k++)
        add_chime(b, 0.14 + 0.045 * k, sparkle[k], 0.22, 0.08);
    syn_reverb(b, (int)RATE, 0.2, 0.3);
    syn_fade_out(b, (int)RATE, 0.2);
    syn_normalize(b, 0.7);
    return b;
}

std::vector<float> make_maybe()
{
    std::vector<float> b;
    add_soft(b, 0.00, 0.30, 69, 0.6, 0);     // A4
    add_soft(b, 0.26, 0.30, 65, 0.6, 0);     // F4
    add_soft(b, 0.52, 0.95, 62, 0.7, 0.6);   // D4, sagging away
    add_soft(b, 0.52, 0.95, 50, 0.25, 0.6);  // D3 beneath it
    syn_reverb(b, (int)RATE, 0.28, 0.35);
    syn_fade_out(b, (int)RATE, 0.3);
    syn_normalize(b, 0.6);
    return b;
}

std::vector<float> make_end()
{
    std::vector<float> b;
    syn_rng rng;
    // Pickup G4 C5 E5, a held G5, E5 G5, then a full C major chord.
    const struct {
        double t, dur, midi;
    } line[] = {
        {0.00, 0.13, 67},
        {0.16, 0.13, 72},
        {0.32, 0.13, 76},
        {0.48, 0.40, 79},
        {0.94, 0.13, 76},
        {1.10, 0.13, 79},
    };
    for (const auto &n : line) {
        add_brass(b, n.t, n.dur, n.midi, 0.45);
        add_brass(b, n.t, n.dur, n.midi - (n.midi == 76 || n.midi == 67 ? 3 : 4), 0.25);  // a third below
    }
    add_brass(b, 0.0, 0.42, 48, 0.3);   // C3
    add_brass(b, 0.48, 0.75, 43, 0.3);  // G2
    for (double m : {48.0, 60.0, 64.0, 67.0, 72.0, 76.0})
        add_brass(b, 1.28, 1.35, m, m < 55 ? 0.3 : 0.26);
    // Timpani on the long notes and a cymbal bloom on the last chord.
    for (double t0 : {0.48, 1.28}) {
        grow(b, t0 + 0.9);
        for (size_t i = 0; i < (size_t)(0.9 * RATE); i++) {
            double t = i / RATE;
            b[(size_t)(t0 * RATE) + i] +=
                (float)(0.5 * std::sin(2 * SYN_PI * (t0 < 1 ? 49 : 65.4) * t) * syn_env(t, 0.004, 0.14));
        }
    }
    add_sweep(
        b, 1.28, 1.5, 9000, 6000, 0.7, 0.35, [](double u) { return std::pow(1 - u, 2.5); }, rng);
    for (int k = 0; k < 5; k++)
        add_chime(b, 1.32 + 0.06 * k, 84 + (k % 3) * 4 + (k / 3) * 12, 0.18, 0.12);
    syn_reverb(b, (int)RATE, 0.22, 0.35);
    syn_fade_out(b, (int)RATE, 0.4);
    syn_normalize(b, 0.7);
    return b;
}

media_file to_wav(const char *name, const std::vector<float> &b)
{
    std::vector<short> pcm(b.size());
    for (size_t i = 0; i < b.size(); i++)
        pcm[i] = (short)std::lround(std::fmax(-1.0, std::fmin(1.0, b[i])) * 32767.0);
    return {name, wav_write(pcm, AUDIO_WAV_RATE, 1)};
}

}  // namespace

std::vector<media_file> build_sounds()
{
    return {
        to_wav("tl_1.wav", make_click()),
        to_wav("tl_2.wav", make_move()),
        to_wav("level.wav", make_level()),
        to_wav("level_n.wav", make_level_n()),
        to_wav("maybe.wav", make_maybe()),
        to_wav("tl_end.wav", make_end()),
    };
}
