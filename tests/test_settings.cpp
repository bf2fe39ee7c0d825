// Settings files: reading with defaults and guards, writing safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "audio/audio.h"
#include "core/settings.h"
#include "core/state.h"
#include "memory_bound.h"
#include "render/notice.h"
#include "render/video.h"
#include "screens/options.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named after the run's random seed and the test's name. media_path
// points every load and save there.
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
        settings.hints = 1;  // as options_load starts it
        // These are shared globals that an earlier test may have left set: the save locks, the
        // on-screen notice and a pending video reset.
        save_locked = save_lock_state{};
        notice = notice_state{};
        video_reset_pending = false;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode stores the text byte for byte, with nothing added, so cases can give exact file
    // contents and sizes.
    void write(const char *name, const std::string &text) { std::ofstream(dir / name, std::ios::binary) << text; }
    std::string read(const char *name) { return read_whole(dir / name); }
};

TEST_F(Settings, DefaultsWithoutFilesAndFirstSaveWritesThem)
{
    // The level is set to 1 before loading, so the later check shows that cont_load with no file
    // leaves the level as it was.
    settings.level = 1;
    testing::internal::CaptureStderr();
    config_load();
    options_load();
    cont_load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // missing files are no error
    // Unlike the unreadable files below, a missing file locks no save and puts no notice on
    // screen.
    EXPECT_FALSE(save_locked.opt || save_locked.cont);
    EXPECT_TRUE(notice.lines.empty());
    EXPECT_EQ(settings.device_kind, 4);
    EXPECT_EQ(settings.scale, 2);
    EXPECT_EQ(settings.screen_w, 800);
    EXPECT_EQ(settings.screen_h, 600);
    EXPECT_EQ(settings.level, 1);

    EXPECT_EQ(settings.hints, 1);
    // The saved order is music, sfx, fullscreen, fade, sound, hints and smooth scaling. The
    // defaults are 5, 8, 0, 0, 1, 1 and 0.
    options_save(true);
    EXPECT_EQ(read("opt.tll"), "5 8 0 0 1 1 0");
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
    EXPECT_EQ(read("opt.tll"), "3 0 1 1 0 0 0");
    EXPECT_EQ(read("cont.tll"), "8");

    // Settings are wiped between saving and loading, so every value checked below must come from
    // the two files.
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

// Worked from the table: "9 -1 2 7 5" gives music 8, sfx 0, and fullscreen and fade 1. "-4 99 -1 0
// 0" gives 0 and 8. A cont of "81" gives 80. "2 x 1 1 1" stops at x, so every field from sfx on
// keeps its default. "12 13" takes the first number. Tabs and newlines separate numbers too. A
// sixth number of 0 turns hints off, while -3 or x leave them on.
TEST_F(Settings, BadValuesAreGuarded)
{
    struct {
        const char *opt, *cont;
        int music, sfx, full, fade, sound, hints, level;
    } cases[] = {
        {"9 -1 2 7 5", "0", 8, 0, 1, 1, 1, 1, 1},  // five numbers, as older games wrote: hints on
        {"-4 99 -1 0 0", "81", 0, 8, 1, 0, 0, 1, 80},
        {"2 x 1 1 1", "-7", 2, 8, 0, 0, 1, 1, 1},  // stops at the first non-number
        {"", "12 13", 5, 8, 0, 0, 1, 1, 12}, {"1\n2\t3 0 1", "garbage", 1, 2, 1, 0, 1, 1, 1},
        {"5 8 0 0 1 0", "3", 5, 8, 0, 0, 1, 0, 3}, {"5 8 0 0 1 1 0", "3", 5, 8, 0, 0, 1, 1, 3},
        {"5 8 0 0 1 -3", "3", 5, 8, 0, 0, 1, 1, 3}, {"5 8 0 0 1 x", "3", 5, 8, 0, 0, 1, 1, 3},
        {"5 8 0 0 1 1 7", "3", 5, 8, 0, 0, 1, 1, 3},  // a seventh number: smooth scaling on
    };
    for (auto &c : cases) {
        write("opt.tll", c.opt);
        write("cont.tll", c.cont);
        // Settings are reset and the level set to 1 for each case, so every field the file does
        // not supply shows its default.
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
        EXPECT_EQ(settings.smooth_scaling, std::string(c.opt) == "5 8 0 0 1 1 7" ? 1 : 0) << c.opt;
        EXPECT_EQ(settings.level, c.level) << c.cont;
    }
}

// A layout that is read whole and fits is kept. Anything else gives device 4, scale 2 and 800x600,
// with exactly one line on stderr. For example, "4 9 800 600" falls back because 9 is past the
// largest scale taken, 8. A width or height of 8193 falls back as well.
TEST_F(Settings, ConfigWithoutAUsableLayoutFallsBackToTheDesktopLayout)
{
    struct {
        const char *text;
        int kind, scale, w, h;
    } cases[] = {
        {"1 1 240 320", 1, 1, 240, 320},
        {"2 2 480 640", 2, 2, 480, 640},
        {"4 8 8192 4608", 4, 8, 8192, 4608},  // the largest display we take
        {"1 0 240 320", 4, 2, 800, 600},
        {"1 1 -240 320", 4, 2, 800, 600},
        {"1 1 240", 4, 2, 800, 600},
        {"", 4, 2, 800, 600},
        {"4 100000000 800 600", 4, 2, 800, 600},  // overflows every layout position
        {"4 9 800 600", 4, 2, 800, 600},
        {"4 2 8000 8000", 4, 2, 800, 600},  // the screen buffers alone would take gigabytes
        {"4 2 8193 600", 4, 2, 800, 600},
        {"4 2 600 8193", 4, 2, 800, 600},
        {"4 2 2147483647 2147483647", 4, 2, 800, 600},
    };
    for (auto &c : cases) {
        write("config.tll", c.text);
        settings = settings_state{};
        testing::internal::CaptureStderr();
        config_load();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.device_kind, c.kind) << c.text;
        EXPECT_EQ(settings.scale, c.scale) << c.text;
        EXPECT_EQ(settings.screen_w, c.w) << c.text;
        EXPECT_EQ(settings.screen_h, c.h) << c.text;
        // No case that keeps its layout expects kind 4 with width 800, so this pair marks the
        // fallback cases.
        bool fell_back = c.w == 800 && c.kind == 4;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), fell_back ? 1 : 0) << c.text << ": " << said;
    }
}

