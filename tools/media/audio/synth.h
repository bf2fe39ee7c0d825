// Small synthesis kit shared by the tune instruments and the sound effects.
#ifndef SYNTH_H
#define SYNTH_H

#include <cstdint>
#include <vector>

const double SYN_PI = 3.14159265358979323846;

// Fixed-seed xorshift, so every build makes the same noise.
struct syn_rng {
    uint32_t state = 0x2545f491u;
    float next();  // uniform in [-1, 1)
};

double syn_freq(double midi_note);  // equal temperament, A4 = 440 Hz

// One-pole low-pass; high-pass is the input minus it.
struct syn_onepole {
    float z = 0, a = 0;
    void set(double cutoff, double rate);
    float low(float x)
    {
        z += a * (x - z);
        return z;
    }
    float high(float x) { return x - low(x); }
};

// RBJ biquad band-pass (constant peak gain).
struct syn_bandpass {
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void set(double centre, double q, double rate);
    float run(float x);
};

// Linear attack then exponential decay with the given half-life.
float syn_env(double t, double attack, double half_life);

// Small Schroeder room (4 combs, 2 all-passes) mixed into buf; buf is
// extended by tail seconds first so the echo dies out inside the sound.
void syn_reverb(std::vector<float> &buf, int rate, double mix, double tail);

// Scale so the largest magnitude equals peak.
void syn_normalize(std::vector<float> &buf, double peak);

// Fade the last seconds to zero so nothing clicks at the end.
void syn_fade_out(std::vector<float> &buf, int rate, double seconds);

#endif
