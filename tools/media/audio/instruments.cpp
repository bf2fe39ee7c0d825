// Every pitched sample holds an exact power-of-two number of points per
// cycle, so loops close without a click and all instruments share one
// tuning (C-1 on the lead sounds a C4 a few cents flat, like the others).
#include "instruments.h"

#include "synth.h"
#include <cmath>

namespace {

const double PAL_CLOCK = 3546894.6;

// ratio counts multiples of the sample's cycle, so a non-integer ratio such as 5.4 does not close
// on a cycle; the struck notes that use one are never looped.
struct partial {
    double ratio, amp, half_life;  // half_life 0: never decays
};

// A note that swells and settles onto a steady looped tone. steady are the
// harmonic amplitudes of the loop; bright adds harmonics that die away
// during the decay; chorus beats a pair of slightly detuned copies against
// the tone once per loop of m cycles.
struct held_tone {
    std::vector<double> steady, bright;
    double attack = 0.02, decay = 0.2, sustain = 0.8;
    int chorus_m = 0;
    double chorus = 0, breath = 0;
};

// The loop is chorus_m cycles long, else 8, and starts at the first whole cycle after attack plus
// decay plus two points. For the flute at lead_rate (about 8287 Hz): settle = 2569 + 2 = 2571,
// loop_start rounds up to 2576, loop_len is 8*16 = 128, so 2704 points in all.
std::vector<float> make_held(const held_tone &h, int cycle, double rate, int &loop_start, int &loop_len)
{
    loop_len = h.chorus_m ? h.chorus_m * cycle : 8 * cycle;
    int settle = (int)((h.attack + h.decay) * rate) + 2;
    loop_start = (settle + cycle - 1) / cycle * cycle;
    int total = loop_start + loop_len;
    std::vector<float> out(total);
    syn_rng rng;
    syn_onepole breath_tone;
    breath_tone.set(rate * 0.18, rate);
    for (int i = 0; i < total; i++) {
        double t = i / rate;
        // Attack on a sine curve, then a smooth fall that lands exactly on
        // the sustain level with zero slope, so the loop sees a flat level.
        double env, fade;
        if (t < h.attack) {
            env = std::sin(0.5 * SYN_PI * t / h.attack);
            fade = 1;
        } else {
            double u = std::fmin(1.0, (t - h.attack) / h.decay);
            fade = (1 - u) * (1 - u);
            env = h.sustain + (1 - h.sustain) * fade;
        }
        // Inside the loop everything non-periodic is switched off. The envelope is pinned to
        // sustain and fade is set to zero, which removes the bright harmonics and the breath
        // noise, so the last point runs straight on into loop_start.
        if (i >= loop_start)
            env = h.sustain, fade = 0;
        double x = 0;
        for (size_t k = 0; k < h.steady.size(); k++) {
            double harm = (double)(k + 1);
            // Phase counts points against cycle, so every harmonic makes a whole number of turns
            // in each cycle of points and the wave repeats exactly at cycle boundaries.
            double ph = 2 * SYN_PI * harm * i / cycle;
            x += h.steady[k] * std::sin(ph);
            if (h.chorus_m) {
                double span = (double)h.chorus_m * cycle;
                // Over span points the two copies make harm*m+1 and harm*m-1 whole turns, so they
                // beat once per loop and still close on it; for harmonic 1 and m = 128 that is 129
                // and 127 turns.
                double up = 2 * SYN_PI * (harm * h.chorus_m + 1) * i / span;
                double down = 2 * SYN_PI * (harm * h.chorus_m - 1) * i / span;
                x += h.chorus * h.steady[k] * 0.5 * (std::sin(up + 1.1) + std::sin(down + 2.3));
            }
        }
        for (size_t k = 0; k < h.bright.size(); k++)
            x += h.bright[k] * fade * std::sin(2 * SYN_PI * (k + 1) * i / cycle);
        x *= env;
        // Noise from the one-pole's high output, cornered at 0.18 of the rate, is scaled by fade,
        // so it is gone once the decay ends.
        x += h.breath * fade * breath_tone.high(rng.next());
        out[i] = (float)x;
    }
    return out;
}

// A struck note: each partial rings down on its own half-life.
std::vector<float> make_struck(const std::vector<partial> &parts, int cycle, double rate, double seconds, double attack)
{
    // Length comes from seconds, not from the partials; syn_fade_out is then asked to fade over a
    // fifth of that length so a still-ringing partial does not stop dead.
    int total = (int)(seconds * rate);
    std::vector<float> out(total);
    for (int i = 0; i < total; i++) {
        double t = i / rate;
        double x = 0;
        for (const partial &p : parts)
            x += p.amp * syn_env(t, attack, p.half_life) * std::sin(2 * SYN_PI * p.ratio * i / cycle);
        out[i] = (float)x;
    }
    syn_fade_out(out, (int)rate, seconds * 0.2);
    return out;
}

// Drums are made at the rate of note C-3 and always struck there.
const int DRUM_NOTE = 24;

// Each drum has its own fixed length and filter settings. Filters and noise source are local, so
// every call starts from fresh filter state; an unknown name gives an empty vector, which ins_make
// reports as false.
std::vector<float> make_drum(const std::string &name, double rate)
{
    syn_rng rng;
    syn_onepole lp, hp, hp2;
    syn_bandpass bp;
    double seconds = 0.3;
    if (name == "kick" || name == "kick_soft") {
        bool soft = name == "kick_soft";
        seconds = soft ? 0.3 : 0.35;
        std::vector<float> out((size_t)(seconds * rate));
        double phase = 0;
        lp.set(1500, rate);
        for (size_t i = 0; i < out.size(); i++) {
            double t = i / rate;
            // The pitch falls exponentially: the hard kick goes from 156 Hz toward 46 Hz with a 30
            // ms time constant, the soft one from 115 Hz toward 50 Hz. Summing phase point by
            // point keeps the wave continuous while the frequency moves, and only the hard kick
            // gets a burst of low-passed noise dying within a few ms as a click.
            double f = soft ? 50 + 65 * std::exp(-t / 0.04) : 46 + 110 * std::exp(-t / 0.03);
            phase += 2 * SYN_PI * f / rate;
            double x = std::sin(phase) * syn_env(t, 0.002, soft ? 0.06 : 0.075);
            if (!soft)
                x += 0.35 * lp.low(rng.next()) * std::exp(-t / 0.004);
            out[i] = (float)x;
        }
        syn_fade_out(out, (int)rate, 0.05);
        return out;
    }
    if (name == "snare" || name == "brush") {
        bool brush = name == "brush";
        seconds = 0.25;
        std::vector<float> out((size_t)(seconds * rate));
        bp.set(brush ? 2500 : 3000, brush ? 0.6 : 0.8, rate);
        hp.set(brush ? 700 : 300, rate);
        double phase = 0;
        for (size_t i = 0; i < out.size(); i++) {
            double t = i / rate;
            // Noise is band-passed, then high-passed. The snare also gets a body tone gliding from
            // 220 Hz down to 180 Hz, while the brush has a slower 12 ms attack and no tone.
            double noise = hp.high(bp.run(rng.next()));
            double x = noise * syn_env(t, brush ? 0.012 : 0.001, brush ? 0.06 : 0.05);
            if (!brush) {
                phase += 2 * SYN_PI * (180 + 40 * std::exp(-t / 0.01)) / rate;
                x = 1.4 * x + 0.6 * std::sin(phase) * syn_env(t, 0.001, 0.025);
            }
            out[i] = (float)x;
        }
        syn_fade_out(out, (int)rate, 0.05);
        return out;
    }
    if (name == "hat" || name == "ohat" || name == "shaker") {
        double half = name == "hat" ? 0.016 : name == "ohat" ? 0.09 : 0.028;
        seconds = name == "ohat" ? 0.4 : 0.12;
        std::vector<float> out((size_t)(seconds * rate));
        hp.set(5000, rate);
        hp2.set(6000, rate);
        bp.set(5200, 1.4, rate);
        for (size_t i = 0; i < out.size(); i++) {
            double t = i / rate;
            float n = rng.next();
            double x = name == "shaker" ? bp.run(n) * syn_env(t, 0.012, half)
                                        : hp2.high(hp.high(n)) * syn_env(t, 0.0005, half);
            out[i] = (float)x;
        }
        syn_fade_out(out, (int)rate, seconds * 0.3);
        return out;
    }
    if (name == "rim" || name == "clap") {
        bool clap = name == "clap";
        seconds = clap ? 0.25 : 0.09;
        std::vector<float> out((size_t)(seconds * rate));
        bp.set(clap ? 1400 : 1900, clap ? 1.2 : 3.0, rate);
        for (size_t i = 0; i < out.size(); i++) {
            double t = i / rate;
            double x;
            if (clap) {
                // three quick claps smeared into one, then the room
                double e = 0;
                // Taking the maximum rather than the sum keeps the three overlapping claps, 9 ms
                // apart, from piling up; the half-level tail starting at 27 ms stands for the
                // room.
                for (int k = 0; k < 3; k++)
                    e = std::fmax(e, syn_env(t - 0.009 * k, 0.0008, 0.004));
                e = std::fmax(e, 0.5 * syn_env(t - 0.027, 0.001, 0.045));
                x = bp.run(rng.next()) * e * 2.5;
            } else {
                x = (std::sin(2 * SYN_PI * 820 * t) + 0.6 * std::sin(2 * SYN_PI * 1730 * t)) *
                        syn_env(t, 0.0005, 0.011) +
                    0.8 * bp.run(rng.next()) * syn_env(t, 0.0003, 0.006);
            }
            out[i] = (float)x;
        }
        syn_fade_out(out, (int)rate, seconds * 0.3);
        return out;
    }
    return {};
}

// Works on a copy normalized to peak; each point is rounded and clamped to -127..127, so -128
// never appears. The first two bytes are zeroed only when loop_length is below 2, so the loop
// fields must be set before the call.
void quantize(const std::vector<float> &in, double peak, mod_sample &s)
{
    std::vector<float> buf = in;
    syn_normalize(buf, peak);
    s.data.resize(buf.size());
    for (size_t i = 0; i < buf.size(); i++) {
        long v = std::lround(buf[i]);
        s.data[i] = (signed char)(v > 127 ? 127 : v < -127 ? -127 : v);
    }
    // One-shot samples idle on their first word on an Amiga: keep it silent.
    for (size_t i = 0; i < 2 && i < s.data.size() && s.loop_length < 2; i++)
        s.data[i] = 0;
}

}  // namespace