// Files that are there but cannot be read: a FIFO blocked start-up, a directory
// reads as nothing, a link that leads nowhere readable fails to open (as a file
// without read permission does). None may be taken for a missing file.
TEST_F(Settings, OnlyRegularFilesAreReadAndAnUnreadableSaveIsNeverReplaced)
{
    enum kind { fifo, directory, link_loop };
    // The link case makes the name a relative link to itself, so opening it can never reach a
    // file.
    const char *kinds[] = {" as a FIFO", " as a directory", " as a link to itself"};
    struct {
        const char *name;
        kind k;
    } cases[] = {{"config.tll", fifo}, {"opt.tll", fifo}, {"cont.tll", fifo}, {"config.tll", directory},
        {"opt.tll", directory}, {"cont.tll", directory}, {"opt.tll", link_loop}, {"cont.tll", link_loop}};
    for (auto &c : cases) {
        std::string what = std::string(c.name) + kinds[c.k];
        // Each case starts in an empty folder holding only the one unreadable entry.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path p = dir / c.name;
        if (c.k == fifo)
            ASSERT_EQ(mkfifo(p.c_str(), 0644), 0) << what;
        else if (c.k == directory)
            fs::create_directories(p / "inside");
        else
            fs::create_symlink(c.name, p);
        settings = settings_state{};
        settings.level = 1;
        save_locked = save_lock_state{};
        notice = notice_state{};

        testing::internal::CaptureStderr();
        config_load();
        options_load();
        cont_load();
        std::string said = testing::internal::GetCapturedStderr();
        // An unreadable config says only that it could not be read. For opt or cont, the line also
        // says what will not be saved from now on.
        EXPECT_EQ(said,
            std::string("Couldn't read ") + c.name +
                (std::string(c.name) == "opt.tll"           ? ": options not saved\n"
                        : std::string(c.name) == "cont.tll" ? ": progress not saved\n"
                                                            : "\n"))
            << what;
        EXPECT_EQ(settings.screen_w, 800) << what;
        EXPECT_EQ(settings.music_vol, 5) << what;
        EXPECT_EQ(settings.level, 1) << what;

        // Only the unreadable file's save is locked. config.tll has no save, so it gets no lock
        // and no on-screen notice.
        bool save = std::string(c.name) != "config.tll";
        EXPECT_EQ(save_locked.opt, std::string(c.name) == "opt.tll") << what;
        EXPECT_EQ(save_locked.cont, std::string(c.name) == "cont.tll") << what;
        // The player is told on screen too.
        EXPECT_EQ(notice.lines.size(), save ? 1u : 0u) << what;

        // Saving goes on for the other file and never touches the unreadable one.
        settings.level = 9;
        testing::internal::CaptureStderr();
        cont_save();
        options_save(true);
        // A locked save is skipped without a word, and the other save succeeds, so stderr stays
        // empty.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << what;
        // symlink_status examines the entry itself, so a link is checked as a link and not as
        // whatever it would lead to.
        fs::file_status kept = fs::symlink_status(p);
        EXPECT_TRUE(c.k == fifo    ? fs::is_fifo(kept)
                : c.k == directory ? fs::is_directory(kept)
                                   : fs::is_symlink(kept))
            << what;
        if (std::string(c.name) != "cont.tll") {
            EXPECT_EQ(read("cont.tll"), "9") << what;
        }
        if (std::string(c.name) != "opt.tll") {
            EXPECT_EQ(read("opt.tll"), "5 8 0 0 1 1 0") << what;
        }
        // The folder holds the unreadable entry plus every file saved. With config that is 3
        // (config, opt, cont); with opt or cont it is 2.
        size_t files = 0;
        for (auto &e : fs::directory_iterator(dir)) {
            (void)e;
            files++;
        }
        EXPECT_EQ(files, std::string(c.name) == "config.tll" ? 3u : 2u) << what;  // no temporary left
    }
    // The locks and notice go back to their defaults, so later tests do not start with saves
    // refused.
    save_locked = save_lock_state{};
    notice = notice_state{};
}

