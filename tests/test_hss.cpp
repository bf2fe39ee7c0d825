// The sound library: loading, playing, levels, loops, voices and the stereo
// image, measured on the mixed output.  Most tests render the output
// themselves through hssSpeaker::mix while holding SDL's audio lock, so the
// device's own thread (SDL_AUDIODRIVER=dummy) takes no samples between.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hss.h"
#include "platform/sound_formats.h"
#include "tests/sound_bytes.h"

using sound_bytes::module;
using sound_bytes::wav;
using sound_bytes::wav_file;
using sound_bytes::wav_format;
using sound_bytes::wide;
typedef std::vector<unsigned char> bytes;

namespace {

const int rate = 22050;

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

// The next ms of output as left/right pairs.
std::vector<short> render(int ms)
{
    std::vector<short> out((size_t)rate * ms / 1000 * 2);
    spk().mix((unsigned char *)out.data(), (int)(out.size() * 2));
    return out;
}

// Root-mean-square of each side.
struct meter {
    double left = 0, right = 0;
};
meter measure(int ms)
{
    std::vector<short> s = render(ms);
    meter m;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        m.left += (double)s[i] * s[i];
        m.right += (double)s[i + 1] * s[i + 1];
    }
    m.left = std::sqrt(m.left / (s.size() / 2));
    m.right = std::sqrt(m.right / (s.size() / 2));
    return m;
}

bytes from_hex(const char *hex)
{
    bytes b;
    for (; hex[0] && hex[1]; hex += 2)
        b.push_back((unsigned char)std::stoi(std::string(hex, 2), nullptr, 16));
    return b;
}

bytes pcm16(std::initializer_list<int> samples)
{
    bytes b;
    for (int v : samples) {
        b.push_back((unsigned char)v);
        b.push_back((unsigned char)((unsigned)v >> 8));
    }
    return b;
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
    ASSERT_TRUE(f) << path;
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

class Hss : public ::testing::Test {
protected:
    void SetUp() override
    {
        spk();
        SDL_LockAudio();  // the device's thread waits: only mix() takes output
        ASSERT_TRUE(spk().ready()) << "no sound device: " << SDL_GetError();
        spk().stopMusics();
        spk().stopSounds();
        spk().volumeMusics(64);
        spk().volumeSounds(64);
    }
    void TearDown() override
    {
        spk().stopMusics();
        spk().stopSounds();
        SDL_UnlockAudio();
    }
};

// 22050 frames a second, 16-bit stereo: a 22050 Hz sample comes out frame
// for frame on both sides and stops after its last frame.
TEST_F(Hss, OpenSetsUpTheOutputAsDocumented)
{
    EXPECT_EQ(spk().voices(), 16);
    EXPECT_EQ(spk().open(44100, 8, false, 1, 4), 0) << "a second open keeps the device";
    EXPECT_EQ(spk().voices(), 16);

    hssSound s;
    bytes tone = wav(2205);
    ASSERT_EQ(s.load(tone.data(), true, (unsigned int)tone.size()), 0);
    int v = spk().playSound(&s, HSS_EFFECT);
    ASSERT_GE(v, 0);
    std::vector<short> out = render(100);
    ASSERT_EQ(out.size(), 2u * 2205);
    int wrong = 0;
    for (int i = 0; i < 2205; i++) {
        short want = (short)(8000 * std::sin(i * 0.2));
        wrong += out[2 * i] != want || out[2 * i + 1] != want;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(spk().playing(v));
    std::vector<short> after = render(10);
    EXPECT_FALSE(spk().playing(v));
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](short x) { return x == 0; }));
}

// The caller frees the bytes right after load: the music must still play,
// so blank and free the caller's copy before playing.
TEST_F(Hss, MusicFromMemoryPlaysAfterTheCallerFreedItsBytes)
{
    bytes tune = module(10, 0xF);
    unsigned char *loose = (unsigned char *)malloc(tune.size());
    std::copy(tune.begin(), tune.end(), loose);
    hssMusic m;
    ASSERT_EQ(m.load(loose, true, (unsigned int)tune.size()), 0);
    explicit_bzero(loose, tune.size());  // not dropped as a dead store
    free(loose);

    m.loop(true);
    ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);
    render(100);
    meter level = measure(300);
    EXPECT_TRUE(spk().playingMusic());
    EXPECT_GT(level.left, 1000);
    EXPECT_GT(level.right, 1000);
}