// The rate a sample must be made at to sound its design pitch on that note; mod_period throws for
// notes outside 0..35.
double ins_rate(int note) { return PAL_CLOCK / mod_period(note); }

bool ins_make(const std::string &name, ins_voice &out)
{
    // Resetting first means an unknown name leaves a default voice that carries only the name.
    out = ins_voice();
    out.sample.name = name;
    // Melodic ranges: lead C4..B6 (16 points a cycle), harmony C3..B5 (32),
    // bass C1..B3 (128). The design rate is where each mostly plays.
    const double lead_rate = ins_rate(12), harm_rate = ins_rate(7), bass_rate = ins_rate(8);
    std::vector<float> wave;
    int ls = 0, ll = 0;
    held_tone h;
    if (name == "flute") {
        h.steady = {1, 0.30, 0.10, 0.04};
        h.bright = {0, 0.25, 0.15, 0.08, 0.05};
        h.attack = 0.06, h.decay = 0.25, h.sustain = 0.78, h.breath = 0.10;
        // base_note 60 puts ProTracker note 0 at MIDI C4 for the lead instruments; the harmony
        // ones use 48 and the basses 24, matching the ranges above.
        out.base_note = 60;
        wave = make_held(h, 16, lead_rate, ls, ll);
    } else if (name == "ocarina") {
        h.steady = {1, 0.06, 0.16, 0.02, 0.04};
        h.bright = {0, 0.1, 0.2};
        h.attack = 0.035, h.decay = 0.2, h.sustain = 0.82, h.breath = 0.05;
        out.base_note = 60;
        wave = make_held(h, 16, lead_rate, ls, ll);
    } else if (name == "reed") {
        h.steady = {1, 0.45, 0.30, 0.20, 0.14, 0.09, 0.05};
        h.bright = {0, 0.2, 0.2, 0.15, 0.1};
        h.attack = 0.012, h.decay = 0.18, h.sustain = 0.7;
        h.chorus_m = 128, h.chorus = 0.2;
        out.base_note = 60;
        wave = make_held(h, 16, lead_rate, ls, ll);
    } else if (name == "celesta") {
        out.base_note = 60;
        wave = make_struck({{1, 1, 0.45}, {2, 0.3, 0.25}, {3, 0.1, 0.12}, {4, 0.12, 0.05}}, 16, lead_rate, 1.5, 0.002);
    } else if (name == "harp") {
        std::vector<partial> parts;
        // Partial k gets amplitude k^-1.4 and half-life 0.8*k^-0.8 s, so higher harmonics are both
        // quieter and shorter: k = 2 gives about 0.38 and 0.46 s.
        for (int k = 1; k <= 9; k++)
            parts.push_back({(double)k, 1.0 / std::pow(k, 1.4), 0.8 / std::pow(k, 0.8)});
        out.base_note = 48;
        wave = make_struck(parts, 32, harm_rate, 2.0, 0.003);
    } else if (name == "musicbox") {
        out.base_note = 48;
        wave = make_struck({{1, 1, 0.7}, {2, 0.22, 0.35}, {3, 0.1, 0.2}, {5.4, 0.07, 0.05}}, 32, harm_rate, 1.8, 0.002);
    } else if (name == "marimba") {
        out.base_note = 48;
        wave = make_struck({{1, 1, 0.28}, {4, 0.3, 0.05}, {9.9, 0.08, 0.015}}, 32, harm_rate, 0.9, 0.002);
    } else if (name == "epiano") {
        out.base_note = 48;
        wave = make_struck({{1, 1, 0.8}, {2, 0.25, 0.4}, {4, 0.08, 0.15}, {7, 0.12, 0.03}}, 32, harm_rate, 1.8, 0.003);
    } else if (name == "pad" || name == "glass") {
        bool glass = name == "glass";
        h.steady = glass ? std::vector<double>{1, 0, 0.3, 0, 0.15} : std::vector<double>{1, 0.45, 0.22, 0.1, 0.05};
        h.attack = glass ? 0.12 : 0.25, h.decay = 0.3, h.sustain = 0.85;
        h.chorus_m = 128, h.chorus = glass ? 0.5 : 0.7;
        out.base_note = 48;
        wave = make_held(h, 32, harm_rate, ls, ll);
    } else if (name == "bass" || name == "pluckbass" || name == "subbass") {
        if (name == "bass") {
            h.steady = {1, 0.35, 0.12, 0.05};
            h.bright = {0, 0.4, 0.3, 0.2, 0.1};
            h.attack = 0.008, h.decay = 0.35, h.sustain = 0.55;
        } else if (name == "pluckbass") {
            h.steady = {1, 0.5, 0.3, 0.2, 0.12, 0.07, 0.04};
            h.bright = {0, 0.3, 0.3, 0.25, 0.2, 0.15, 0.1, 0.08};
            h.attack = 0.004, h.decay = 0.3, h.sustain = 0.35;
        } else {
            h.steady = {1, 0.15, 0.05};
            h.attack = 0.02, h.decay = 0.2, h.sustain = 0.85;
        }
        out.base_note = 24;
        wave = make_held(h, 128, bass_rate, ls, ll);
    } else {
        // Any other name is tried as a drum, made at the rate of DRUM_NOTE and marked to be struck
        // only on that note.
        wave = make_drum(name, ins_rate(DRUM_NOTE));
        if (wave.empty())
            return false;
        out.drum = true;
        out.hit_note = DRUM_NOTE;
    }
    // Struck notes and drums leave ls and ll at zero, so only the held tones are looped.
    out.sample.loop_start = ls;
    out.sample.loop_length = ll;
    quantize(wave, out.drum ? 110 : 100, out.sample);
    return true;
}
