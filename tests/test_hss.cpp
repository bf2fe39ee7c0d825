// The sound library over SDL_mixer: loading, playing, levels, loops and the
// stereo image, measured on the mixed output (SDL_AUDIODRIVER=dummy runs the
// mixer thread in real time).
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hss.h"
#include "tests/sound_bytes.h"

using sound_bytes::module;
using sound_bytes::wav;
using sound_bytes::wide;
typedef std::vector<unsigned char> bytes;

namespace {

// Headless unless the caller chose a driver.
void headless() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

hssSpeaker &spk()
{
    headless();
    static hssSpeaker s;
    static bool once = (s.open(22050, 16, true, 1, 16), true);
    (void)once;
    return s;
}

// Root-mean-square of each output side over the buffers mixed in a window.
struct meter {
    double left = 0, right = 0;
    long frames = 0;
};
meter metered;

void post_mix(void *, Uint8 *stream, int len)
{
    Sint16 *s = (Sint16 *)stream;
    for (int i = 0; i + 1 < len / 2; i += 2) {
        metered.left += (double)s[i] * s[i];
        metered.right += (double)s[i + 1] * s[i + 1];
        metered.frames++;
    }
}

meter measure(int ms)
{
    SDL_LockAudio();
    metered = meter();
    SDL_UnlockAudio();
    SDL_Delay(ms);
    SDL_LockAudio();
    meter m = metered;
    SDL_UnlockAudio();
    if (m.frames) {
        m.left = std::sqrt(m.left / m.frames);
        m.right = std::sqrt(m.right / m.frames);
    }
    return m;
}

// Bytes that end exactly where an unreadable page begins: one byte read past
// them faults.
struct guarded {
    unsigned char *base = nullptr;
    size_t span = 0;
    unsigned char *data = nullptr;
    explicit guarded(const bytes &b)
    {
        size_t page = (size_t)sysconf(_SC_PAGESIZE);
        size_t pages = (b.size() + page - 1) / page + 1;
        span = pages * page;
        base = (unsigned char *)mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        mprotect(base + span - page, page, PROT_NONE);
        data = base + span - page - b.size();
        std::copy(b.begin(), b.end(), data);
    }
    ~guarded() { munmap(base, span); }
};

std::string temp_dir()
{
    char name[] = "/tmp/test_hss_XXXXXX";
    return mkdtemp(name) ? std::string(name) + "/" : std::string("/tmp/");
}

void write_file(const std::string &path, const bytes &b)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

class Hss : public ::testing::Test {
protected:
    void SetUp() override
    {
        spk();
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no mixer: " << Mix_GetError();
        Mix_SetPostMix(post_mix, nullptr);
        spk().stopMusics();
        Mix_HaltChannel(-1);
        spk().volumeMusics(64);
        spk().volumeSounds(64);
    }
    void TearDown() override
    {
        spk().stopMusics();
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
    }
};

TEST_F(Hss, OpenSetsUpTheMixerAsDocumented)
{
    int rate, channels;
    Uint16 format;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), 16);
    EXPECT_EQ(Mix_GroupCount(HSS_JINGLE), 4);
    EXPECT_EQ(Mix_GroupCount(HSS_EFFECT), 12);
    EXPECT_EQ(spk().open(22050, 16, true, 1, 16), 0) << "a second open keeps the mixer";
}

// The caller frees the bytes right after load: the music must still play,
// so blank and free the caller's copy before playing.  A module is decoded
// at once, but a WAV given as music is streamed from its bytes while it plays.
TEST_F(Hss, MusicFromMemoryPlaysAfterTheCallerFreedItsBytes)
{
    for (const bytes &tune : {module(10, 0xF), wav(22050)}) {
        unsigned char *loose = (unsigned char *)malloc(tune.size());
        std::copy(tune.begin(), tune.end(), loose);
        hssMusic m;
        ASSERT_EQ(m.load(loose, true, (unsigned int)tune.size()), 0) << Mix_GetError();
        explicit_bzero(loose, tune.size());  // not dropped as a dead store
        free(loose);

        m.loop(true);
        ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);
        measure(100);
        meter level = measure(300);
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_GT(level.left, 1000);
        EXPECT_GT(level.right, 1000);
    }
}

