// Settings files: reading with defaults and guards, writing safely.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/audio.h"
#include "shell/app.h"
#include "shell/settings.h"

namespace fs = std::filesystem;

namespace {

class Settings : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        dir = fs::temp_directory_path() /
            ("trellune-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        media_path = dir.string() + "/";
        settings = settings_state{};
        video_reset_pending = false;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const char *name, const std::string &text) { std::ofstream(dir / name, std::ios::binary) << text; }
    std::string read(const char *name)
    {
        std::ifstream f(dir / name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

TEST_F(Settings, DefaultsWithoutFilesAndFirstSaveWritesThem)
{
    settings.level = 1;
    config_load();
    options_load();
    cont_load();
    EXPECT_EQ(settings.device_kind, 4);
    EXPECT_EQ(settings.scale, 2);
    EXPECT_EQ(settings.screen_w, 800);
    EXPECT_EQ(settings.screen_h, 600);
    EXPECT_EQ(settings.level, 1);

    EXPECT_EQ(settings.hints, 1);
    options_save(true);
    EXPECT_EQ(read("opt.tll"), "5 8 0 0 1 1");
}

TEST_F(Settings, RoundTripsOptionsAndLevel)
{
    settings.music_vol = 3;
    settings.sfx_vol = 0;
    settings.fullscreen = 1;
    settings.fade_effects = 1;
    settings.sound_on = 0;
    settings.hints = 0;
    options_save(true);
    settings.level = 8;
    cont_save();
    EXPECT_EQ(read("opt.tll"), "3 0 1 1 0 0");
    EXPECT_EQ(read("cont.tll"), "8");

    settings = settings_state{};
    options_load();
    cont_load();
    EXPECT_EQ(settings.music_vol, 3);
    EXPECT_EQ(settings.sfx_vol, 0);
    EXPECT_EQ(settings.fullscreen, 1);
    EXPECT_EQ(settings.fade_effects, 1);
    EXPECT_EQ(settings.sound_on, 0);
    EXPECT_EQ(settings.hints, 0);
    EXPECT_EQ(settings.level, 8);
}

TEST_F(Settings, BadValuesAreGuarded)
{
    struct {
        const char *opt, *cont;
        int music, sfx, full, fade, sound, hints, level;
    } cases[] = {
        {"9 -1 2 7 5", "0", 8, 0, 1, 1, 1, 1, 1},  // five numbers, as older games wrote: hints on
        {"-4 99 -1 0 0", "81", 0, 8, 1, 0, 0, 1, 80},
        {"2 x 1 1 1", "-7", 2, 8, 0, 0, 1, 1, 1},  // stops at the first non-number
        {"", "12 13", 5, 8, 0, 0, 1, 1, 12},
        {"1\n2\t3 0 1", "garbage", 1, 2, 1, 0, 1, 1, 1},
        {"5 8 0 0 1 0", "3", 5, 8, 0, 0, 1, 0, 3},
        {"5 8 0 0 1 1", "3", 5, 8, 0, 0, 1, 1, 3},
        {"5 8 0 0 1 -3", "3", 5, 8, 0, 0, 1, 1, 3},
        {"5 8 0 0 1 x", "3", 5, 8, 0, 0, 1, 1, 3},
    };
    for (auto &c : cases) {
        write("opt.tll", c.opt);
        write("cont.tll", c.cont);
        settings = settings_state{};
        settings.level = 1;
        options_load();
        cont_load();
        EXPECT_EQ(settings.music_vol, c.music) << c.opt;
        EXPECT_EQ(settings.sfx_vol, c.sfx) << c.opt;
        EXPECT_EQ(settings.fullscreen, c.full) << c.opt;
        EXPECT_EQ(settings.fade_effects, c.fade) << c.opt;
        EXPECT_EQ(settings.sound_on, c.sound) << c.opt;
        EXPECT_EQ(settings.hints, c.hints) << c.opt;
        EXPECT_EQ(settings.level, c.level) << c.cont;
    }
}

TEST_F(Settings, ConfigWithoutAUsableLayoutFallsBackToTheDesktopLayout)
{
    struct {
        const char *text;
        int kind, scale, w, h;
    } cases[] = {
        {"1 1 240 320", 1, 1, 240, 320},
        {"2 2 480 640", 2, 2, 480, 640},
        {"1 0 240 320", 4, 2, 800, 600},
        {"1 1 -240 320", 4, 2, 800, 600},
        {"1 1 240", 4, 2, 800, 600},
        {"", 4, 2, 800, 600},
    };
    for (auto &c : cases) {
        write("config.tll", c.text);
        settings = settings_state{};
        config_load();
        EXPECT_EQ(settings.device_kind, c.kind) << c.text;
        EXPECT_EQ(settings.scale, c.scale) << c.text;
        EXPECT_EQ(settings.screen_w, c.w) << c.text;
        EXPECT_EQ(settings.screen_h, c.h) << c.text;
    }
}

TEST_F(Settings, FailedWriteKeepsTheOldFileAndSaysSo)
{
    write("cont.tll", "7");
    // A directory where the temporary file would go makes the write fail.
    fs::create_directory(dir / "cont.tll.tmp");
    settings.level = 9;
    testing::internal::CaptureStderr();
    cont_save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't save cont.tll\n");
    EXPECT_EQ(read("cont.tll"), "7");
}

TEST_F(Settings, MissingFolderFailsWithAMessage)
{
    media_path = (dir / "nowhere").string() + "/";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(settings_write_file("opt.tll", "5 8 0 0 1"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't save opt.tll\n");
}

TEST_F(Settings, LeavingOptionsTurnsSoundOnAndAppliesVolumes)
{
    settings.music_vol = 3;
    settings.sfx_vol = 7;
    settings.sound_on = 0;
    options_save(false);
    EXPECT_EQ(settings.sound_on, 1);
    EXPECT_EQ(music_volume, 48);
    EXPECT_EQ(sound_volume, 112);
    EXPECT_EQ(read("opt.tll"), "3 7 0 0 1 0");
}

}  // namespace
