// The player's own levels (custom.tll): round trip, damaged lines, files that
// are not ours, and the bound on the list.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/save_file.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/custom_levels.h"
#include "game/level_code.h"
#include "render/notice.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The code of a small playable level; name makes each one its own.
std::string code_of(const std::string &name, int look = 0)
{
    lc_level lv{};
    lv.grid[0] = 14;  // start, tile, goal
    lv.grid[1] = 1;
    lv.grid[2] = 15;
    lv.name = name;
    lv.look = look;
    return lc_encode(lv);
}

class CustomLevels : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        dir = test_media_folder("custom");
        save_path.clear();
        notice = notice_state{};
        custom_levels.clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string &text) { std::ofstream(dir / "custom.tll", std::ios::binary) << text; }
    std::string read() { return read_whole(dir / "custom.tll"); }
};

TEST_F(CustomLevels, ChangesAreSavedAndReadBack)
{
    const std::string a = code_of("Ring"), b = code_of("Ladder", 4), c = code_of("Ladder two", 4);
    custom_load();  // no file yet
    EXPECT_TRUE(custom_levels.empty());
    EXPECT_EQ(custom_add(a, "  My ring"), 0);
    EXPECT_EQ(custom_add(b, "Ladder"), 1);
    EXPECT_EQ(custom_add(a, "Again"), 0) << "a level is listed once";
    EXPECT_EQ(custom_add(" " + a, "Again"), -1) << "only a code as the game writes it";
    EXPECT_EQ(custom_add("T1AAAA", "bad"), -1);
    custom_mark_won(a);
    custom_mark_won(code_of("not listed"));
    EXPECT_EQ(read(), "trellune-custom 1\n" + a + "\t1\tMy ring\n" + b + "\t0\tLadder\n");

    EXPECT_TRUE(custom_replace(0, a, "Renamed")) << "a new name keeps the win";
    EXPECT_TRUE(custom_levels[0].won);
    EXPECT_TRUE(custom_replace(0, code_of("Ring", 3), "Renamed"));
    EXPECT_FALSE(custom_levels[0].won) << "an edited level is not won yet";
    EXPECT_FALSE(custom_replace(0, b, "Twice")) << "b is listed already";
    EXPECT_TRUE(custom_replace(1, c, "Edited"));
    EXPECT_TRUE(custom_remove(0));
    EXPECT_FALSE(custom_remove(5));
    custom_mark_won(c);

    custom_levels.clear();
    custom_load();
    ASSERT_EQ(custom_levels.size(), 1u);
    EXPECT_EQ(custom_levels[0].code, c);
    EXPECT_EQ(custom_levels[0].name, "Edited");
    EXPECT_TRUE(custom_levels[0].won);
}

TEST_F(CustomLevels, DamagedLinesAreSkippedOneByOne)
{
    const std::string a = code_of("A"), b = code_of("B"), d = code_of("D");
    std::string broken = d;
    broken[5] = broken[5] == 'A' ? 'B' : 'A';
    const struct {
        const char *what;
        std::string line;
    } cases[] = {
        {"damaged code", broken + "\t0\tD\n"},
        {"won 2", d + "\t2\tD\n"},
        {"no name field", d + "\t1\n"},
        {"spaces for tabs", d + " 1 D\n"},
        {"blank before the code", " " + d + "\t1\tD\n"},
        {"listed twice", a + "\t1\tagain\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        write("trellune-custom 1\n" + a + "\t0\tFirst\n" + c.line + b + "\t1\tLast\r\n");
        testing::internal::CaptureStderr();
        custom_load();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("custom.tll:3:"), std::string::npos) << err;
        ASSERT_EQ(custom_levels.size(), 2u);
        EXPECT_EQ(custom_levels[0].name, "First");
        EXPECT_EQ(custom_levels[1].code, b);
        EXPECT_TRUE(custom_levels[1].won);
    }
}

