// The six effects, read back from their WAV bytes.
#include "audio_check.h"
#include "audio_media.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Built once and shared by the tests in this file.
const std::vector<media_file> &sounds()
{
    static const std::vector<media_file> made = build_sounds();
    return made;
}

TEST(Sounds, ShortCleanPcmEach)
{
    // Expected names in output order, each with duration bounds in seconds.
    struct {
        const char *name;
        double min_s, max_s;
    } expect[] = {
        {"tl_1.wav", 0.02, 0.15},
        {"tl_2.wav", 0.05, 0.4},
        {"level.wav", 0.3, 4.0},
        {"level_n.wav", 0.3, 4.0},
        {"maybe.wav", 0.5, 4.0},
        {"tl_end.wav", 2.0, 4.0},
    };
    ASSERT_EQ(sounds().size(), 6u);
    for (size_t i = 0; i < 6; i++) {
        const media_file &f = sounds()[i];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.name, expect[i].name);
        check_wav w = check_parse_wav(f.bytes);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 22050);
        // The sound is mono, so sample count over rate is the length: 22050 samples make one
        // second.
        double seconds = (double)w.pcm.size() / w.rate;
        EXPECT_GE(seconds, expect[i].min_s);
        EXPECT_LE(seconds, expect[i].max_s);
        int peak = 0;
        double sum = 0;
        for (short v : w.pcm)
            peak = std::max(peak, std::abs((int)v)), sum += (double)v * v;
        // The peak must stay below full scale yet above 8000, and the RMS must exceed 500.
        EXPECT_LT(peak, 32767);
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_GT(std::sqrt(sum / w.pcm.size()), 500.0);
        // Ends in silence, so the mixer never stops on a click.
        EXPECT_LT(std::abs((int)w.pcm.back()), 64);
    }
}

TEST(Sounds, BuildsTheSameBytesTwice)
{
    std::vector<media_file> again = build_sounds();
    ASSERT_EQ(again.size(), sounds().size());
    for (size_t i = 0; i < again.size(); i++)
        EXPECT_TRUE(again[i].bytes == sounds()[i].bytes) << again[i].name;
}

TEST(WavWrite, HeaderAndSamples)
{
    // Six samples over two channels make three frames, so 12 data bytes follow the 44-byte header.
    std::vector<unsigned char> b = wav_write({0, 1000, -1000, 32767, -32768, 5}, 11025, 2);
    ASSERT_EQ(b.size(), 44u + 12);
    check_wav w = check_parse_wav(b);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 11025);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.pcm, (std::vector<short>{0, 1000, -1000, 32767, -32768, 5}));
    // Bytes 28 to 31 hold the byte rate, little-endian. 11025 × 2 channels × 2 bytes = 44100,
    // which fits in the lower three bytes.
    EXPECT_EQ(b[28] | b[29] << 8 | b[30] << 16, 11025 * 4);  // bytes per second
    EXPECT_EQ(b[32], 4);                                     // block align
    // Three samples cannot be split into two-channel frames.
    EXPECT_THROW(wav_write({1, 2, 3}, 22050, 2), std::invalid_argument);
}

}  // namespace