// The tune reaches the output as libopenmpt renders it, at -3 dB (the level
// the former mixer gave our tunes) times the music level, sample for
// sample, left and right in place, through its loops.
TEST_F(Hss, ModuleIsMixedAsLibopenmptRendersIt)
{
    bytes tune = module(10, 0x3);  // one voice left, one right
    hssMusic m;
    ASSERT_EQ(m.load(tune.data(), true, (unsigned int)tune.size()), 0);
    m.loop(true);
    ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);

    openmpt_module *ref = openmpt_module_create_from_memory2(
        tune.data(), tune.size(), openmpt_log_func_silent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(ref);
    openmpt_module_set_repeat_count(ref, -1);
    openmpt_module_set_render_param(ref, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, -300);
    for (unsigned int level : {64u, 32u, 8u}) {
        SCOPED_TRACE(level);
        spk().volumeMusics(level);
        unsigned long counted = spk().musicFrames();
        std::vector<short> out = render(500);  // 2.5 passes of the tune
        EXPECT_EQ(spk().musicFrames() - counted, out.size() / 2) << "every tune frame is counted";
        std::vector<float> want(out.size());
        ASSERT_EQ(openmpt_module_read_interleaved_float_stereo(ref, rate, out.size() / 2, want.data()), out.size() / 2);
        double worst = 0, loud = 0;
        for (size_t i = 0; i < out.size(); i++) {
            double w = want[i] * 32768.0 * level / 64;
            worst = std::max(worst, std::fabs(out[i] - w));
            loud = std::max(loud, std::fabs(w));
        }
        EXPECT_LE(worst, 1.0);
        EXPECT_GT(loud, 100.0 * level);
    }
    openmpt_module_destroy(ref);
}

