// Where the program finds its media and keeps the saves, and what a save does
// when the player's folder cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "screens/options.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const fs::path &p, const std::string &text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class Paths : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
            ("trellune-paths-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        media_path.clear();
        save_path.clear();
        fs::remove_all(dir);
    }
    std::string at(const std::string &rel) const { return (dir / rel).string(); }
};

TEST_F(Paths, ProgramFolderComesFromTheRealProgramThenFromItsPath)
{
    fs::create_symlink("/opt/game/bin/trellune", dir / "exe");
    struct {
        std::string link, program, folder;
    } cases[] = {
        // Started through PATH: argv[0] is a bare name, the link knows the folder.
        {at("exe"), "trellune", "/opt/game/bin/"},
        {at("exe"), "./elsewhere/trellune", "/opt/game/bin/"},
        // Without the link, the program's path up to its last separator.
        {at("missing"), "trellune", ""},
        {at("missing"), "./trellune", "./"},
        {at("missing"), "/usr/games/trellune", "/usr/games/"},
        {at("missing"), "C:\\games\\trellune.exe", "C:\\games\\"},
        {at("missing"), "", ""},
    };
    for (auto &c : cases)
        EXPECT_EQ(program_folder(c.link.c_str(), c.program), c.folder) << c.link << " " << c.program;
    EXPECT_EQ(program_folder(nullptr, "bin/trellune"), "bin/");

    // This test program lives in the build folder.
    std::string self = program_folder("/proc/self/exe", "test_paths");
    EXPECT_EQ(fs::canonical(self), fs::canonical(TEST_BUILD_DIR));
    EXPECT_EQ(self.back(), '/');
}

TEST_F(Paths, TheSaveFolderFollowsXdgDataHome)
{
    struct {
        const char *xdg, *home, *folder;
    } cases[] = {
        {"/x/data", "/home/p", "/x/data/trellune/"},
        {"/x/data/", "/home/p", "/x/data/trellune/"},
        {nullptr, "/home/p", "/home/p/.local/share/trellune/"},
        {"", "/home/p/", "/home/p/.local/share/trellune/"},
        {"relative/data", "/home/p", "/home/p/.local/share/trellune/"},
    };
    for (auto &c : cases)
        EXPECT_EQ(user_save_folder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
    // No usable HOME: the password database's home, never a folder relative to here.
    EXPECT_EQ(user_save_folder(nullptr, nullptr).substr(0, 1), "/");
}

TEST_F(Paths, MediaAreFoundBesideTheProgramThenInTheInstalledLayout)
{
    fs::create_directories(dir / "portable/media");
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/trellune/media");
    fs::create_directories(dir / "both/bin/media");
    fs::create_directories(dir / "both/share/trellune/media");
    fs::create_directories(dir / "bare/bin");
    fs::create_directories(dir / "other");
    std::string user = at("home/.local/share/trellune/");
    struct {
        std::string program, option, media, saves;
    } cases[] = {
        {at("portable/"), "", at("portable/media/"), at("portable/media/")},
        {at("usr/bin/"), "", fs::canonical(dir).string() + "/usr/share/trellune/media/", user},
        {at("both/bin/"), "", at("both/bin/media/"), at("both/bin/media/")},
        // --media: that folder, saves beside it, whatever the program's layout.
        {at("usr/bin/"), at("other"), at("other/"), at("other/")},
        {at("portable/"), at("other/"), at("other/"), at("other/")},
        // Nothing found: the first place looked at, so the error names it.
        {at("bare/bin/"), "", at("bare/bin/media/"), at("bare/bin/media/")},
    };
    for (auto &c : cases) {
        file_places p = find_places(c.program, c.option, user);
        EXPECT_EQ(p.media, c.media) << c.program << " " << c.option;
        EXPECT_EQ(p.saves, c.saves) << c.program << " " << c.option;
    }
}

// Saves land where the places say, are read back from there, and never touch
// the installed media; a player folder that cannot be made loses nothing.
TEST_F(Paths, SavesGoToThePlayersFolderOnlyForTheInstalledLayout)
{
    fs::create_directories(dir / "portable/media");
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "other");
    write_file(dir / "blocker", "a plain file");
    struct {
        const char *name;
        std::string program, option;
        const char *xdg;       // XDG_DATA_HOME, or unset
        std::string saved_in;  // folder of the saves; "" when saving must fail
        std::string made;      // the first missing folder the save makes (mode 0700)
    } cases[] = {
        {"installed, XDG set", at("usr/bin/"), "", "/xdg/data", at("xdg/data/trellune/"), at("xdg")},
        {"installed, XDG unset", at("usr/bin/"), "", nullptr, at("home/.local/share/trellune/"), at("home")},
        {"installed, XDG folder exists", at("usr/bin/"), "", "/other", at("other/trellune/"), at("other/trellune")},
        {"beside the program", at("portable/"), "", "/xdg/data", at("portable/media/"), ""},
        {"--media", at("usr/bin/"), at("other"), "/xdg/data", at("other/"), ""},
        {"installed, XDG below a plain file", at("usr/bin/"), "", "/blocker/data", "", ""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "usr/share");
        fs::remove_all(dir / "xdg");
        fs::remove_all(dir / "home");
        fs::remove_all(dir / "other/trellune");
        fs::create_directories(dir / "usr/share/trellune/media");
        // The installed media carry options of their own, which must never be read or replaced.
        write_file(dir / "usr/share/trellune/media/opt.tll", "0 0 0 0 0");
        std::string xdg = c.xdg ? at(c.xdg + 1) : "";
        file_places p =
            find_places(c.program, c.option, user_save_folder(c.xdg ? xdg.c_str() : nullptr, at("home").c_str()));
        media_path = p.media;
        save_path = p.saves;

        options_load();
        settings.music_vol = 3;
        settings.level = 12;
        testing::internal::CaptureStderr();
        options_save(true);
        cont_save();
        std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(read_file(dir / "usr/share/trellune/media/opt.tll"), "0 0 0 0 0");
        EXPECT_EQ(read_file(dir / "blocker"), "a plain file");
        if (c.saved_in.empty()) {
            EXPECT_EQ(err, "Couldn't save opt.tll\nCouldn't save cont.tll\n");
            EXPECT_EQ(settings.music_vol, 3);  // the game plays on with the player's choice
            EXPECT_EQ(settings.level, 12);
            continue;
        }
        EXPECT_EQ(err, "");
        EXPECT_EQ(save_folder(), c.saved_in);
        EXPECT_EQ(read_file(c.saved_in + "opt.tll"), "3 8 0 0 1 1 0");
        EXPECT_EQ(read_file(c.saved_in + "cont.tll"), "12");
        EXPECT_FALSE(fs::exists(dir / "xdg") && c.made != at("xdg")) << "a folder nobody needed";
        if (!c.made.empty()) {
            struct stat st;
            ASSERT_EQ(stat(c.made.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.made;
            ASSERT_EQ(stat(c.saved_in.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.saved_in;
        }

        // The next start reads them back from the same place.
        settings = settings_state{};
        settings.level = 1;
        options_load();
        cont_load();
        EXPECT_EQ(settings.music_vol, 3);
        EXPECT_EQ(settings.level, 12);
    }
}

}  // namespace