// A file that is no custom levels file of this version, or far too big to be
// one, is never read whole nor replaced. A later version's goes on beside it.
TEST_F(CustomLevels, AFileNotOursIsKept)
{
    const std::string big = "trellune-custom 1\n" + std::string(CUSTOM_FILE_MOST, '#');
    const struct {
        std::string text;
        bool saved_beside;
    } cases[] = {{"trellune-custom 2\n", true}, {"garbage", false}, {big, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        write(c.text);
        fs::remove(dir / "custom-2.tll");
        testing::internal::CaptureStderr();
        custom_load();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("custom.tll"), std::string::npos);
        EXPECT_TRUE(custom_levels.empty());
        EXPECT_EQ(custom_add(code_of("new"), "new"), 0) << "played this run";
        EXPECT_EQ(custom_save(), c.saved_beside);
        EXPECT_EQ(fs::exists(dir / "custom-2.tll"), c.saved_beside);
        EXPECT_EQ(read(), c.text);
        custom_levels.clear();
    }
    // At the next start the spare is read, and its damage is told by its own name.
    write("trellune-custom 2\n");
    std::ofstream(dir / "custom-2.tll", std::ios::binary) << "trellune-custom 1\nnot a level\n";
    testing::internal::CaptureStderr();
    custom_load();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("custom-2.tll:2: damaged line skipped"), std::string::npos);
}

TEST_F(CustomLevels, TheListIsBoundedAndTheFileKeepsWhatItCannotShow)
{
    // A file with more lines than the list holds loads the first ones.
    std::vector<custom_entry> many;
    for (int i = 0; i <= CUSTOM_MOST + 1; i++)
        many.push_back({code_of("Level " + std::to_string(i)), "", false});
    std::string beyond = many[CUSTOM_MOST + 1].code + "\t1\tAs  it was\n";  // a name the game would trim
    write(custom_format(many).substr(0, custom_format(many).rfind(many.back().code)) + beyond);
    testing::internal::CaptureStderr();
    custom_load();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("custom.tll:302:"), std::string::npos);
    ASSERT_EQ(custom_levels.size(), (size_t)CUSTOM_MOST);
    EXPECT_EQ(custom_levels.back().code, many[CUSTOM_MOST - 1].code);
    EXPECT_EQ(custom_add(many.back().code, ""), -1);

    // Saves write the lines past the list back as they were; a level deleted
    // makes room for the first of them.
    custom_mark_won(many[0].code);
    EXPECT_EQ(read().substr(read().size() - beyond.size()), beyond);
    EXPECT_TRUE(custom_remove(0));
    ASSERT_EQ(custom_levels.size(), (size_t)CUSTOM_MOST);
    EXPECT_EQ(custom_levels.back().code, many[CUSTOM_MOST].code);
    std::string text = read();
    EXPECT_EQ(text.find(many[0].code), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - beyond.size()), beyond);
}

// A save that is a link to nothing is said once, with where it leads; no save
// is tried through it, and each says why it was not written.
TEST_F(CustomLevels, ALinkToNothingIsToldOnceWithItsTarget)
{
    fs::create_symlink(dir / "gone" / "custom.tll", dir / "custom.tll");
    testing::internal::CaptureStderr();
    custom_load();
    EXPECT_EQ(custom_add(code_of("One"), "One"), 0);
    custom_mark_won(code_of("One"));
    EXPECT_EQ(custom_add(code_of("Two"), "Two"), 1);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(notice.lines.size(), 1u) << said;
    EXPECT_NE(notice.lines[0].find((dir / "gone" / "custom.tll").string()), std::string::npos) << notice.lines[0];
    EXPECT_EQ(said, notice.lines[0] + "\n");
    EXPECT_EQ(save_file_note(custom_file()), "Not saved: custom.tll is a link to a missing file");
    EXPECT_TRUE(fs::is_symlink(dir / "custom.tll"));
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

}  // namespace