// stderr through a pipe: a file (and gtest's capture is one) obeys the file size limit.
static std::string stderr_of(const std::function<void()> &run)
{
    // Output goes to a pipe that is read only after run returns, so what run writes has to fit in
    // the pipe's buffer.
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    // stderr is flushed before each swap of descriptor 2, so buffered text lands on the side it
    // was written for.
    fflush(stderr);
    int saved = dup(2);
    dup2(fds[1], 2);
    close(fds[1]);
    run();
    fflush(stderr);
    dup2(saved, 2);
    // Once fd 2 is restored and the pipe's write end closed, nothing holds the write side open, so
    // the read loop stops at end of file.
    close(saved);
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        text.append(buf, (size_t)n);
    close(fds[0]);
    return text;
}

TEST_F(Settings, FailedWriteKeepsTheOldFileAndSaysSoAlsoOnScreen)
{
    write("cont.tll", "7");
    write("opt.tll", "1 2 0 0 1");
    // A full disk, as the file size limit plays it: nothing past the first byte.
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process.
    auto old_signal = signal(SIGXFSZ, SIG_IGN);
    notice = notice_state{};
    settings.level = 19;
    settings.music_vol = 5;
    std::string said = stderr_of([] {
        struct rlimit t;
        getrlimit(RLIMIT_FSIZE, &t);
        // One byte is too small for "19" or an options line, so both saves are cut short. The
        // limit is set inside run and restored after it.
        t.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &t);
        cont_save();
        options_save(true);
    });
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_signal);

    EXPECT_EQ(said, "Couldn't save cont.tll\nCouldn't save opt.tll\n");
    EXPECT_EQ(read("cont.tll"), "7");
    EXPECT_EQ(read("opt.tll"), "1 2 0 0 1");
    size_t files = 0;
    for (auto &e : fs::directory_iterator(dir)) {
        (void)e;
        files++;
    }
    EXPECT_EQ(files, 2u);  // the cut temporaries are gone
    // Each failed save adds a notice line in the order of the calls. frames_left above zero keeps
    // the notice on screen.
    ASSERT_EQ(notice.lines.size(), 2u);
    EXPECT_EQ(notice.lines[0], "Couldn't save cont.tll");
    EXPECT_EQ(notice.lines[1], "Couldn't save opt.tll");
    EXPECT_GT(notice.frames_left, 0);
    notice = notice_state{};
}

