// The level compiler: byte layout of the level file and rejection of bad sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "source.h"

namespace {

std::string level_text(int number, const char *rows[10])
{
    std::string s = "level " + std::to_string(number) + "  test\n";
    for (int r = 0; r < 10; r++)
        s += std::string(rows[r]) + "\n";
    return s;
}

const char *PLAIN[10] = {"S1G.......", "..........", "..........", "..........", "..........", "..........",
    "..........", "..........", "..........", ".........."};

TEST(LevelSource, ByteLayoutOfTheLevelFile)
{
    // Level 1 marks row 1 column 0 with a right arrow and row 0 column 9 with a
    // down arrow; level 2 holds a teleport pair at row 0 column 0.
    const char *first[10] = {"S1G......v", ">.........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".......<^9"};
    const char *second[10] = {"aSG......A", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "bcBC......"};
    std::string text = "# a comment\n\n" + level_text(1, first) + "\n" + level_text(2, second);
    for (int n = 3; n <= 80; n++)
        text += level_text(n, PLAIN);
    std::vector<src_level> levels;
    std::string err;
    ASSERT_TRUE(src_parse(text, "t.lvl", levels, err)) << err;
    ASSERT_EQ(levels.size(), 80u);

    std::string bytes = src_encode(levels);
    ASSERT_EQ(bytes.size(), 8000u);
    EXPECT_EQ(bytes[0], 14);   // level 1, row 0, column 0: start
    EXPECT_EQ(bytes[9], 13);   // down arrow is byte 13, not a line end
    EXPECT_EQ(bytes[10], 10);  // level 1, row 1, column 0: right arrow is byte 10
    EXPECT_EQ(bytes[97], 12);
    EXPECT_EQ(bytes[98], 11);
    EXPECT_EQ(bytes[99], 9);
    EXPECT_EQ(bytes[100], 16);  // level 2, row 0, column 0
    EXPECT_EQ(bytes[109], 19);
    EXPECT_EQ(std::string(bytes.data() + 190, 4), std::string("\x11\x12\x14\x15"));
    EXPECT_EQ(bytes[7900], 14);  // level 80 starts at byte 7900

    // The written file holds exactly these bytes.
    std::string path = testing::TempDir() + "level_layout.txt";
    ASSERT_TRUE(src_compile(levels, path, err)) << err;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), bytes);
    remove(path.c_str());

    // Formatting a level gives text that parses back to the same grid.
    std::vector<src_level> again;
    ASSERT_TRUE(src_parse(src_format(levels[1]), "f.lvl", again, err)) << err;
    EXPECT_EQ(0, memcmp(again[0].grid, levels[1].grid, 100));
}

// The names the game shows: a group per source file, named by the words of the
// file's name; a title per level, its comment up to a colon.
TEST(LevelSource, NamesComeFromFileNamesAndComments)
{
    std::vector<src_level> levels;
    std::string err;
    std::string one = "level 1  First steps: walk over every tile.\n", two = "level 2  Ladder.\n", three = "level 3\n";
    for (int r = 0; r < 10; r++) {
        one += std::string(PLAIN[r]) + "\n";
        two += std::string(PLAIN[r]) + "\n";
        three += std::string(PLAIN[r]) + "\n";
    }
    ASSERT_TRUE(src_parse(one + "\n" + two, "levels/01-02_plain_tiles.lvl", levels, err)) << err;
    ASSERT_TRUE(src_parse(three, "levels/03-03_arrows.lvl", levels, err)) << err;
    EXPECT_EQ(src_names(levels),
        "# Level and group names for the game, made by leveltool compile.\n"
        "group 1 Plain tiles\n"
        "level 1 First steps\n"
        "level 2 Ladder\n"
        "group 3 Arrows\n"
        "level 3\n");
}

TEST(LevelSource, MalformedSourcesAreRejected)
{
    struct bad_case {
        const char *what;
        std::string text;
        const char *message;
    };
    std::string rows;
    for (int r = 1; r < 10; r++)
        rows += "..........\n";
    std::string nine;
    for (int r = 1; r < 9; r++)
        nine += "..........\n";
    const bad_case cases[] = {
        {"short row", "level 1\nS1G......\n" + rows, "row has 9 cells"},
        {"long row", "level 1\nS1G........\n" + rows, "row has 11 cells"},
        {"nine rows", "level 1\nS1G.......\n" + nine, "has 9 rows"},
        {"eleven rows", "level 1\nS1G.......\n" + rows + "..........\n", "more than 10 rows"},
        {"unknown symbol", "level 1\nS1G..x....\n" + rows, "unknown symbol 'x'"},
        {"zero is not a symbol", "level 1\nS1G..0....\n" + rows, "unknown symbol '0'"},
        {"two starts", "level 1\nS1GS......\n" + rows, "two starts"},
        {"no start", "level 1\n.1G.......\n" + rows, "no start"},
        {"no goal", "level 1\nS11.......\n" + rows, "no goal"},
        {"two goals", "level 1\nS1GG......\n" + rows, "two goals"},
        {"lonely teleport", "level 1\nS1Gb......\n" + rows, "teleport b without its partner"},
        {"lonely partner", "level 1\nS1GC......\n" + rows, "teleport C without its partner"},
        {"doubled teleport", "level 1\nS1GaAa....\n" + rows, "teleport a used 2 times"},
        {"no header", "S1G.......\n" + rows, "expected a \"level N\" line"},
    };
    for (const bad_case &c : cases) {
        std::vector<src_level> out;
        std::string err;
        EXPECT_FALSE(src_parse(c.text, "bad.lvl", out, err)) << c.what;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.compare(0, 8, "bad.lvl:"), 0) << c.what << ": " << err;
    }
}

TEST(LevelSource, CompileNeedsEightyLevelsInOrder)
{
    std::string dir = testing::TempDir();
    std::string a = dir + "lv_a.lvl", b = dir + "lv_b.lvl";
    std::ofstream(a) << level_text(1, PLAIN) << level_text(2, PLAIN);
    std::ofstream(b) << level_text(4, PLAIN);
    std::vector<src_level> levels;
    std::string err;
    EXPECT_FALSE(src_load({a, b}, levels, err));
    EXPECT_NE(err.find("level 4 follows level 2"), std::string::npos) << err;

    levels.clear();
    ASSERT_TRUE(src_load({a}, levels, err)) << err;
    std::string out = dir + "lv_out.txt";
    EXPECT_FALSE(src_compile(levels, out, err));
    EXPECT_NE(err.find("found 2 levels"), std::string::npos) << err;
    EXPECT_FALSE(std::ifstream(out).good());
    remove(a.c_str());
    remove(b.c_str());
}

}  // namespace