// Paths as bytes are opened as given; 16-bit paths are UTF-16, with a lone
// U+DC80..U+DCFF standing for a byte that is not UTF-8.
TEST_F(Hss, LoadFromFilePaths)
{
    std::string dir = temp_dir();
    struct name {
        const char *what, *bytes;
        std::vector<unsigned short> wide;
    } names[] = {
        {"two-, three- and four-byte characters", "t\xC3\xBCne \xE2\x9C\x93 \xF0\x9F\x98\x80",
            {'t', 0xFC, 'n', 'e', ' ', 0x2713, ' ', 0xD83D, 0xDE00}},
        {"a Latin-1 name, not UTF-8", "m\xE9lodie", {'m', 0xDCE9, 'l', 'o', 'd', 'i', 'e'}},
        {"bytes that are no characters", "\xFF\xFE\x80", {0xDCFF, 0xDCFE, 0xDC80}},
    };
    for (const name &n : names) {
        SCOPED_TRACE(n.what);
        std::string folder = dir + n.bytes + "/";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        write_file(folder + "tune.mod", module());
        write_file(folder + "click.wav", wav());
        auto path = [&](const char *file) {
            std::vector<unsigned short> p = wide(dir);
            p.pop_back();
            p.insert(p.end(), n.wide.begin(), n.wide.end());
            for (const char *e = file; *e; e++)
                p.push_back((unsigned short)*e);
            p.push_back(0);
            return p;
        };
        hssMusic m;
        hssSound s;
        EXPECT_EQ(m.load((folder + "tune.mod").c_str()), 0);
        EXPECT_EQ(s.load((folder + "click.wav").c_str()), 0);
        EXPECT_EQ(m.load(path("/tune.mod").data()), 0);
        EXPECT_EQ(s.load(path("/click.wav").data()), 0);
        EXPECT_EQ(spk().playMusic(&m, 0x10000000), 0);
        EXPECT_GE(spk().playSound(&s, HSS_EFFECT), 0);
    }

    // A missing file empties the object: it then plays nothing.
    hssMusic m;
    hssSound s;
    EXPECT_EQ(m.load(wide(dir + "missing.mod").data()), -1);
    // Only a regular file is read: a FIFO would block the loader for ever.
    ASSERT_EQ(mkfifo((dir + "fifo.mod").c_str(), 0600), 0);
    EXPECT_EQ(m.load((dir + "fifo.mod").c_str()), -1);
    EXPECT_EQ(s.load((dir + "fifo.mod").c_str()), -1);
    EXPECT_EQ(s.load((dir + "missing.wav").c_str()), -1);
    EXPECT_EQ(spk().playMusic(&m, 0x10000000), -1);
    EXPECT_EQ(spk().playSound(&s, HSS_EFFECT), -1);
    EXPECT_EQ(m.load(wide(dir).data()), -1) << "a folder is no module";
    EXPECT_EQ(m.load((const char *)nullptr), -1);
    EXPECT_EQ(s.load((unsigned short const *)nullptr), -1);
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
    bytes no_data = wav(2000);
    memcpy(&no_data[36], "junk", 4);
    bytes eight_channels = tune;
    memcpy(&eight_channels[1080], "8CHN", 4);
    bytes far_pattern = tune;
    far_pattern[953] = 200;  // the order list names pattern 200
    bytes big_samples = tune;
    for (int i = 0; i < 31; i++)
        big_samples[20 + 30 * i + 22] = big_samples[20 + 30 * i + 23] = 0xFF;  // 31 x 128 KB
    // A Scream Tracker 3 module that also carries the tag and fits the
    // sizes: the loader would take it in its own format.
    bytes s3m(140000, 0);  // its header read as sample lengths asks for 130 KB
    memcpy(&s3m[0], "s3m", 3);
    s3m[28] = 0x1A;  // end of name
    s3m[29] = 16;    // module
    s3m[32] = 2;     // two orders, both the end mark
    s3m[40] = 0x20;  // made by Scream Tracker 3.20
    s3m[41] = 0x13;
    s3m[42] = 2;  // unsigned samples
    memcpy(&s3m[44], "SCRM", 4);
    s3m[48] = 64;  // global volume, speed, tempo, master volume
    s3m[49] = 6;
    s3m[50] = 125;
    s3m[51] = 0xB0;
    for (int i = 1; i < 32; i++)
        s3m[64 + i] = 0xFF;  // one channel in use
    s3m[96] = s3m[97] = 0xFF;
    memcpy(&s3m[1080], "M.K.", 4);
    ASSERT_TRUE(mod_check(s3m.data(), s3m.size()));
    struct entry {
        const char *what;
        bytes b;
        bool music;
    } cases[] = {
        {"zeros as music", bytes(3000, 0), true},
        {"random as music", random, true},
        {"text as music", bytes(100, 'a'), true},
        {"RIFF/WAVE as music", wav(22050), true},
        {"RIFF/WAVE without data as music (freed twice)", no_data, true},
        {"S3M tagged M.K.", s3m, true},
        {"module of 8 channels", eight_channels, true},
        {"module naming a pattern past its end", far_pattern, true},
        {"module whose samples claim 4 MB", big_samples, true},
        {"module cut in its header", bytes(tune.begin(), tune.begin() + 1000), true},
        {"module cut in its pattern", bytes(tune.begin(), tune.begin() + 1500), true},
        {"module cut in its sample", bytes(tune.begin(), tune.end() - 20), true},
        {"one byte", bytes(1, 'M'), true},
        {"zeros as sample", bytes(3000, 0), false},
        {"random as sample", random, false},
        {"module as sample", tune, false},
        {"sample cut in its header", bytes(sample.begin(), sample.begin() + 30), false},
        {"sample cut in its data", bytes(sample.begin(), sample.end() - 10), false},
        {"sample claiming more data than it has", huge_chunk, false},
        {"sample at 1 Hz (crashed SDL's converter)",
            from_hex("524946463400000057415645666d7420100000000100010001000000020000000200100064617461100000000000"
                     "00000000000000000000000000"),
            false},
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

// Only the tag the game ships is taken. The library would read the other
// four-channel tags as well, so our check is all that refuses them; the
// tags of other channel counts and trackers are refused too.
TEST_F(Hss, TuneSlotTakesOnlyTheMKTag)
{
    const bytes tune = module();
    struct entry {
        const char *tag;
        bool taken;
        bool four_channels_to_the_library;
    } cases[] = {
        {"M.K.", true, true},
        {"4CHN", false, true},
        {"FLT4", false, true},
        {"M!K!", false, true},
        {"M&K!", false, true},
        {"N.T.", false, true},
        {"6CHN", false, false},
        {"8CHN", false, false},
        {"FLT8", false, false},
        {"CD81", false, false},
        {"OKTA", false, false},
        {"2CHN", false, false},
        {"m.k.", false, false},
        {"M.K ", false, false},
    };
    for (const entry &e : cases) {
        SCOPED_TRACE(e.tag);
        bytes tagged = tune;
        memcpy(&tagged[1080], e.tag, 4);
        if (e.four_channels_to_the_library) {
            openmpt_module *ref = openmpt_module_create_from_memory2(tagged.data(), tagged.size(),
                openmpt_log_func_silent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            ASSERT_TRUE(ref) << "the library reads this tag";
            EXPECT_EQ(openmpt_module_get_num_channels(ref), 4);
            openmpt_module_destroy(ref);
        }
        hssMusic m;
        EXPECT_EQ(m.load(tagged.data(), true, (unsigned int)tagged.size()), e.taken ? 0 : -1);
        EXPECT_EQ(spk().playMusic(&m, 0x10000000), e.taken ? 0 : -1);
        spk().stopMusics();
    }
}

// Format fields outside what we ship leave the slot silent; the edges of
// what we take still load.
TEST_F(Hss, WavFormatFieldsAreChecked)
{
    bytes two_frames = pcm16({1000, -1000});
    struct field_case {
        const char *what;
        wav_format f;
        bool loads;
    } cases[] = {
        {"rate 0", {1, 1, 0, 16}, false},
        {"rate 43", {1, 1, 43, 16}, false},
        {"rate 3999", {1, 1, 3999, 16}, false},
        {"rate 4000", {1, 1, 4000, 16}, true},
        {"rate 192000", {1, 1, 192000, 16}, true},
        {"rate 192001", {1, 1, 192001, 16}, false},
        {"rate 11289600", {1, 1, 11289600, 16}, false},
        {"no channels", {1, 0, 22050, 16}, false},
        {"three channels", {1, 3, 22050, 16}, false},
        {"0 bits", {1, 1, 22050, 0, 2}, false},
        {"12 bits", {1, 1, 22050, 12, 2}, false},
        {"24 bits", {1, 1, 22050, 24}, false},
        {"float samples", {3, 1, 22050, 32}, false},
        {"extensible header", {0xFFFE, 1, 22050, 16}, false},
        {"ADPCM", {2, 1, 22050, 16}, false},
        {"block align too large", {1, 1, 22050, 16, 4}, false},
        {"block align 0", {1, 1, 22050, 16, 0}, false},
        {"byte rate off by one", {1, 1, 22050, 16, -1, 44101}, false},
        {"8-bit stereo", {1, 2, 11025, 8}, true},
    };
    for (const field_case &c : cases) {
        SCOPED_TRACE(c.what);
        bytes file = wav_file(c.f, two_frames);
        hssSound s;
        EXPECT_EQ(s.load(file.data(), true, (unsigned int)file.size()), c.loads ? 0 : -1);
        EXPECT_EQ(spk().playSound(&s, HSS_JINGLE) >= 0, c.loads);
    }

    // Chunks: the layout may vary; a chunk may not reach past the bytes.
    bytes good = wav_file(wav_format(), two_frames);                  // fmt at 12, data at 36
    bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size, padded
    auto with = [&](size_t at, size_t cut, const bytes &in) {
        bytes b(good.begin(), good.begin() + at);
        b.insert(b.end(), in.begin(), in.end());
        b.insert(b.end(), good.begin() + at + cut, good.end());
        return b;
    };
    bytes data_first(good.begin(), good.begin() + 12);
    data_first.insert(data_first.end(), good.begin() + 36, good.end());
    data_first.insert(data_first.end(), good.begin() + 12, good.begin() + 36);
    struct chunk_case {
        const char *what;
        bytes b;
        bool loads;
    } chunks[] = {
        {"a padded chunk before fmt", with(12, 0, list), true},
        {"a padded chunk before data", with(36, 0, list), true},
        {"data before fmt", data_first, true},
        {"fmt shorter than its fields", with(16, 1, {14}), false},
        {"no fmt chunk", with(12, 4, {'j', 'u', 'n', 'k'}), false},
        {"no data chunk", with(36, 4, {'j', 'u', 'n', 'k'}), false},
        {"data shorter than one frame", with(40, 8, {1, 0, 0, 0, 7}), false},
        {"not WAVE", with(8, 4, {'A', 'V', 'I', ' '}), false},
        {"a chunk claiming 4 GB", with(16, 4, {0xFF, 0xFF, 0xFF, 0xFF}), false},
    };
    for (const chunk_case &c : chunks) {
        SCOPED_TRACE(c.what);
        guarded g(c.b);
        hssSound s;
        EXPECT_EQ(s.load(g.data, true, (unsigned int)c.b.size()), c.loads ? 0 : -1);
    }
}

// Samples reach the output at their own pitch and values: 8-bit centred on
// 128, stereo sides kept, other rates resampled to the output's.
TEST_F(Hss, SamplesAreConvertedToTheOutput)
{
    struct convert_case {
        const char *what;
        wav_format f;
        bytes data;
        std::vector<short> left, right;  // the first output frames
        int frames;                      // output frames it sounds for
    } cases[] = {
        {"8-bit mono", {1, 1, 22050, 8}, {0x80, 0xFF, 0x00}, {0, 32512, -32768}, {0, 32512, -32768}, 3},
        {"16-bit stereo", {1, 2, 22050, 16}, pcm16({1000, -1000, 2000, -2000}), {1000, 2000}, {-1000, -2000}, 2},
        {"44100 Hz: every other frame", {1, 1, 44100, 16}, pcm16({0, 10, 20, 30, 40, 50}), {0, 20, 40}, {0, 20, 40}, 3},
        {"11025 Hz: frames between", {1, 1, 11025, 16}, pcm16({0, 100, 200}), {0, 50, 100, 150, 200},
            {0, 50, 100, 150, 200}, 6},
    };
    for (const convert_case &c : cases) {
        SCOPED_TRACE(c.what);
        bytes file = wav_file(c.f, c.data);
        hssSound s;
        ASSERT_EQ(s.load(file.data(), true, (unsigned int)file.size()), 0);
        int v = spk().playSound(&s, HSS_EFFECT);
        std::vector<short> out(2 * c.frames);
        spk().mix((unsigned char *)out.data(), (int)out.size() * 2);
        for (size_t i = 0; i < c.left.size(); i++) {
            EXPECT_EQ(out[2 * i], c.left[i]) << i;
            EXPECT_EQ(out[2 * i + 1], c.right[i]) << i;
        }
        EXPECT_TRUE(spk().playing(v));
        short next[2];
        spk().mix((unsigned char *)next, 4);
        EXPECT_FALSE(spk().playing(v)) << "sounds for " << c.frames << " frames";
    }
}

// A 200 ms module looped several times keeps the level set before it looped.
TEST_F(Hss, LoopingModuleKeepsItsLevel)
{
    hssMusic m;
    bytes tune = module(10, 0xF);
    ASSERT_EQ(m.load(tune.data(), true, (unsigned int)tune.size()), 0);
    m.loop(true);
    spk().volumeMusics(16);
    ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);
    meter first = measure(200);
    render(600);  // three more times round
    meter later = measure(400);
    EXPECT_TRUE(spk().playingMusic());
    EXPECT_EQ(spk().musicVolume(), 16u);
    EXPECT_GT(first.left, 500);
    EXPECT_NEAR(later.left, first.left, first.left * 0.1);

    // Changed while playing, the level holds over the next restarts too.
    spk().volumeMusics(64);
    meter loud = measure(1000);
    EXPECT_NEAR(loud.left / first.left, 4.0, 0.4);
    spk().volumeMusics(0);
    meter silent = measure(500);
    EXPECT_TRUE(spk().playingMusic()) << "silent, yet still playing";
    EXPECT_EQ(silent.left, 0);
    EXPECT_EQ(silent.right, 0);

    // Without loop the module ends by itself, also after it has ended once;
    // stopMusics ends a looping one.
    m.loop(false);
    spk().volumeMusics(64);
    for (int pass = 0; pass < 2; pass++) {
        ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);
        EXPECT_GT(measure(150).left, 1000) << "starts again from the top";
        render(300);
        EXPECT_FALSE(spk().playingMusic());
        EXPECT_EQ(measure(100).left, 0);
    }
    m.loop(true);
    spk().playMusic(&m, 0x10000000);
    spk().stopMusics();
    EXPECT_FALSE(spk().playingMusic());
    unsigned long counted = spk().musicFrames();
    EXPECT_EQ(measure(200).left, 0);
    EXPECT_EQ(spk().musicFrames(), counted) << "silence after the tune is no tune frame";
}

// Levels 0..64 scale the output linearly at once, also while sounding;
// more than 64 is 64.
TEST_F(Hss, VolumesScaleTheOutput)
{
    bytes file = wav_file(wav_format(), pcm16({16000, 16000, 16000, 16000, 16000, 16000, 16000, 16000, 16000}));
    hssSound s;
    ASSERT_EQ(s.load(file.data(), true, (unsigned int)file.size()), 0);
    ASSERT_GE(spk().playSound(&s, HSS_EFFECT), 0);
    for (unsigned int v : {0u, 8u, 24u, 40u, 56u, 64u, 65u, 1000u}) {
        SCOPED_TRACE(v);
        unsigned int want = v > 64 ? 64 : v;
        spk().volumeMusics(v);
        spk().volumeSounds(v);
        EXPECT_EQ(spk().musicVolume(), want);
        EXPECT_EQ(spk().soundVolume(), want);
        short out[2];
        spk().mix((unsigned char *)out, 4);
        EXPECT_EQ(out[0], (int)(16000 * want / 64));
        EXPECT_EQ(out[1], (int)(16000 * want / 64));
    }
}

// The Amiga pans channels 0 and 3 left: the mix keeps that voice mostly on
// the left but well short of full separation, as the former mixer did.
TEST_F(Hss, ModuleStereoIsSoftened)
{
    hssMusic m;
    bytes tune = module(10, 0x1);
    ASSERT_EQ(m.load(tune.data(), true, (unsigned int)tune.size()), 0);
    m.loop(true);
    spk().playMusic(&m, 0x10000000);
    meter image = measure(400);
    ASSERT_GT(image.left, 1000);
    EXPECT_GT(image.right, image.left * 0.2);
    EXPECT_LT(image.right, image.left * 0.6);
}

// Jingles own voices 0-3; clicks share 4-15, the oldest click giving way,
// so a burst of clicks never takes a jingle's voice.
TEST_F(Hss, ClicksNeverCutAJingleOff)
{
    hssSound jingle, click;
    bytes long_tone = wav(22050), short_tone = wav(4410);
    ASSERT_EQ(jingle.load(long_tone.data(), true, (unsigned int)long_tone.size()), 0);
    ASSERT_EQ(click.load(short_tone.data(), true, (unsigned int)short_tone.size()), 0);
    int j = spk().playSound(&jingle, HSS_JINGLE);
    ASSERT_GE(j, 0);
    ASSERT_LT(j, 4);
    // 200 ms clicks every 5 ms: the pool fills and the oldest give way.
    std::vector<int> used;
    for (int i = 0; i < 40; i++) {
        render(5);
        int c = spk().playSound(&click, HSS_EFFECT);
        EXPECT_GE(c, 4) << "a full pool gives way to the new click";
        EXPECT_LT(c, 16);
        used.push_back(c);
    }
    EXPECT_TRUE(spk().playing(j));
    for (int i = 12; i < 40; i++)
        EXPECT_EQ(used[i], used[i - 12]) << "click " << i << " takes the oldest click's voice";
    EXPECT_EQ(spk().playingSounds(), 13);

    // Jingles recycle among themselves: five in a row all start, the fifth
    // on the oldest jingle's voice, and no click is cut.
    std::vector<int> jingles = {j};
    for (int i = 0; i < 4; i++)
        jingles.push_back(spk().playSound(&jingle, HSS_JINGLE));
    EXPECT_EQ(jingles[4], j);
    std::vector<int> sorted(jingles.begin(), jingles.begin() + 4);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(spk().playingSounds(), 16);
    // Unknown kinds count as clicks.
    EXPECT_GE(spk().playSound(&click, 7), 4);

    // A sound reloaded or destroyed while sounding leaves its voices.
    click.load(short_tone.data(), true, (unsigned int)short_tone.size());
    EXPECT_EQ(spk().playingSounds(), 4);
    {
        hssSound brief;
        brief.load(short_tone.data(), true, (unsigned int)short_tone.size());
        spk().playSound(&brief, HSS_EFFECT);
        EXPECT_EQ(spk().playingSounds(), 5);
    }
    EXPECT_EQ(spk().playingSounds(), 4);
    render(100);
}

// The device's thread mixes on its own while the program does other
// things: a tune that does not loop and a sample end by themselves.
TEST(HssLive, MixesOnItsOwn)
{
    ASSERT_TRUE(spk().ready());
    hssMusic m;
    hssSound s;
    bytes tune = module(), tone = wav();
    ASSERT_EQ(m.load(tune.data(), true, (unsigned int)tune.size()), 0);
    ASSERT_EQ(s.load(tone.data(), true, (unsigned int)tone.size()), 0);
    m.loop(false);
    ASSERT_EQ(spk().playMusic(&m, 0x10000000), 0);
    ASSERT_GE(spk().playSound(&s, HSS_JINGLE), 0);
    for (int waited = 0; (spk().playingMusic() || spk().playingSounds()) && waited < 10000; waited += 10)
        SDL_Delay(10);
    EXPECT_FALSE(spk().playingMusic());
    EXPECT_EQ(spk().playingSounds(), 0);
}

// The game opens the device, then decodes its pictures for a while before it
// plays anything: the device's thread mixes from the start, before the program
// takes the audio lock at all, and must find the output already set up (a
// thread checker sees it read what open wrote). Run in a fresh process, as the
// device is one per process.
void left_alone_after_open()
{
    headless();
    static hssSpeaker fresh;
    static hssMusic m;
    bytes tune = module();
    int r = fresh.open(22050, 16, true, 1, 16) == 0 ? 0 : 1;
    SDL_Delay(250);  // a few callbacks' worth, none of our calls between
    r += m.load(tune.data(), true, (unsigned int)tune.size()) == 0 ? 0 : 2;
    m.loop(true);
    r += fresh.playMusic(&m, 0x10000000) == 0 ? 0 : 4;
    for (int waited = 0; fresh.musicFrames() == 0 && waited < 10000; waited += 10)
        SDL_Delay(10);
    r += fresh.musicFrames() > 0 ? 0 : 8;
    exit(r);
}

TEST(HssLive, MixesFromTheStartWhileTheProgramDoesOtherThings)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(left_alone_after_open(), ::testing::ExitedWithCode(0), "");
}