TEST_F(Settings, SavesNeverFollowAPlantedNameAndStaleTemporariesAreCleaned)
{
    // The old fixed temporary name, planted as a link to someone else's file.
    write("victim", "precious");
    // Both planted links point at one file, which the saves must leave as it is.
    fs::create_symlink(dir / "victim", dir / "opt.tll.tmp");
    fs::create_symlink(dir / "victim", dir / "cont.tll.tmp");
    // A fixed umask makes the expected 0644 mode of the saved file the same on every machine.
    mode_t old_mask = umask(022);
    settings.music_vol = 4;
    settings.sfx_vol = 8;
    settings.sound_on = 1;
    settings.level = 12;
    options_save(true);
    cont_save();
    umask(old_mask);
    EXPECT_EQ(read("victim"), "precious");
    EXPECT_EQ(read("opt.tll"), "4 8 0 0 1 1 0");
    EXPECT_EQ(read("cont.tll"), "12");
    // The save is a regular file, not a link, and reading through the planted name left the victim
    // unchanged.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "opt.tll")));
    EXPECT_EQ(fs::status(dir / "opt.tll").permissions(), fs::perms(0644));

    // What a crash during a save leaves is removed; whatever only looks like it is
    // the player's: their own backups, names of an older version, links, folders.
    const char *stale[] = {".opt.tll.tmp-Ab3dE9", ".cont.tll.tmp-zzzzzz", ".opt.tll.tmp-000000"};
    const char *kept[] = {"cont.tll.backup", "opt.tll.before", "cont.tll.2024v1", "opt.tll.Ab3dE9",
        ".opt.tll.tmp-Ab3dE9x", ".opt.tll.tmp-Ab3dE", ".opt.tll.tmp-Ab-dE9", "x.opt.tll.tmp-Ab3dE9",
        ".notes.tmp-Ab3dE9"};
    for (const char *n : stale)
        write(n, "5 8");
    for (const char *n : kept)
        write(n, "mine");
    // Directories and links with a stale-looking name are kept as well; only regular files are
    // removed.
    fs::create_directory(dir / ".cont.tll.tmp-ABCDEF");
    fs::create_symlink(dir / "victim", dir / ".opt.tll.tmp-LINKED");
    settings_remove_temporaries();
    for (const char *n : stale)
        EXPECT_FALSE(fs::exists(dir / n)) << n;
    for (const char *n : kept)
        EXPECT_EQ(read(n), "mine") << n;
    EXPECT_TRUE(fs::is_directory(dir / ".cont.tll.tmp-ABCDEF"));
    EXPECT_TRUE(fs::is_symlink(dir / ".opt.tll.tmp-LINKED"));
    EXPECT_EQ(read("victim"), "precious");
    // The old fixed name does not match the pattern, so its planted link stays.
    EXPECT_TRUE(fs::is_symlink(dir / "opt.tll.tmp"));
    EXPECT_EQ(read("opt.tll"), "4 8 0 0 1 1 0");
}

