// Music and effects as the game uses them: the volume chain from settings to
// the mixer, loose files and pack entries, tune changes, silent failures.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/pack.h"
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

// A media folder of the given name, with loose files and a music pack
// holding the same kinds of entries.
std::string make_media(const char *folder)
{
    char tmp[] = "/tmp/test_audio_XXXXXX";
    std::string media = std::string(mkdtemp(tmp)) + "/" + folder + "/";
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

// Output level of each side over the next ms of output, rendered here.
void measure(int ms, double &left, double &right)
{
    std::vector<short> s(22050 * ms / 1000 * 2);
    speaker.mix((unsigned char *)s.data(), (int)s.size() * 2);
    double l = 0, r = 0;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        l += (double)s[i] * s[i];
        r += (double)s[i + 1] * s[i + 1];
    }
    left = std::sqrt(l / (s.size() / 2));
    right = std::sqrt(r / (s.size() / 2));
}

class Audio : public ::testing::Test {
protected:
    // Folder names that are UTF-8, and that are not (Latin-1 bytes).
    static std::string media, latin1_media;
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless chosen
        speaker_open();
        media = make_media("m\xC3\xA9"
                           "dia");
        latin1_media = make_media("m\xE9"
                                  "dia");
    }
    void SetUp() override
    {
        ASSERT_TRUE(speaker.ready()) << SDL_GetError();
        music_stop();
        speaker.stopSounds();
        msx_pack.count = 0;
        set_volumes(128, 128);
        music_apply_volume();
        sound_apply_volume();
    }
    void TearDown() override
    {
        music_stop();
        speaker.stopSounds();
    }
};
std::string Audio::media, Audio::latin1_media;

// 22050 Hz 16-bit stereo: a 22050 Hz sample of 100 frames fills exactly
// 400 bytes of output.
TEST_F(Audio, SpeakerOpensForMusicAndSixteenVoices)
{
    EXPECT_EQ(speaker.voices(), 16);
    hssSound s;
    bytes tone = sound_bytes::wav(100);
    ASSERT_EQ(s.load(tone.data(), true, (unsigned int)tone.size()), 0);
    SDL_LockAudio();  // no samples taken by the device between
    int v = speaker.playSound(&s, 1);
    unsigned char out[400];
    speaker.mix(out, sizeof out);
    EXPECT_TRUE(speaker.playing(v));
    speaker.mix(out, 4);
    EXPECT_FALSE(speaker.playing(v));
    SDL_UnlockAudio();
}

// Settings 0..8 become levels 0..128 and the library gets half; set_volumes
// alone changes nothing that sounds.
TEST_F(Audio, VolumeChainFromSettingsToTheMixer)
{
    struct {
        int music, sound, mixer_music, mixer_sound;
    } rows[] = {
        {0, 0, 0, 0},
        {16, 32, 8, 16},
        {48, 64, 24, 32},
        {80, 96, 40, 48},
        {112, 128, 56, 64},
        {128, 0, 64, 0},
        {127, 3, 63, 1},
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
        EXPECT_EQ(speaker.musicVolume(), 40u) << "stored, not yet applied";
        EXPECT_EQ(speaker.soundVolume(), 40u);
        music_apply_volume();
        sound_apply_volume();
        EXPECT_EQ(speaker.musicVolume(), (unsigned)r.mixer_music);
        EXPECT_EQ(speaker.soundVolume(), (unsigned)r.mixer_sound);
    }
}

// A play applies its own level first; at level 0 things still start.
TEST_F(Audio, PlaysApplyTheirLevelFirst)
{
    music_load(music, media, "intro.mod");
    sound_load(sounds[0], media, "tl_1.wav");
    set_volumes(32, 48);
    music_play(music);
    EXPECT_EQ(speaker.musicVolume(), 16u);
    sound_play(sounds[0], 1);
    EXPECT_EQ(speaker.soundVolume(), 24u);

    set_volumes(0, 0);
    music_stop();
    music_play(music);
    sound_play(sounds[0], 1);
    EXPECT_TRUE(speaker.playingMusic());
    EXPECT_GE(speaker.playingSounds(), 1);
    EXPECT_EQ(speaker.musicVolume(), 0u);
    EXPECT_EQ(speaker.soundVolume(), 0u);
}

// Loose files are opened by the folder's bytes as they are, UTF-8 or not.
TEST_F(Audio, LooseFilesWhenThePackIsEmpty)
{
    for (const std::string &folder : {media, latin1_media}) {
        SCOPED_TRACE(folder);
        music_load(music, folder, "intro.mod");
        EXPECT_EQ(music.music_file, "intro.mod");
        music_play(music);
        EXPECT_TRUE(speaker.playingMusic());
        double left, right;
        measure(400, left, right);  // the tune loops
        EXPECT_TRUE(speaker.playingMusic());
        EXPECT_GT(left, 1000);

        sound_load(sounds[0], folder, "tl_1.wav");
        sound_play(sounds[0], 1);
        EXPECT_GE(speaker.playingSounds(), 1);

        // A file that is not there leaves the slot silent; its name is kept.
        music_stop();
        music_load(music, folder, "tl_gra.mod");
        EXPECT_EQ(music.music_file, "tl_gra.mod");
        music_play(music);
        EXPECT_FALSE(speaker.playingMusic());
    }
}

// After music_stop a new tune goes into the same slot and is the one heard:
// the left-panned tune gives way to the right-panned one.
TEST_F(Audio, StopThenLoadAnotherTuneFromThePack)
{
    pack_open(msx_pack, media, "msx.pak", "msx.def");
    ASSERT_EQ(msx_pack.count, 5);
    double left, right;

    music_load(music, media, "left.mod");
    music_play(music);
    measure(300, left, right);
    EXPECT_GT(left, 2 * right);
    EXPECT_GT(right, 0);

    music_stop();
    EXPECT_FALSE(speaker.playingMusic());
    music_load(music, media, "right.mod");
    EXPECT_EQ(music.music_file, "right.mod");
    music_play(music);
    measure(300, left, right);
    EXPECT_TRUE(speaker.playingMusic());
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
        EXPECT_FALSE(speaker.playingMusic());
    }
    sound_load(sounds[4], media, "outside.mod");
    sound_play(sounds[4], 2);
    EXPECT_EQ(speaker.playingSounds(), 0);
}

// Jingles come from the pack and play on their own voices; an unknown name
// reads the index's last entry (here a sample).
TEST_F(Audio, SoundsFromThePack)
{
    pack_open(msx_pack, media, "msx.pak", "msx.def");
    sound_load(sounds[2], media, "level.wav");
    sound_load(sounds[5], media, "tl_end.wav");
    sound_play(sounds[2], 2);
    EXPECT_TRUE(speaker.playing(0) || speaker.playing(1) || speaker.playing(2) || speaker.playing(3));
    speaker.stopSounds();
    sound_play(sounds[5], 2);
    EXPECT_EQ(speaker.playingSounds(), 1);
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
    bool ok = speaker.playingMusic() && speaker.playingSounds() == 1;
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
