// Music and effects as the game uses them: the volume chain from settings to
// the mixer, loose files and pack entries, tune changes, silent failures.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/pack.h"
#include "audio/audio.h"
#include "tests/sound_bytes.h"

typedef std::vector<unsigned char> bytes;

namespace {

void write_file(const std::string &path, const bytes &b)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f) << path;
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

// A media folder whose name is not plain ASCII, with loose files and a
// music pack holding the same kinds of entries.
std::string make_media()
{
    char tmp[] = "/tmp/test_audio_XXXXXX";
    std::string media = std::string(mkdtemp(tmp)) +
        "/m\xC3\xA9"
        "dia/";
    mkdir(media.c_str(), 0755);
    write_file(media + "intro.mod", sound_bytes::module(10, 0x1));
    write_file(media + "tl_1.wav", sound_bytes::wav());

    struct entry {
        const char *name;
        bytes b;
    } entries[] = {
        {"left.mod", sound_bytes::module(10, 0x1)},   // a voice panned left
        {"right.mod", sound_bytes::module(10, 0x2)},  // and one panned right
        {"junk.mod", bytes(2000, 0x5A)},
        {"level.wav", sound_bytes::wav(11025)},
    };
    bytes pak;
    std::string def;
    for (const entry &e : entries) {
        def += std::string(e.name) + " " + std::to_string(pak.size()) + " " + std::to_string(e.b.size()) + "\n";
        pak.insert(pak.end(), e.b.begin(), e.b.end());
    }
    def = "outside.mod " + std::to_string(pak.size() + 10) + " 500\n" + def + "end 0 0\n";
    write_file(media + "msx.pak", pak);
    write_file(media + "msx.def", bytes(def.begin(), def.end()));
    return media;
}

// Output level of each side over a window of the mixed stream.
double sum_left, sum_right;
long frames;
void post_mix(void *, Uint8 *stream, int len)
{
    Sint16 *s = (Sint16 *)stream;
    for (int i = 0; i + 1 < len / 2; i += 2) {
        sum_left += (double)s[i] * s[i];
        sum_right += (double)s[i + 1] * s[i + 1];
        frames++;
    }
}
void measure(int ms, double &left, double &right)
{
    SDL_LockAudio();
    sum_left = sum_right = 0;
    frames = 0;
    SDL_UnlockAudio();
    SDL_Delay(ms);
    SDL_LockAudio();
    left = frames ? std::sqrt(sum_left / frames) : 0;
    right = frames ? std::sqrt(sum_right / frames) : 0;
    SDL_UnlockAudio();
}

class Audio : public ::testing::Test {
protected:
    static std::string media;
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless chosen
        speaker_open();
        media = make_media();
    }
    void SetUp() override
    {
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << Mix_GetError();
        music_stop();
        Mix_HaltChannel(-1);
        msx_pack.count = 0;
        set_volumes(128, 128);
        music_apply_volume();
        sound_apply_volume();
    }
    void TearDown() override
    {
        music_stop();
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
    }
};
std::string Audio::media;

TEST_F(Audio, SpeakerOpensForMusicAndSixteenVoices)
{
    int rate, channels;
    Uint16 format;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), 16);
}

// Settings 0..8 become levels 0..128, the library gets half, the mixer
// twice that again; set_volumes alone changes nothing that sounds.
TEST_F(Audio, VolumeChainFromSettingsToTheMixer)
{
    struct {
        int music, sound, mixer_music, mixer_sound;
    } rows[] = {
        {0, 0, 0, 0},
        {16, 32, 16, 32},
        {48, 64, 48, 64},
        {80, 96, 80, 96},
        {112, 128, 112, 128},
        {128, 0, 128, 0},
        {127, 3, 126, 2},
        {1, 1, 0, 0},
    };
    for (auto &r : rows) {
        SCOPED_TRACE(r.music);
        set_volumes(5 * 16, 5 * 16);
        music_apply_volume();
        sound_apply_volume();
        set_volumes(r.music, r.sound);
        EXPECT_EQ(music_volume, r.music);
        EXPECT_EQ(sound_volume, r.sound);
        EXPECT_EQ(Mix_VolumeMusic(-1), 80) << "stored, not yet applied";
        music_apply_volume();
        sound_apply_volume();
        EXPECT_EQ(Mix_VolumeMusic(-1), r.mixer_music);
        EXPECT_EQ(Mix_Volume(0, -1), r.mixer_sound);
        EXPECT_EQ(Mix_Volume(15, -1), r.mixer_sound);
    }
}