// A save the player made a link stays a link: the save goes to its target when
// that is a regular file in a folder of the player's own that others cannot
// write; any other link is refused, and neither it nor its target changes.
TEST_F(Settings, ASaveThatIsALinkIsWrittenThroughOrRefused)
{
    fs::create_directories(dir / "mine");
    fs::create_directories(dir / "shared");
    // "mine" keeps the default permissions. "shared" can be written by anyone and has no sticky
    // bit, so links into it are refused.
    fs::permissions(dir / "shared", fs::perms::all);  // world-writable, no sticky bit
    write("mine/cont.tll", "3");
    write("shared/cont.tll", "4");
    struct {
        const char *what, *target;
        bool saved;
    } cases[] = {
        {"a file in the player's folder", "mine/cont.tll", true},
        {"a file in a folder anyone may write", "shared/cont.tll", false},
        {"a folder", "mine", false},
        {"nothing", "mine/none", false},
    };
    for (auto &c : cases) {
        fs::remove(dir / "cont.tll");
        // Each case replaces cont.tll with a link to its own target.
        fs::create_symlink(dir / c.target, dir / "cont.tll");
        // A refused save must leave a file target holding exactly this.
        std::string before = fs::is_regular_file(dir / c.target) ? read(c.target) : "";
        settings.level = 12;
        testing::internal::CaptureStderr();
        cont_save();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::is_symlink(dir / "cont.tll")) << c.what;
        EXPECT_EQ(said, c.saved ? "" : "Couldn't save cont.tll\n") << c.what;
        if (fs::is_regular_file(dir / c.target)) {
            EXPECT_EQ(read(c.target), c.saved ? "12" : before) << c.what;
        }
        // A link to nothing must not bring its target into being.
        EXPECT_FALSE(fs::exists(dir / "mine" / "none")) << c.what;
    }
    size_t files = 0;
    for (auto &e : fs::directory_iterator(dir / "mine")) {
        (void)e;
        files++;
    }
    // The folder target case writes nothing into "mine", and the accepted case leaves nothing
    // beside cont.tll.
    EXPECT_EQ(files, 1u);  // no temporary left beside the target
    // Owner-only again, so the folder no longer stands open to anyone.
    fs::permissions(dir / "shared", fs::perms::owner_all);
    notice = notice_state{};
}

// Settings files hold a few numbers. A longer one is damaged: it is never read
// whole (a gigabyte of digits filled the memory, of spaces stalled start-up) and,
// like any unreadable save, never replaced. The memory is measured in a forked
// child, whose peak no other test has raised.
TEST_F(Settings, ASaveLongerThanASettingsFileIsDamagedAndNeverReadWhole)
{
    // EXPECT_EXIT runs cont_load in a forked child. The child exits with 0 only if its peak memory
    // grew by less than 8 MiB.
    GTEST_FLAG_SET(death_test_style, "fast");
    struct {
        const char *what;
        size_t fill;
        char with;
        bool damaged;
    } cases[] = {
        {"4096 bytes", 4094, ' ', false},
        {"4097 bytes", 4095, ' ', true},
        {"64 MiB of digits", 64 << 20, '7', true},
        {"64 MiB of spaces", 64 << 20, ' ', true},
    };
    for (auto &c : cases) {
        {
            std::ofstream f(dir / "cont.tll", std::ios::binary);
            std::string chunk(1 << 16, c.with);
            // The file is written in 64 KiB pieces, so even a 64 MiB case never holds the whole
            // fill in memory. With "17" added, the 4094 case comes to 4096 bytes and still loads
            // level 17; one byte more makes it damaged.
            for (size_t left = c.fill; left > 0; left -= std::min(left, chunk.size()))
                f.write(chunk.data(), (std::streamsize)std::min(left, chunk.size()));
            f << "17";
        }
        size_t size = c.fill + 2;
        EXPECT_EXIT(exit(peak_growth_mib(cont_load) < 8 ? 0 : 1), testing::ExitedWithCode(0), "") << c.what;
        settings.level = 1;
        save_locked = save_lock_state{};
        testing::internal::CaptureStderr();
        cont_load();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.damaged ? "Couldn't read cont.tll: progress not saved\n" : "") << c.what;
        EXPECT_EQ(settings.level, c.damaged ? 1 : 17) << c.what;
        settings.level = 5;
        // A damaged save is locked and keeps its size. Any other save is replaced by "5", which is
        // 1 byte.
        cont_save();
        EXPECT_EQ(fs::file_size(dir / "cont.tll"), c.damaged ? size : 1u) << c.what;
    }
    save_locked = save_lock_state{};
    notice = notice_state{};
}

