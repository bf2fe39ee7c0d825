// The instrument samples: in tune with each other, and loops that close
// without a click.
#include "audio_check.h"
#include "instruments.h"
#include "synth.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

const char *const melodic[] = {"flute", "ocarina", "reed", "celesta", "harp", "musicbox", "marimba", "epiano", "pad",
    "glass", "bass", "pluckbass", "subbass"};
const char *const drums[] = {"kick", "kick_soft", "snare", "brush", "hat", "ohat", "shaker", "rim", "clap"};

// Fundamental of a steady stretch: the shortest lag whose correlation is
// nearly the best, refined between neighbouring lags.
double pitch_of(const std::vector<double> &x, int rate, double lo_hz, double hi_hz)
{
    // Lags run up to hi + 1, so that many samples stay past the last product.
    int lo = (int)(rate / hi_hz), hi = (int)(rate / lo_hz), n = (int)x.size() - hi - 1;
    std::vector<double> r(hi + 2, 0.0);
    double best = 0;
    for (int lag = lo - 1; lag <= hi + 1; lag++) {
        double c = 0, e0 = 0, e1 = 0;
        for (int i = 0; i < n; i++)
            c += x[i] * x[i + lag], e0 += x[i] * x[i], e1 += x[i + lag] * x[i + lag];
        r[lag] = c / std::sqrt(e0 * e1 + 1e-9);
        if (lag >= lo && lag <= hi)
            best = std::fmax(best, r[lag]);
    }
    for (int lag = lo; lag <= hi; lag++)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            double den = r[lag - 1] - 2 * r[lag] + r[lag + 1];
            double shift = den != 0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / den : 0;
            return rate / (lag + shift);
        }
    return 0;
}

TEST(Instruments, AllInTuneWithEachOther)
{
    for (const char *name : melodic) {
        SCOPED_TRACE(name);
        ins_voice v;
        ASSERT_TRUE(ins_make(name, v));
        ASSERT_FALSE(v.drum);
        mod_song s;
        s.samples = {v.sample};
        s.patterns.resize(1);
        const int note = 9;
        s.patterns[0].cells[0][0] = {note, 1, 0, 0};
        s.order = {0};
        check_render r = check_module(mod_write(s), 0.8);
        ASSERT_TRUE(r.loaded) << r.error;
        std::vector<double> mono;
        for (size_t i = (size_t)(0.25 * 22050) * 2; i + 1 < r.pcm.size() && mono.size() < 4096; i += 2)
            mono.push_back(r.pcm[i] + r.pcm[i + 1]);
        double want = syn_freq(v.base_note + note);
        double got = pitch_of(mono, 22050, want / 2.5, want * 2.5);
        double cents = 1200 * std::log2(got / want);
        // One shared tuning a little under concert pitch; a semitone is 100.
        EXPECT_NEAR(cents, -17.6, 8.0) << got << " Hz for " << want;
    }
}

TEST(Instruments, LoopsCloseSmoothly)
{
    for (const char *name : melodic) {
        ins_voice v;
        ASSERT_TRUE(ins_make(name, v));
        const mod_sample &s = v.sample;
        if (s.loop_length < 2)
            continue;
        SCOPED_TRACE(name);
        int end = s.loop_start + s.loop_length;
        ASSERT_EQ(end, (int)s.data.size());
        int step_inside = 0;
        for (int i = s.loop_start; i + 1 < end; i++)
            step_inside = std::max(step_inside, std::abs(s.data[i + 1] - s.data[i]));
        int seam = std::abs(s.data[s.loop_start] - s.data[end - 1]);
        EXPECT_LE(seam, step_inside + 1);
        // The level runs on unchanged into the loop and from its end back
        // to its start, so a held note neither pulses nor steps.
        auto level = [&](int from) {
            int top = 0;
            for (int i = from; i < from + 64; i++)
                top = std::max(top, std::abs((int)s.data[i]));
            return top;
        };
        int entry = level(s.loop_start), tol = 3 + entry / 20;
        EXPECT_NEAR(level(s.loop_start - 64), entry, tol);
        EXPECT_NEAR(level(end - 64), entry, tol);
    }
}

TEST(Instruments, SamplesFitTheFormatWithHeadroom)
{
    std::vector<const char *> all(std::begin(melodic), std::end(melodic));
    all.insert(all.end(), std::begin(drums), std::end(drums));
    for (const char *name : all) {
        SCOPED_TRACE(name);
        ins_voice v;
        ASSERT_TRUE(ins_make(name, v));
        const mod_sample &s = v.sample;
        ASSERT_GT(s.data.size(), 100u);
        EXPECT_LT(s.data.size(), 131072u);
        int peak = 0;
        for (signed char c : s.data)
            peak = std::max(peak, std::abs((int)c));
        EXPECT_GE(peak, 90);
        EXPECT_LE(peak, 115);
        if (s.loop_length < 2) {
            EXPECT_EQ(s.data[0], 0);
            EXPECT_EQ(s.data[1], 0);
            EXPECT_LE(std::abs((int)s.data.back()), 2) << "one-shot must die away";
        }
    }
    ins_voice v;
    EXPECT_FALSE(ins_make("kazoo", v));
}

}  // namespace
