// The score language and its arrangement into patterns.
#include "score.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The numbers at the line ends are the t:N: locations that the fault messages below must cite, so
// adding or removing a line here shifts every expected location. A bar holds 16 steps: the eight
// melody words of bar 1 take two steps each, and a single word fills a whole bar.
const std::string small_score = "# a test tune\n"                                                 // 1
                                "title   Small Tune\n"                                            // 2
                                "tempo   100\n"                                                   // 3
                                "voice lead flute 40\n"                                           // 4
                                "voice bass bass 44\n"                                            // 5
                                "voice harmony pad 30\n"                                          // 6
                                "kit k=kick:40 h=hat:20\n"                                        // 7
                                "bass-figure b 1 . . . 5 . . . | 8 . . . ^ . . .\n"               // 8
                                "harmony-figure h 1 . . . . . . . . . . . . . . .\n"              // 9
                                "drum-figure d K . h . k . h . k . h . k . h .\n"                 // 10
                                "section A\n"                                                     // 11
                                "chords C | Am7 | F/A | G7 C\n"                                   // 12
                                "melody c5 - e5 - g5 - - - | a5 | c6 - ^ - | g5 - - - - - - -\n"  // 13
                                "bass b\n"                                                        // 14
                                "harmony h\n"                                                     // 15
                                "drums d\n"                                                       // 16
                                "section B like A\n"                                              // 17
                                "drums -\n"                                                       // 18
                                "voice lead celesta 36\n"                                         // 19
                                "song A A B\n";                                                   // 20

std::string replaced(const std::string &from, const std::string &to)
{
    // Only the first occurrence of from is replaced. EXPECT_NE only records a miss; replace then
    // throws std::out_of_range, because npos is past the end of the string.
    std::string s = small_score;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
}

TEST(Score, ParsesSectionsChordsAndMelody)
{
    score sc = score_parse(small_score, "small.txt");
    EXPECT_EQ(sc.title, "Small Tune");
    EXPECT_EQ(sc.tempo, 100);
    ASSERT_EQ(sc.sections.size(), 2u);
    const score_section &a = sc.sections[0];
    // Four bars of 16 steps each, so steps 16, 32 and 48 start bars 2, 3 and 4.
    EXPECT_EQ(a.bars(), 4);
    // Roots, bass notes and extensions count semitones from C: A is 9, F is 5, and the minor
    // seventh of Am7 is 10.
    EXPECT_EQ(a.chords[20].root, 9);  // Am7
    EXPECT_EQ(a.chords[20].ext, 10);
    EXPECT_EQ(a.chords[40].root, 5);  // F/A
    EXPECT_EQ(a.chords[40].bass, 9);
    // G7 and C split bar 4 into halves, so C starts at step 48 + 8.
    EXPECT_EQ(a.chords[56].root, 0);  // C in the second half of bar 4
    EXPECT_TRUE(a.chord_start[56]);
    EXPECT_FALSE(a.chord_start[57]);
    // c5 is 72 and a5 is 81. In bar 3, "c6 - ^ -" gives each word four steps: 84 at step 32, a
    // hold at 36 and the stop at 40.
    EXPECT_EQ(a.melody[0], 72);
    EXPECT_EQ(a.melody[2], SCORE_HOLD);
    EXPECT_EQ(a.melody[4], 76);
    EXPECT_EQ(a.melody[16], 81);
    EXPECT_EQ(a.melody[32], 84);
    EXPECT_EQ(a.melody[36], SCORE_HOLD);
    EXPECT_EQ(a.melody[40], SCORE_STOP);
    // A section "like" another keeps what it does not restate.
    EXPECT_EQ(sc.sections[1].melody, a.melody);
    EXPECT_EQ(sc.sections[1].drums, "-");
    EXPECT_EQ(sc.sections[1].bass, "b");
    // The song A A B plays three sections of 64 steps, each step lasting 6 × 2.5 / 100 = 0.15 s,
    // which gives 28.8 seconds.
    EXPECT_NEAR(score_seconds(sc), 3 * 64 * 6 * 2.5 / 100, 1e-9);
}