TEST_F(Settings, MissingFolderFailsWithAMessage)
{
    // The folder named here does not exist, so writing must fail, return false and say so.
    media_path = (dir / "nowhere").string() + "/";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(settings_write_file("opt.tll", "5 8 0 0 1"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't save opt.tll\n");
}

// A display smaller than the layout: every full-screen mode is refused.
static SDL_Surface *no_full_screen(int w, int h, int bpp, Uint32 flags)
{
    // This passes every mode to SDL except a full-screen one, which it refuses.
    return flags & SDL_FULLSCREEN ? nullptr : SDL_SetVideoMode(w, h, bpp, flags);
}

TEST_F(Settings, ARefusedFullScreenSwitchGoesBackToTheWindowAndTheFileSaysSo)
{
    settings.scale = 1;
    settings.screen_w = 240;
    settings.screen_h = 320;
    testing::internal::CaptureStderr();
    video_init("Trellune", 240, 320, 0);
    // Start-up output is thrown away, so only what the switch prints is checked.
    testing::internal::GetCapturedStderr();
    // video_set_mode is the hook the switch goes through. It is put back right after the save.
    video_set_mode = no_full_screen;

    settings.music_vol = 5;
    settings.sfx_vol = 8;
    settings.fullscreen = 1;  // toggled on the options screen
    // With a reset pending, options_save(false) tries the new full-screen mode, and the hook
    // refuses it.
    video_reset_pending = true;
    testing::internal::CaptureStderr();
    options_save(false);
    std::string said = testing::internal::GetCapturedStderr();
    video_set_mode = SDL_SetVideoMode;

    // The refusal puts fullscreen back to 0 before writing, so opt.tll holds the window mode, the
    // screen is windowed and play is paused.
    EXPECT_EQ(settings.fullscreen, 0);
    EXPECT_EQ(read("opt.tll"), "5 8 0 0 1 1 0");  // or every later start would fail
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->flags & SDL_FULLSCREEN);
    EXPECT_TRUE(suspended);
    size_t at = said.find("Couldn't set 240x320x0 video mode");
    EXPECT_NE(at, std::string::npos) << said;
    // Only one "Couldn't set" line appears, starting from the first one found.
    EXPECT_EQ(said.find("Couldn't set", at + 1), std::string::npos) << said;  // one line
    // The buffers are freed and SDL shut down, so later tests start without a video mode.
    screen_free_buffers();
    SDL_Quit();
}

// An override sets the value used in play, but the saved opt.tll keeps the loaded choice. File 0
// with override 1 plays full screen and still saves 0; file 1 with no override plays and saves 1.
TEST_F(Settings, CommandLineScreenModeLastsOneRunAndOptTllKeepsTheChoice)
{
    struct {
        const char *opt;
        int run_mode, in_play;
        const char *saved;
    } cases[] = {
        {"5 8 0 0 1", 1, 1, "5 8 0 0 1 1 0"},  // --fullscreen
        {"5 8 1 0 1", 0, 0, "5 8 1 0 1 1 0"},  // --window
        {"5 8 1 0 1", -1, 1, "5 8 1 0 1 1 0"},
    };
    for (auto &c : cases) {
        write("opt.tll", c.opt);
        options_load();
        if (c.run_mode >= 0)
            options_override_fullscreen(c.run_mode);
        EXPECT_EQ(settings.fullscreen, c.in_play) << c.opt;
        // Both kinds of save are made, to show that neither writes the run's override to the file.
        options_save(false);
        options_save(true);
        EXPECT_EQ(read("opt.tll"), c.saved) << c.opt;
        EXPECT_EQ(settings.fullscreen, c.in_play) << c.opt;
    }
}

// Leaving options turns sound back on and applies the volumes. Music 3 gives 48 and sfx 7 gives
// 112.
TEST_F(Settings, LeavingOptionsTurnsSoundOnAndAppliesVolumes)
{
    settings.music_vol = 3;
    settings.sfx_vol = 7;
    settings.sound_on = 0;
    options_save(false);
    EXPECT_EQ(settings.sound_on, 1);
    EXPECT_EQ(music_volume, 48);
    EXPECT_EQ(sound_volume, 112);
    EXPECT_EQ(read("opt.tll"), "3 7 0 0 1 1 0");
}

}  // namespace