// A play applies its own level first; at level 0 things still start.
TEST_F(Audio, PlaysApplyTheirLevelFirst)
{
    music_load(music, media, "intro.mod");
    sound_load(sounds[0], media, "tl_1.wav");
    set_volumes(32, 48);
    music_play(music);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    sound_play(sounds[0], 1);
    EXPECT_EQ(Mix_Volume(5, -1), 48);

    set_volumes(0, 0);
    music_stop();
    music_play(music);
    sound_play(sounds[0], 1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_GE(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(5, -1), 0);
}

TEST_F(Audio, LooseFilesWhenThePackIsEmpty)
{
    music_load(music, media, "intro.mod");
    EXPECT_EQ(music.music_file, "intro.mod");
    music_play(music);
    EXPECT_TRUE(Mix_PlayingMusic());
    SDL_Delay(400);  // the tune loops
    EXPECT_TRUE(Mix_PlayingMusic());

    sound_load(sounds[0], media, "tl_1.wav");
    sound_play(sounds[0], 1);
    EXPECT_GE(Mix_Playing(-1), 1);

    // A file that is not there leaves the slot silent; its name is kept.
    music_stop();
    music_load(music, media, "tl_gra.mod");
    EXPECT_EQ(music.music_file, "tl_gra.mod");
    music_play(music);
    EXPECT_FALSE(Mix_PlayingMusic());
}

// After music_stop a new tune goes into the same slot and is the one heard:
// the left-panned tune gives way to the right-panned one.
TEST_F(Audio, StopThenLoadAnotherTuneFromThePack)
{
    pack_open(msx_pack, media, "msx.pak", "msx.def");
    ASSERT_EQ(msx_pack.count, 5);
    Mix_SetPostMix(post_mix, nullptr);
    double left, right;

    music_load(music, media, "left.mod");
    music_play(music);
    SDL_Delay(100);
    measure(300, left, right);
    EXPECT_GT(left, 2 * right);
    EXPECT_GT(right, 0);

    music_stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    music_load(music, media, "right.mod");
    EXPECT_EQ(music.music_file, "right.mod");
    music_play(music);
    SDL_Delay(100);
    measure(300, left, right);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_GT(right, 2 * left);
}

// Entries that cannot be taken leave things silent and change nothing else.
TEST_F(Audio, BadPackEntriesLeaveTheSlotEmpty)
{
    pack_open(msx_pack, media, "msx.pak", "msx.def");
    for (const char *name : {"outside.mod", "junk.mod"}) {
        SCOPED_TRACE(name);
        music_load(music, media, "left.mod");
        music_stop();
        music_load(music, media, name);
        EXPECT_EQ(music.music_file, name);
        music_play(music);
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    sound_load(sounds[4], media, "outside.mod");
    sound_play(sounds[4], 2);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Jingles come from the pack and play on their own voices; an unknown name
// reads the index's last entry (here a sample).
TEST_F(Audio, SoundsFromThePack)
{
    pack_open(msx_pack, media, "msx.pak", "msx.def");
    sound_load(sounds[2], media, "level.wav");
    sound_load(sounds[5], media, "tl_end.wav");
    sound_play(sounds[2], 2);
    EXPECT_TRUE(Mix_Playing(0) || Mix_Playing(1) || Mix_Playing(2) || Mix_Playing(3));
    Mix_HaltChannel(-1);
    sound_play(sounds[5], 2);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The game calls SDL_Quit and then leaves the globals to the exit: the
// music and sounds go first, then the speaker, with a tune playing.
void quit_while_playing()
{
    char tmp[] = "/tmp/test_audio_XXXXXX";
    std::string media = std::string(mkdtemp(tmp)) + "/";
    write_file(media + "intro.mod", sound_bytes::module());
    write_file(media + "tl_1.wav", sound_bytes::wav());
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(0);
    speaker_open();
    msx_pack.count = 0;
    set_volumes(128, 128);
    music_load(music, media, "intro.mod");
    sound_load(sounds[0], media, "tl_1.wav");
    music_play(music);
    sound_play(sounds[0], 1);
    bool ok = Mix_PlayingMusic() && Mix_Playing(-1) == 1;
    SDL_Delay(100);
    SDL_Quit();
    exit(ok ? 0 : 10);
}

TEST(AudioShutdown, GlobalsGoAfterSdlQuit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quit_while_playing(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