TEST(Score, ChordDegrees)
{
    struct {
        const char *chord;
        const char *degree;
        int semitones;
    } cases[] = {
        {"C", "3", 4},
        {"Am7", "3", 3},
        {"Am7", "7", 10},
        {"C", "7", 12},
        {"Cmaj7", "7", 11},
        {"Bdim", "5", 6},
        {"Gsus4", "3", 5},
        {"Dsus2", "3", 2},
        {"C6", "7", 9},
        {"E", "_5", -5},
        {"Cmaj7", "14", 23},
        {"Caug", "12", 20},
        {"Fm", "10", 15},
        {"G", "9", 14},
    };
    // Each case swaps its chord in as the first chord of section A, so chords[0] is that chord.
    // Degrees above 7 are the degree minus 7 an octave up: 9 on G is 2 + 12, and 12 on Caug is 8 +
    // 12. A leading underscore counts down, so the fifth below E is -5. The 7 of a plain triad is
    // the octave, while 6 and maj7 chords give 9 and 11, and sus chords replace the third.
    for (const auto &c : cases) {
        std::string text = replaced("chords C | Am7", std::string("chords ") + c.chord + " | Am7");
        score_chord chord = score_parse(text, "t").sections[0].chords[0];
        EXPECT_EQ(score_degree(chord, c.degree), c.semitones) << c.chord << " " << c.degree;
    }
}