TEST_F(Hss, LoadFromFilePathsInSixteenBitCharacters)
{
    std::string dir = temp_dir();
    // "tüne ✓ 😀": two-byte, three-byte and surrogate-pair characters.
    const char *utf8 = "t\xC3\xBCne \xE2\x9C\x93 \xF0\x9F\x98\x80";
    std::vector<unsigned short> name = {'t', 0xFC, 'n', 'e', ' ', 0x2713, ' ', 0xD83D, 0xDE00};
    write_file(dir + utf8 + ".mod", module());
    write_file(dir + utf8 + ".wav", wav());
    auto path = [&](const char *ext) {
        std::vector<unsigned short> p = wide(dir);
        p.pop_back();
        p.insert(p.end(), name.begin(), name.end());
        for (const char *e = ext; *e; e++)
            p.push_back((unsigned short)*e);
        p.push_back(0);
        return p;
    };

    hssMusic m;
    hssSound s;
    EXPECT_EQ(m.load(path(".mod").data()), 0);
    EXPECT_EQ(s.load(path(".wav").data()), 0);
    EXPECT_EQ(spk().playMusic(&m, 0x10000000), 0);
    EXPECT_GE(spk().playSound(&s, HSS_EFFECT), 0);

    // A missing file empties the object: it then plays nothing.
    EXPECT_EQ(m.load(wide(dir + "missing.mod").data()), -1);
    EXPECT_EQ(s.load(wide(dir + "missing.wav").data()), -1);
    EXPECT_EQ(spk().playMusic(&m, 0x10000000), -1);
    EXPECT_EQ(spk().playSound(&s, HSS_EFFECT), -1);
    EXPECT_EQ(m.load(wide(dir).data()), -1) << "a folder is no module";
}

// Bad entries from a pack: each lies at the very end of readable memory, so
// a read past its size faults; each must leave the object empty.
TEST_F(Hss, DamagedEntriesAreRejectedWithoutReadingPastThem)
{
    bytes tune = module(), sample = wav();
    bytes random(3000);
    srand(7);
    for (unsigned char &c : random)
        c = (unsigned char)rand();
    bytes huge_chunk = sample;
    huge_chunk[40] = huge_chunk[41] = huge_chunk[42] = 0xFF;  // data claims ~16 MB
    struct entry {
        const char *what;
        bytes b;
        bool music;
    } cases[] = {
        {"zeros as music", bytes(3000, 0), true},
        {"random as music", random, true},
        {"text as music", bytes(100, 'a'), true},
        {"module cut in its header", bytes(tune.begin(), tune.begin() + 1000), true},
        {"module cut in its pattern", bytes(tune.begin(), tune.begin() + 1500), true},
        {"module cut in its sample", bytes(tune.begin(), tune.end() - 20), true},
        {"one byte", bytes(1, 'M'), true},
        {"zeros as sample", bytes(3000, 0), false},
        {"random as sample", random, false},
        {"sample cut in its header", bytes(sample.begin(), sample.begin() + 30), false},
        {"sample cut in its data", bytes(sample.begin(), sample.end() - 10), false},
        {"sample claiming more data than it has", huge_chunk, false},
        {"one byte", bytes(1, 'R'), false},
    };
    for (const entry &e : cases) {
        SCOPED_TRACE(e.what);
        guarded g(e.b);
        if (e.music) {
            hssMusic m;
            ASSERT_EQ(m.load(module().data(), true, (unsigned int)tune.size()), 0);
            EXPECT_EQ(m.load(g.data, true, (unsigned int)e.b.size()), -1);
            EXPECT_EQ(spk().playMusic(&m, 0x10000000), -1);
        } else {
            hssSound s;
            ASSERT_EQ(s.load(sample.data(), true, (unsigned int)sample.size()), 0);
            EXPECT_EQ(s.load(g.data, true, (unsigned int)e.b.size()), -1);
            EXPECT_EQ(spk().playSound(&s, HSS_EFFECT), -1);
        }
    }
    // Whole files at the edge load, so the checks above stop at the size.
    guarded whole_tune(tune), whole_sample(sample);
    hssMusic m;
    hssSound s;
    EXPECT_EQ(m.load(whole_tune.data, true, (unsigned int)tune.size()), 0);
    EXPECT_EQ(s.load(whole_sample.data, true, (unsigned int)sample.size()), 0);
    // A size shorter than the bytes is honoured: the module counts as cut.
    EXPECT_EQ(m.load(tune.data(), true, (unsigned int)tune.size() - 20), -1);
    EXPECT_EQ(m.load(tune.data(), true, 0), -1);
    EXPECT_EQ(m.load(nullptr, true, 100), -1);
    EXPECT_EQ(s.load(nullptr, true, 100), -1);
}

// A 200 ms module looped several times keeps the level set before it looped,
// both in the mixer's setting and in what is actually mixed.
TEST_F(Hss, LoopingModuleKeepsItsLevel)
{
    hssMusic m;
    bytes tune = module(10, 0xF);
    ASSERT_EQ(m.load(tune.data(), true, (unsigned int)tune.size()), 0);
    m.loop(true);
    spk().volumeMusics(16);
    ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);
    measure(100);
    meter first = measure(200);
    SDL_Delay(600);  // three more times round
    meter later = measure(400);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_GT(first.left, 500);
    EXPECT_NEAR(later.left, first.left, first.left * 0.1);

    // Changed while playing, the level holds over the next restarts too.
    spk().volumeMusics(64);
    SDL_Delay(100);
    meter loud = measure(500);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    EXPECT_NEAR(loud.left / first.left, 4.0, 0.4);
    spk().volumeMusics(0);
    SDL_Delay(100);
    meter silent = measure(500);
    EXPECT_TRUE(Mix_PlayingMusic()) << "silent, yet still playing";
    EXPECT_EQ(silent.left, 0);
    EXPECT_EQ(silent.right, 0);

    // Without loop the module ends by itself; stopMusics ends a looping one.
    m.loop(false);
    spk().volumeMusics(64);
    ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);
    SDL_Delay(500);
    EXPECT_FALSE(Mix_PlayingMusic());
    m.loop(true);
    spk().playMusic(&m, 0x10000000);
    spk().stopMusics();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(measure(200).left, 0);
}

