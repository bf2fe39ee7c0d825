// The six tunes, as an independent player (libopenmpt) hears them.
#include "audio_check.h"
#include "audio_media.h"
#include <gtest/gtest.h>
#include <set>

namespace {

// Built on first use and then shared by every test in this file, so the scores are read and turned
// into module bytes once per run.
const std::vector<media_file> &tunes()
{
    static const std::vector<media_file> made = build_music(audio_scores_dir());
    return made;
}

TEST(Music, SixTunesByName)
{
    std::vector<std::string> names;
    for (const media_file &f : tunes())
        names.push_back(f.name);
    EXPECT_EQ(names,
        (std::vector<std::string>{
            "intro.mod", "tl_gra.mod", "tl_gra2.mod", "tl_gra3.mod", "tl_gra4.mod", "tl_gra5.mod"}));
}

TEST(Music, EachTunePlaysCleanlyForOneToThreeMinutes)
{
    for (const media_file &f : tunes()) {
        SCOPED_TRACE(f.name);
        // Renders 20 seconds. The size check below means interleaved stereo at 22050 Hz, which is
        // 2 × 20 × 22050 shorts.
        check_render r = check_module(f.bytes, 20);
        ASSERT_TRUE(r.loaded) << r.error;
        EXPECT_EQ(r.channels, 4);
        EXPECT_GE(r.duration, 60.0);
        EXPECT_LE(r.duration, 180.0);
        ASSERT_EQ(r.pcm.size(), 2u * 20 * 22050);
        EXPECT_GT(r.rms, 1500.0) << "too quiet";
        EXPECT_LT(r.peak, 32000) << "no headroom";
        EXPECT_EQ(r.clipped, 0);
        // Notes, not noise: most of the sound has a clear pitch.
        std::vector<short> mono;
        // Averages each left/right pair into one mono sample; the i + 1 bound skips a trailing
        // unpaired value.
        for (size_t i = 0; i + 1 < r.pcm.size(); i += 2)
            mono.push_back((short)((r.pcm[i] + r.pcm[i + 1]) / 2));
        EXPECT_GT(check_tonality(mono, 22050), 0.6);
    }
}

TEST(Music, NoJumpsBreaksOrNotesOffTheTable)
{
    // These are the 36 values that mod_period returns for notes 0 to 35.
    static const std::set<int> periods = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381,
        360, 339, 320, 302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
    for (const media_file &f : tunes()) {
        SCOPED_TRACE(f.name);
        check_mod m = check_parse_mod(f.bytes);
        ASSERT_TRUE(m.ok);
        EXPECT_EQ(m.tag, "M.K.");
        int notes = 0;
        std::set<int> used_samples;
        for (const check_mod_cell &c : m.cells) {
            // Forbids effects that move playback elsewhere: B jumps to a position, D breaks to the
            // next pattern, and E with high nibble 6 loops part of a pattern.
            EXPECT_NE(c.effect, 0xB) << "position jump";
            EXPECT_NE(c.effect, 0xD) << "pattern break";
            if (c.effect == 0xE) {
                EXPECT_NE(c.param >> 4, 6) << "pattern loop";
            }
            if (c.period) {
                notes++;
                EXPECT_TRUE(periods.count(c.period)) << c.period;
                // This check is fatal, so the sample - 1 index below is never negative.
                ASSERT_GE(c.sample, 1);
                EXPECT_GT(m.samples[c.sample - 1].length_words, 0);
                used_samples.insert(c.sample);
            }
        }
        EXPECT_GT(notes, 300);
        EXPECT_GE(used_samples.size(), 5u) << "melody, bass, harmony and drums";
        for (const check_mod_sample &s : m.samples) {
            EXPECT_LE(s.volume, 64);
            // A loop length of one word means no loop, as slot 2 in test_mod_write.cpp shows, so
            // only real loops are checked against the sample length.
            if (s.loop_length_words > 1) {
                EXPECT_LE(s.loop_start_words + s.loop_length_words, s.length_words) << s.name;
            }
        }
    }
}

// Each tune reads its own score: two tunes that differed only in title
// would have the same pattern data.
TEST(Music, TunesDiffer)
{
    std::set<std::vector<unsigned char>> bodies;
    // Skips the 1084-byte header, which holds the title, so only pattern and sample bytes are
    // compared.
    for (const media_file &f : tunes())
        bodies.insert(std::vector<unsigned char>(f.bytes.begin() + 1084, f.bytes.end()));
    EXPECT_EQ(bodies.size(), tunes().size());
}

TEST(Music, BuildsTheSameBytesTwice)
{
    // A second, separate build must match the shared one byte for byte and in the same order.
    std::vector<media_file> again = build_music(audio_scores_dir());
    ASSERT_EQ(again.size(), tunes().size());
    for (size_t i = 0; i < again.size(); i++)
        EXPECT_TRUE(again[i].bytes == tunes()[i].bytes) << again[i].name;
}

TEST(Music, MissingScoreIsReported)
{
    try {
        // intro.txt must be the first score looked for, and the error must carry its full path.
        build_music("/nonexistent-scores");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-scores/intro.txt"), std::string::npos) << e.what();
    }
}

}  // namespace