TEST(Score, FaultsNameFileAndLine)
{
    struct {
        const char *from;
        const char *to;
        const char *where;
        const char *what;
    } cases[] = {
        {"chords C | Am7", "chords C | Xm7", "t:12:", "unknown chord 'Xm7'"},
        {"| a5 |", "| a5 b5 c5 |", "t:13:", "1, 2, 4, 8 or 16 words"},
        {"| a5 |", "| h5 |", "t:13:", "is not a note"},
        {"chords C | Am7 | F/A | G7 C", "chords C | Am7 | F/A", "t:17:", "multiple of 4 bars"},
        {"| g5 - - - - - - -", "", "t:17:", "melody has 3 bars"},
        {"bass b\n", "bass walk\n", "t:17:", "no figure named 'walk'"},
        {"h . k . h .\n", "h . k . x .\n", "t:10:", "'x' is not in the kit"},
        {"bass-figure b 1", "bass-figure b 11", "t:8:", "not a chord degree"},
        {"b 1 . . . 5 . . . | 8 . . . ^ . . .", "b 1 . . . 5 . . .", "t:8:", "multiple of 16 steps"},
        {"song A A B", "song A C", "t:20:", "'C' that does not exist"},
        {"tempo   100", "tempo   20", "t:3:", "from 32 to 255"},
        {"section B like A", "section B like Q", "t:17:", "no section named Q"},
        {"voice lead flute 40", "voice lead flute 80", "t:4:", "from 0 to 64"},
        {"kit k=kick:40", "kit kick:40", "t:7:", "k=kick:40"},
        {"drums -\n", "tempi 3\n", "t:18:", "does not belong inside a section"},
    };
    // Each case makes one edit, and the message must name file "t" and the line. Faults in the
    // totals of section A (its bar count, its melody length, an unknown bass figure) are reported
    // at the "section B like A" line, t:17, which closes section A.
    for (const auto &c : cases) {
        try {
            score_parse(replaced(c.from, c.to), "t");
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const std::runtime_error &e) {
            std::string msg = e.what();
            // Position 0 means the message begins with file:line:.
            EXPECT_EQ(msg.find(c.where), 0u) << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
}

TEST(Arrange, VoicesFollowTheChordsInTheirRegisters)
{
    // The song A A B needs only two patterns, because both A entries reuse pattern 0.
    mod_song song = score_arrange(score_parse(small_score, "small.txt"));
    ASSERT_EQ(song.patterns.size(), 2u);  // A, and B without drums
    EXPECT_EQ(song.order, (std::vector<int>{0, 0, 1}));
    const auto &p = song.patterns[0].cells;
    // Melody: c5 on the flute, whose C-1 is C4, is note C-2.
    EXPECT_EQ(p[0][0].note, 12);
    // 81 − 60 = 21, since the flute maps c4 (60) to note 0.
    EXPECT_EQ(p[16][0].note, 21);  // a5
    // '^' fades out over two rows instead of cutting.
    EXPECT_EQ(p[40][0].effect, 0xA);
    EXPECT_EQ(p[41][0].effect, 0xA);
    EXPECT_EQ(p[42][0].effect, 0);
    // Bass (C-1 is C1): C2 root, G2 fifth, C3 octave, then the release.
    EXPECT_EQ(p[0][1].note, 12);
    EXPECT_EQ(p[4][1].note, 19);
    EXPECT_EQ(p[8][1].note, 24);
    EXPECT_EQ(p[12][1].effect, 0xA);
    // F/A puts A1 under the chord; its fifth is still C, from F.
    EXPECT_EQ(p[32][1].note, 9);
    EXPECT_EQ(p[36][1].note, 12);
    // Harmony (C-1 is C3) roots move by the nearest way: C4 A3 F3 G3 C4,
    // the last struck by the chord change although its figure step rests.
    EXPECT_EQ(p[0][2].note, 12);
    EXPECT_EQ(p[16][2].note, 9);
    EXPECT_EQ(p[32][2].note, 5);
    EXPECT_EQ(p[48][2].note, 7);
    EXPECT_EQ(p[56][2].note, 12);
    // Note -1 marks an empty cell.
    EXPECT_EQ(p[57][2].note, -1);
    // Drums: accented kick, plain hat, each at the rate it was made for.
    EXPECT_EQ(p[0][3].note, 24);
    EXPECT_EQ(p[0][3].effect, 0xC);
    EXPECT_EQ(p[0][3].param, 50);
    EXPECT_EQ(p[2][3].note, 24);
    EXPECT_EQ(p[2][3].effect, 0);
    // Kick and hat are separate samples, and the hat's kit volume of 20 becomes its sample volume.
    EXPECT_NE(p[2][3].sample, p[0][3].sample);
    EXPECT_EQ(song.samples[p[2][3].sample - 1].volume, 20);
    // Tempo goes into the first free effect slot of row 0.
    EXPECT_EQ(p[0][2].effect, 0xF);
    EXPECT_EQ(p[0][2].param, 100);
    // "drums -" leaves the drum channel of B empty.
    EXPECT_EQ(song.patterns[1].cells[0][3].note, -1);
    // B plays its melody on its own lead instrument.
    int b_lead = song.patterns[1].cells[0][0].sample;
    EXPECT_EQ(song.samples[b_lead - 1].name, "celesta");
    EXPECT_EQ(song.samples[b_lead - 1].volume, 36);
    EXPECT_EQ(song.samples[p[0][0].sample - 1].name, "flute");
}

TEST(Arrange, NotesOutsideAnInstrumentAreRefused)
{
    struct {
        const char *from;
        const char *to;
        const char *what;
    } cases[] = {
        {"| a5 |", "| a3 |", "section A, bar 2: note 57 is outside the range of flute"},
        {"voice harmony pad 30", "voice harmony oboe 30", "no instrument named 'oboe'"},
    };
    for (const auto &c : cases) {
        // score_parse runs outside the try block, so both edits must pass parsing and only
        // score_arrange may refuse them. a3 is note 57, below the flute's range.
        score sc = score_parse(replaced(c.from, c.to), "t");
        try {
            score_arrange(sc);
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

}  // namespace
