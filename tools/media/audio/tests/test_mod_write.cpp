// The module writer against a parser that shares none of its code.
#include "audio_check.h"
#include "mod_write.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Builds the song every test here starts from. Slot 1 is 33 bytes of a square wave that repeats
// every 8 bytes, with a loop of 16 bytes from byte 8 and finetune -1. Slot 2 is 100 bytes of 10
// with no loop. Pattern 0 holds two notes, pattern 1 holds one note on row 63, and the order plays
// both patterns.
mod_song tiny_song()
{
    mod_song s;
    s.title = "tiny";
    mod_sample a;
    a.name = "square";
    for (int i = 0; i < 33; i++)  // odd length: padded to 17 words
        a.data.push_back((signed char)(i % 8 < 4 ? 60 : -60));
    a.volume = 40;
    a.finetune = -1;
    a.loop_start = 8;
    a.loop_length = 16;
    mod_sample b;
    b.name = "hit";
    b.data.assign(100, 10);
    s.samples = {a, b};
    s.patterns.resize(2);
    s.patterns[0].cells[0][0] = {0, 1, 0xF, 100};  // C-1
    s.patterns[0].cells[5][3] = {35, 2, 0xC, 32};  // B-3
    s.patterns[1].cells[63][1] = {12, 2, 0, 0};    // C-2
    s.order = {0, 1, 1, 0};
    return s;
}

TEST(ModWrite, TinySongReadsBack)
{
    std::vector<unsigned char> bytes = mod_write(tiny_song());
    check_mod m = check_parse_mod(bytes);
    ASSERT_TRUE(m.ok) << "sizes of header, patterns and samples do not add up";
    EXPECT_EQ(m.tag, "M.K.");
    EXPECT_EQ(m.title, "tiny");
    // The expected size is 1084 header bytes, plus 1024 per pattern (256 cells at 4 bytes each),
    // plus the 33 sample bytes padded to 34, plus 100.
    EXPECT_EQ(bytes.size(), 1084u + 2 * 1024 + 34 + 100);
    EXPECT_EQ(m.samples[0].name, "square");
    EXPECT_EQ(m.samples[0].length_words, 17);
    EXPECT_EQ(m.samples[0].finetune, 15);  // -1 in the low nibble
    EXPECT_EQ(m.samples[0].volume, 40);
    // Loop fields are halved into words: a start of 8 bytes is 4 words and a length of 16 bytes is
    // 8 words.
    EXPECT_EQ(m.samples[0].loop_start_words, 4);
    EXPECT_EQ(m.samples[0].loop_length_words, 8);
    EXPECT_EQ(m.samples[1].length_words, 50);
    EXPECT_EQ(m.samples[1].loop_length_words, 1);  // no loop
    // Slot 3 was never given a sample, so the writer leaves it with zero length and zero volume.
    EXPECT_EQ(m.samples[2].length_words, 0);
    EXPECT_EQ(m.samples[2].volume, 0);
    EXPECT_EQ(m.song_length, 4);
    EXPECT_EQ(m.pattern_count, 2);
    // Only four positions are set; the fifth entry shows that the rest of the order table reads as
    // 0.
    EXPECT_EQ(std::vector<int>(m.order.begin(), m.order.begin() + 5), (std::vector<int>{0, 1, 1, 0, 0}));

    // Cells are flattened as pattern × 256 + row × 4 + channel.
    const check_mod_cell &c0 = m.cells[0 * 256 + 0 * 4 + 0];
    EXPECT_EQ(c0.period, 856);
    EXPECT_EQ(c0.sample, 1);
    EXPECT_EQ(c0.effect, 0xF);
    EXPECT_EQ(c0.param, 100);
    const check_mod_cell &c1 = m.cells[0 * 256 + 5 * 4 + 3];
    EXPECT_EQ(c1.period, 113);
    EXPECT_EQ(c1.sample, 2);
    EXPECT_EQ(c1.effect, 0xC);
    EXPECT_EQ(c1.param, 32);
    EXPECT_EQ(m.cells[1 * 256 + 63 * 4 + 1].period, 428);
    // Row 1, channel 1 of pattern 1 was never set, so it reads back as period 0.
    EXPECT_EQ(m.cells[1 * 256 + 1 * 4 + 1].period, 0);

    // Sample bytes follow the patterns in slot order, the odd one padded.
    EXPECT_EQ((signed char)bytes[m.sample_data_at], 60);
    // Index 33 is the pad byte after the 33-byte sample, and index 34 starts the data of slot 2.
    EXPECT_EQ(bytes[m.sample_data_at + 33], 0);
    EXPECT_EQ(bytes[m.sample_data_at + 34], 10);
}

TEST(ModWrite, SampleNumbersAboveFifteenSplitAcrossNibbles)
{
    mod_song s = tiny_song();
    // Slots 3 to 31 become copies of sample 2, so cell sample numbers up to 31 are legal.
    s.samples.resize(31, s.samples[1]);
    s.patterns[0].cells[1][2] = {24, 31, 0, 0};
    s.patterns[0].cells[2][2] = {24, 16, 0, 0};
    check_mod m = check_parse_mod(mod_write(s));
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.cells[1 * 4 + 2].sample, 31);
    EXPECT_EQ(m.cells[2 * 4 + 2].sample, 16);
    EXPECT_EQ(m.cells[1 * 4 + 2].period, 214);
}

// Each case spoils a fresh copy of the song in one way, and the writer must refuse it with
// std::invalid_argument; the string names the case when it fails.
TEST(ModWrite, RefusesWhatTheFormatCannotHold)
{
    struct {
        const char *what;
        void (*spoil)(mod_song &);
    } cases[] = {
        {"32 samples", [](mod_song &s) { s.samples.resize(32); }},
        {"order names a missing pattern", [](mod_song &s) { s.order.push_back(2); }},
        {"a pattern no order uses", [](mod_song &s) { s.patterns.resize(3); }},
        {"empty order", [](mod_song &s) { s.order.clear(); }},
        {"129 positions", [](mod_song &s) { s.order.assign(129, 0); }},
        {"odd loop start", [](mod_song &s) { s.samples[0].loop_start = 3; }},
        {"loop past the end", [](mod_song &s) { s.samples[0].loop_length = 40; }},
        {"volume 65", [](mod_song &s) { s.samples[0].volume = 65; }},
        {"note 36", [](mod_song &s) { s.patterns[0].cells[0][0].note = 36; }},
        {"sample 32 in a cell", [](mod_song &s) { s.patterns[0].cells[0][0].sample = 32; }},
        {"sample over 128 KB", [](mod_song &s) { s.samples[1].data.assign(131074, 0); }},
    };
    // In the cases, 131074 bytes is 65537 words, two bytes past 128 KB. A loop length of 40 from
    // byte 8 reaches byte 48 of a 33-byte sample.
    for (const auto &c : cases) {
        mod_song s = tiny_song();
        c.spoil(s);
        EXPECT_THROW(mod_write(s), std::invalid_argument) << c.what;
    }
}

// Note 0 maps to 856 and note 35 to 113, the two ends of the 36 periods that test_music.cpp also
// checks; note 36 is one past the end.
TEST(ModWrite, PeriodTableEnds)
{
    EXPECT_EQ(mod_period(0), 856);
    EXPECT_EQ(mod_period(9), 508);
    EXPECT_EQ(mod_period(35), 113);
    EXPECT_THROW(mod_period(36), std::invalid_argument);
}

}  // namespace