// Without a device every call is harmless: loads still decode, plays and
// mixes give nothing.  Run in a fresh process, as the device is one per
// process.
void without_device()
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    static hssSpeaker quiet;
    static hssMusic m;
    static hssSound s;
    bytes tune = module(), sample = wav();
    int r = quiet.open(22050, 16, true, 1, 16) == -1 ? 0 : 1;
    r += m.load(tune.data(), true, (unsigned int)tune.size()) == 0 ? 0 : 2;
    r += s.load(sample.data(), true, (unsigned int)sample.size()) == 0 ? 0 : 4;
    m.loop(true);
    quiet.volumeMusics(64);
    quiet.volumeSounds(64);
    r += quiet.playMusic(&m, 0x10000000) == -1 ? 0 : 8;
    r += quiet.playSound(&s, HSS_JINGLE) == -1 ? 0 : 16;
    quiet.stopMusics();
    short out[4] = {1, 1, 1, 1};
    quiet.mix((unsigned char *)out, sizeof out);
    r += out[0] == 0 && out[3] == 0 && !quiet.ready() && !quiet.playingMusic() ? 0 : 32;
    exit(r);
}

TEST(HssNoDevice, EveryCallIsHarmless)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(without_device(), ::testing::ExitedWithCode(0), "");
}