// Library levels 0..64 reach SDL_mixer as 0..128; more than 64 is 64.
TEST_F(Hss, VolumesMapOntoTheMixer)
{
    for (unsigned int v : {0u, 8u, 24u, 40u, 56u, 64u, 65u, 1000u}) {
        SCOPED_TRACE(v);
        int want = (v > 64 ? 64 : (int)v) * 2;
        spk().volumeMusics(v);
        spk().volumeSounds(v);
        EXPECT_EQ(Mix_VolumeMusic(-1), want);
        EXPECT_EQ(Mix_Volume(0, -1), want);
        EXPECT_EQ(Mix_Volume(15, -1), want);
    }
}

// The Amiga pans channels 0 and 3 left: the mix keeps that voice mostly on
// the left but well short of full separation.
TEST_F(Hss, ModuleStereoIsSoftened)
{
    hssMusic m;
    bytes tune = module(10, 0x1);
    ASSERT_EQ(m.load(tune.data(), true, (unsigned int)tune.size()), 0);
    m.loop(true);
    spk().playMusic(&m, 0x10000000);
    measure(100);
    meter image = measure(300);
    ASSERT_GT(image.left, 1000);
    EXPECT_GT(image.right, image.left * 0.2);
    EXPECT_LT(image.right, image.left * 0.6);
}

// A burst of clicks recycles the click voices and never takes a jingle's.
TEST_F(Hss, ClicksNeverCutAJingleOff)
{
    hssSound jingle, click;
    bytes long_tone = wav(22050), short_tone = wav(4410);
    ASSERT_EQ(jingle.load(long_tone.data(), true, (unsigned int)long_tone.size()), 0);
    ASSERT_EQ(click.load(short_tone.data(), true, (unsigned int)short_tone.size()), 0);
    int j = spk().playSound(&jingle, HSS_JINGLE);
    ASSERT_GE(j, 0);
    // 200 ms clicks every 5 ms: the pool fills and the oldest give way.
    for (int i = 0; i < 40; i++) {
        SDL_Delay(5);
        int c = spk().playSound(&click, HSS_EFFECT);
        EXPECT_GE(c, 0) << "a full pool gives way to the new click";
        EXPECT_NE(c, j);
    }
    EXPECT_TRUE(Mix_Playing(j));
    // Jingles also recycle among themselves: five in a row all start.
    for (int i = 0; i < 5; i++)
        EXPECT_GE(spk().playSound(&jingle, HSS_JINGLE), 0);
    // A sound's level changes at once, also while it plays.
    spk().volumeSounds(8);
    EXPECT_EQ(Mix_Volume(j, -1), 16);
    // Unknown kinds count as clicks.
    int other = spk().playSound(&click, 7);
    EXPECT_GE(other, 4);
}

// The mixer goes on without a device: every call is harmless.  Run in a
// fresh process, as the mixer is one per process.
void without_device()
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    static hssSpeaker quiet;
    static hssMusic m;
    static hssSound s;
    bytes tune = module(), sample = wav();
    int r = quiet.open(22050, 16, true, 1, 16);
    r += m.load(tune.data(), true, (unsigned int)tune.size());
    r += s.load(sample.data(), true, (unsigned int)sample.size());
    r += m.load(wide("/tmp/none.mod").data());
    m.loop(true);
    quiet.volumeMusics(64);
    quiet.volumeSounds(64);
    r += quiet.playMusic(&m, 0x10000000);
    r += quiet.playSound(&s, HSS_JINGLE);
    quiet.stopMusics();
    exit(r == -6 ? 0 : 10);
}

TEST(HssNoDevice, EveryCallIsHarmless)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(without_device(), ::testing::ExitedWithCode(0), "");
}

// The game shuts SDL down and then lets the globals go, tune still playing.
void quit_while_playing()
{
    headless();
    SDL_Init(0);
    static hssSpeaker last;
    static hssMusic m;
    static hssSound s;
    bytes tune = module(), sample = wav();
    last.open(22050, 16, true, 1, 16);
    m.load(tune.data(), true, (unsigned int)tune.size());
    s.load(sample.data(), true, (unsigned int)sample.size());
    m.loop(true);
    int r = last.playMusic(&m, 0x10000000);
    r += last.playSound(&s, HSS_JINGLE) >= 0 ? 0 : 1;
    SDL_Delay(100);
    SDL_Quit();
    exit(r == 0 ? 0 : 10);
}

TEST(HssShutdown, ObjectsOutliveSdlQuit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quit_while_playing(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
