// The level file: 80 levels of 100 raw bytes, row by row.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/state.h"
#include "game/levels.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

class Levels : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        dir = test_media_folder("levels");
        spoil();
    }
    // Left-overs from another read must not survive.
    static void spoil()
    {
        for (auto &level : level_store)
            for (auto &column : level)
                for (int &code : column)
                    code = 7;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string &bytes) { std::ofstream(dir / "level.txt", std::ios::binary) << bytes; }
    static int code_at(int offset) { return level_store[offset / 100][offset % 10][offset / 10 % 10]; }
};

TEST_F(Levels, EveryByteIsOneCellInLevelRowColumnOrder)
{
    std::string bytes(8000, '\0');
    for (int i = 0; i < 8000; i++)
        bytes[i] = (char)((i * 7 + i / 100) % 22);
    bytes[10] = 10;  // not line ends: arrows
    bytes[13] = 13;
    bytes += std::string(300, '\x05');  // past the 80 levels: not read
    write(bytes);
    levels_read();
    for (int i = 0; i < 8000; i++)
        ASSERT_EQ(code_at(i), (unsigned char)bytes[i]) << "byte " << i;

    // The same bytes by name.
    EXPECT_EQ(level_store[0][0][1], CELL_ARROW_RIGHT);  // byte 10: level 1, row 1, column 0
    EXPECT_EQ(level_store[0][3][1], CELL_ARROW_DOWN);   // byte 13: row 1, column 3
    EXPECT_EQ(level_store[1][0][0], bytes[100]);        // byte 100: level 2, row 0, column 0
    EXPECT_EQ(level_store[0][9][0], bytes[9]);
    EXPECT_EQ(level_store[79][9][9], bytes[7999]);
}

// Codes 0..21 are kept; every other byte value, read signed or not, is a hole.
TEST_F(Levels, CodesOutsideTheCellRangeAreEmpty)
{
    std::string bytes(8000, '\x01');
    for (int v = 0; v < 256; v++)
        bytes[v] = (char)v;
    write(bytes);
    levels_read();
    for (int v = 0; v < 256; v++)
        EXPECT_EQ(code_at(v), v <= CELL_LAST ? v : CELL_EMPTY) << "byte value " << v;
    EXPECT_EQ(code_at(256), 1);
}

TEST_F(Levels, ShortFileEndsInEmptyCells)
{
    write(std::string(150, '\x05'));
    levels_read();
    EXPECT_EQ(code_at(0), 5);
    EXPECT_EQ(code_at(149), 5);
    for (int i = 150; i < 8000; i++)
        ASSERT_EQ(code_at(i), CELL_EMPTY) << "byte " << i;
}

// Only a regular file is read: a FIFO named level.txt once blocked start-up for
// good (the alarm ends the test if it ever does again), a folder gives nothing.
TEST_F(Levels, MissingEmptyOrIrregularFileLeavesEveryLevelEmpty)
{
    const char *kinds[] = {"missing", "empty", "fifo", "folder"};
    for (const char *kind : kinds) {
        fs::remove_all(dir / "level.txt");
        if (strcmp(kind, "empty") == 0)
            write("");
        if (strcmp(kind, "fifo") == 0) {
            ASSERT_EQ(mkfifo((dir / "level.txt").c_str(), 0600), 0);
        }
        if (strcmp(kind, "folder") == 0)
            fs::create_directory(dir / "level.txt");
        spoil();
        alarm(20);
        levels_read();
        alarm(0);
        for (int i = 0; i < 8000; i++)
            ASSERT_EQ(code_at(i), CELL_EMPTY) << kind << " byte " << i;
    }
}

}  // namespace

namespace {

// names.txt: what the level tool names; a damaged line is skipped, and
// without a group for level 1 the groups are the picture sets of ten.
TEST_F(Levels, NamesAreReadLineByLineAndGroupsFallBackToSetsOfTen)
{
    std::ofstream(dir / "names.txt") << "# made by the tool\n"
                                        "group 1 Tiles\n"
                                        "level 1 First steps\n"
                                        "level 2\n"
                                        "level 81 Too far\n"
                                        "level x Junk\n"
                                        "group 1 Again\n"
                                        "group 11 Arrows\n"
                                        "level 11 One-way street\r\n";
    level_names_read();
    EXPECT_EQ(level_title(1), "First steps");
    EXPECT_EQ(level_title(2), "");
    EXPECT_EQ(level_title(11), "One-way street");
    EXPECT_EQ(level_title(81), "");
    ASSERT_EQ(level_groups.size(), 2u);
    EXPECT_EQ(level_groups[1].name, "Arrows");
    EXPECT_EQ(level_group_of(10), 0);
    EXPECT_EQ(level_group_of(80), 1);

    for (const char *text : {"", "group 11 Arrows\n"}) {
        std::ofstream(dir / "names.txt") << text;
        level_names_read();
        ASSERT_EQ(level_groups.size(), 8u) << text;
        EXPECT_EQ(level_groups[7].first, 71);
        EXPECT_EQ(level_groups[7].name, "Levels 71-80");
        EXPECT_EQ(level_title(11), "");
    }
}

}  // namespace
