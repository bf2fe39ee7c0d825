// Level codes: every level survives the trip through its code, and a damaged
// code is refused with its reason and loads nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "game/level_code.h"
#include "game/levels.h"

namespace {

// Builds a level from text rows of up to 10 characters, row r filling grid[10r] onward through
// lc_code_of; a character it gives a negative code for becomes 0, so "S1G" as the second row sets
// grid[10] to grid[12].
lc_level level_of(std::initializer_list<const char *> rows, const std::string &name = "", int look = 0)
{
    lc_level lv{};
    int r = 0;
    for (const char *row : rows) {
        for (int c = 0; row[c] && c < 10; c++)
            lv.grid[10 * r + c] = (int8_t)std::max(0, lc_code_of(row[c]));
        r++;
    }
    lv.name = name;
    lv.look = look;
    return lv;
}

// All 100 cells, the name and the look must match.
void expect_same(const lc_level &a, const lc_level &b, const std::string &what)
{
    EXPECT_EQ(memcmp(a.grid, b.grid, 100), 0) << what;
    EXPECT_EQ(a.name, b.name) << what;
    EXPECT_EQ(a.look, b.look) << what;
}

// Only letters, digits, '-' and '_' may appear; an empty string passes.
bool url_safe(const std::string &code)
{
    return code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
        std::string::npos;
}

TEST(LevelCode, ShippedLevelsRoundTrip)
{
    std::ifstream in(TEST_BUILD_DIR "/media/level.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    // 8000 bytes hold 80 boards of 100 cells, level n starting at byte 100 * (n - 1).
    ASSERT_EQ(bytes.size(), 8000u) << "the level file is made by the build";
    // Their titles, "level N Title" lines, as the names of the codes.
    std::vector<std::string> titles(LEVEL_COUNT + 1);
    std::ifstream names(TEST_BUILD_DIR "/media/names.txt");
    int number = 0;
    // "level " is six characters, so the title starts after the first space from index 6: "level
    // 12 Spiral" gives "Spiral", and a line with no such space gives an empty title.
    for (std::string line, word; std::getline(names, line);)
        if (std::istringstream(line) >> word >> number && word == "level" && number >= 1 && number <= LEVEL_COUNT)
            titles[number] = line.substr(line.find(' ', 6) == std::string::npos ? line.size() : line.find(' ', 6) + 1);
    size_t longest = 0;
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        lc_level lv{};
        memcpy(lv.grid, bytes.data() + 100 * (n - 1), 100);
        lv.name = lc_fit_name(titles[n]);
        // Ten levels share each look: levels 1 to 10 get look 0, 11 to 20 look 1.
        lv.look = (n - 1) / 10;
        std::string code = lc_encode(lv), reason;
        EXPECT_TRUE(url_safe(code)) << code;
        longest = std::max(longest, code.size());
        lc_level back{};
        ASSERT_TRUE(lc_decode(code, back, reason)) << "level " << n << ": " << reason;
        expect_same(back, lv, "level " + std::to_string(n));
    }
    printf("longest code of a shipped level: %zu characters\n", longest);
    EXPECT_LE(longest, 120u);
    EXPECT_FALSE(titles[80].empty());
}

TEST(LevelCode, RandomBoardsRoundTripOrAreRefusedForTheirFirstProblem)
{
    // A fixed seed makes every run try the same 3000 boards.
    std::mt19937 rng(2026);
    int played = 0;
    for (int i = 0; i < 3000; i++) {
        lc_level lv{};
        // Mostly empty cells and tiles, like real levels; numbers and arrows, and
        // now and then any code at all.
        for (int8_t &cell : lv.grid) {
            // Of 40 draws, 16 give an empty cell, 16 give code 1, 7 one of codes 2 to 13, and 1
            // any code up to CELL_LAST.
            int r = (int)(rng() % 40);
            cell = (int8_t)(r < 16 ? 0 : r < 32 ? 1 : r < 39 ? 2 + (int)(rng() % 12) : (int)(rng() % (CELL_LAST + 1)));
        }
        // Start and goal may land on one cell, the goal then replacing the start, and random codes
        // may add more of either, so some boards have problems.
        lv.grid[rng() % 100] = CELL_START;
        lv.grid[rng() % 100] = CELL_GOAL;
        // A name of 0 to LC_NAME_MAX characters from '!' to '~', so it never holds a blank.
        for (int k = (int)(rng() % (LC_NAME_MAX + 1)); k > 0; k--)
            lv.name += (char)(33 + rng() % 94);
        lv.look = (int)(rng() % LC_LOOK_COUNT);

        std::string code = lc_encode(lv), reason;
        ASSERT_TRUE(url_safe(code)) << code;
        ASSERT_LE(code.size(), (size_t)LC_CODE_MAX);
        lc_level back{};
        std::vector<std::string> problems = lc_board_problems(lv.grid);
        // A code decodes exactly when the board has no problem; otherwise the reason quotes only
        // the first entry of lc_board_problems.
        if (problems.empty()) {
            ASSERT_TRUE(lc_decode(code, back, reason)) << code << ": " << reason;
            expect_same(back, lv, code);
            played++;
        } else {
            ASSERT_FALSE(lc_decode(code, back, reason)) << code;
            EXPECT_EQ(reason, "This level cannot be played: " + problems[0] + ".");
        }
    }
    EXPECT_GT(played, 100);

    // The longest code there can be: a full name and no cell in a short form.
    lc_level full{};
    memset(full.grid, CELL_TELEPORT_C2, sizeof full.grid);
    full.name = std::string(LC_NAME_MAX, '~');
    EXPECT_EQ(lc_encode(full).size(), (size_t)LC_CODE_MAX);
}

TEST(LevelCode, DamagedCodesAreRefusedWithTheirReason)
{
    // One valid code; with() copies it with a single character replaced.
    const std::string good = lc_encode(level_of({"S1G", ".2>", "aA."}, "Ab", 3));
    auto with = [&](size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    struct bad_case {
        const char *what;
        std::string code;
        const char *reason;
    };
    // Reasons are compared as prefixes below, so an entry may give only the start of a longer
    // message; position 0 carries the code's mark and 1 its version, as the "T1" case shows, and
    // picking B or C at 4 guarantees a real change.
    const bad_case cases[] = {
        {"empty", "", "There is no code."},
        {"only blanks", " \n", "There is no code."},
        {"way too long", std::string(400, 'A'), "The code is too long"},
        {"a star", with(7, '*'), "The code has a character that is not allowed: \"*\"."},
        {"a blank inside", with(7, ' '), "The code has a character that is not allowed."},
        {"not a code of ours", with(0, 'X'), "This is not a Trellune level code"},
        {"another version", with(1, '2'), "The code is for another version of Trellune"},
        {"cut short", good.substr(0, good.size() - 6), "The code is too short"},
        {"only the prefix", "T1", "The code is too short"},
        {"only a T", "T", "The code is too short"},
        {"doubled tail", good + good.substr(good.size() - 4), "The code is too long: it goes on after the level."},
        {"name letter changed", with(4, good[4] == 'B' ? 'C' : 'B'), "The code is damaged"},
        {"check changed", with(good.size() - 1, good.back() == 'A' ? 'B' : 'A'), "The code is damaged"},
        {"two starts", lc_encode(level_of({"S1GS"})), "This level cannot be played: two starts."},
        {"no goal", lc_encode(level_of({"S11"})), "This level cannot be played: no goal."},
        {"lonely teleport", lc_encode(level_of({"S1Gb"})),
            "This level cannot be played: teleport b without its partner."},
        {"doubled teleport", lc_encode(level_of({"S1GaAa"})), "This level cannot be played: teleport a used 2 times."},
    };
    // A refused code must leave the output level as it was, name "kept" and look 5 included.
    lc_level untouched = level_of({"G1S"}, "kept", 5);
    for (const bad_case &c : cases) {
        lc_level out = untouched;
        std::string reason;
        EXPECT_FALSE(lc_decode(c.code, out, reason)) << c.what;
        EXPECT_EQ(reason.compare(0, strlen(c.reason), c.reason), 0) << c.what << ": " << reason;
        expect_same(out, untouched, c.what);
    }

    // Blanks around a pasted code are no damage.
    lc_level out{};
    std::string reason;
    // Leading blanks and a trailing CR LF are stripped before decoding.
    EXPECT_TRUE(lc_decode("  " + good + "\r\n", out, reason)) << reason;
    expect_same(out, level_of({"S1G", ".2>", "aA."}, "Ab", 3), "blanks around");
}

TEST(LevelCode, NamesAreFittedToWhatACodeCarries)
{
    // Names are trimmed, each byte outside printable ASCII (the two bytes of é and the tab)
    // becomes '?', and a name over 32 characters is cut at its last word break, or at 32 when it
    // has none.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"  Spiral  ", "Spiral"},
        {"Caf\xc3\xa9\tnoir", "Caf???noir"},
        {"Out along the row of 2s, and back along it", "Out along the row of 2s, and"},
        {"Abcdefghijklmnopqrstuvwxyz0123456789", "Abcdefghijklmnopqrstuvwxyz012345"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lc_fit_name(c.in), c.out) << c.in;
    // What the encoder writes is the fitted name.
    lc_level lv = level_of({"S1G"}, "  Out along the row of 2s, and back along it"), back{};
    std::string reason;
    ASSERT_TRUE(lc_decode(lc_encode(lv), back, reason)) << reason;
    EXPECT_EQ(back.name, "Out along the row of 2s, and");
}

TEST(LevelCode, BoardProblemsAreAllListed)
{
    // Problems come in this order: unknown codes, starts, goal, then lone teleports, b before C;
    // cell 50 gets 30, which no cell has.
    lc_level lv = level_of({"SSb", "C.."});
    lv.grid[50] = 30;
    std::vector<std::string> expected = {"unknown cell code 30", "two starts", "no goal",
        "teleport b without its partner", "teleport C without its partner"};
    EXPECT_EQ(lc_board_problems(lv.grid), expected);
    std::string why;
    // lc_check_board gives only the first problem, and passes a board with one start and one goal.
    EXPECT_FALSE(lc_check_board(lv.grid, why));
    EXPECT_EQ(why, expected[0]);
    EXPECT_TRUE(lc_check_board(level_of({"S1G"}).grid, why));
}

}  // namespace