// Other open arguments: 8-bit mono at 11025 Hz with four voices, one of them
// a jingle's.  Run in a fresh process, as the device is one per process.
void eight_bit_mono()
{
    headless();
    static hssSpeaker small;
    static hssSound s;
    int r = small.open(11025, 8, false, 1, 4) == 0 && small.voices() == 4 ? 0 : 1;
    wav_format f;
    f.rate = 11025;
    bytes tone = wav_file(f, pcm16({16000, -16000, 0}));
    s.load(tone.data(), true, (unsigned int)tone.size());
    SDL_LockAudio();
    r += small.playSound(&s, HSS_JINGLE) == 0 ? 0 : 2;
    for (int want : {1, 2, 3, 1})  // the clicks' voices, then the oldest again
        r += small.playSound(&s, HSS_EFFECT) == want ? 0 : 4;
    small.stopSounds();
    small.playSound(&s, HSS_EFFECT);
    unsigned char out[4];
    small.mix(out, sizeof out);
    r += out[0] == 128 + 62 && out[1] == 128 - 63 && out[2] == 128 && out[3] == 128 ? 0 : 8;
    SDL_UnlockAudio();
    exit(r);
}

TEST(HssOtherOutput, EightBitMono)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(eight_bit_mono(), ::testing::ExitedWithCode(0), "");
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
