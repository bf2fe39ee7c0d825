// The player's keys: binding and its refusals, keys.tll both ways, and what
// the keys then give the input record.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/input.h"
#include "core/keymap.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder for keys.tll, removed at the end, and the bindings are reset
// before and after, so no test sees another's keys.
class Keymap : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        dir = test_media_folder("keys");
        save_path.clear();
        keymap_defaults();
    }
    void TearDown() override
    {
        keymap_defaults();
        fs::remove_all(dir);
    }
    std::string read(const char *name) { return read_whole(dir / name); }
};

// Binding Right to D makes D the move and leaves the right arrow unbound; binding Undo to Z does
// the same to U.
TEST_F(Keymap, BindingMovesTheKeyAndFreesTheOldOne)
{
    std::string why;
    ASSERT_TRUE(keymap_bind(KEYMAP_RIGHT, SDLK_d, why));
    ASSERT_TRUE(keymap_bind(KEYMAP_UNDO, SDLK_z, why));
    struct {
        int symbol, code;
    } cases[] = {
        {SDLK_d, KEY_RIGHT}, {SDLK_RIGHT, KEY_UNBOUND},  // given up: no longer a move
        {SDLK_z, 'u'},                                   // the undo the game reads
        {SDLK_u, KEY_UNBOUND}, {SDLK_KP6, KEY_RIGHT},    // the keypad keeps its fixed meaning
        {SDLK_LEFT, KEY_LEFT}, {SDLK_RETURN, KEY_SELECT}, {SDLK_ESCAPE, KEY_BACK},
        {39, KEY_RIGHT},  // the handheld's own right arrow
    };
    for (const auto &c : cases)
        EXPECT_EQ(key_translate(c.symbol), c.code) << c.symbol;
    // After the reset a key no action holds, like D, comes through as its own symbol, while a move
    // key that was given up gives KEY_UNBOUND.
    keymap_defaults();
    EXPECT_EQ(key_translate(SDLK_RIGHT), KEY_RIGHT);
    EXPECT_EQ(key_translate(SDLK_d), SDLK_d);
}

// The why line must match exactly: a conflict names the action that holds the key, and a refused
// key says the game keeps it.
TEST_F(Keymap, ConflictsAndTheGamesOwnKeysAreRefusedWithALine)
{
    struct {
        int action, symbol;
        const char *why;
    } cases[] = {
        {KEYMAP_UP, SDLK_DOWN, "Down arrow is taken by Down"}, {KEYMAP_HINT, SDLK_u, "U is taken by Undo"},
        {KEYMAP_UP, SDLK_ESCAPE, "Escape is kept by the game"}, {KEYMAP_UP, SDLK_RETURN, "Return is kept by the game"},
        {KEYMAP_UP, SDLK_5, "5 is kept by the game"},
        {KEYMAP_HINT, SDLK_y, "Y is kept by the game"},  // Redo's: it would hint and never redo
    };
    for (const auto &c : cases) {
        std::string why;
        EXPECT_FALSE(keymap_bind(c.action, c.symbol, why)) << c.why;
        EXPECT_EQ(why, c.why);
    }
    // No refused binding changed Up, and binding an action to the key it already has is accepted.
    EXPECT_EQ(keymap_symbols[KEYMAP_UP], SDLK_UP);
    std::string why;
    EXPECT_TRUE(keymap_bind(KEYMAP_UP, SDLK_UP, why)) << "its own key again";
}

TEST_F(Keymap, KeysFileRoundTripsBySafeSave)
{
    std::string why;
    ASSERT_TRUE(keymap_bind(KEYMAP_LEFT, SDLK_a, why));
    ASSERT_TRUE(keymap_bind(KEYMAP_PAUSE, SDLK_SPACE, why));
    // Each binding is written as the action's name and the symbol's number, as "Left 97" for A and
    // "Pause 32" for Space shows.
    ASSERT_TRUE(keymap_save());
    std::string text = read("keys.tll");
    EXPECT_NE(text.find("Left 97\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Pause 32\n"), std::string::npos) << text;
    keymap_defaults();
    keymap_load();
    EXPECT_EQ(keymap_symbols[KEYMAP_LEFT], SDLK_a);
    EXPECT_EQ(keymap_symbols[KEYMAP_PAUSE], SDLK_SPACE);
    // Loading the file and writing the text again must give the same bytes.
    EXPECT_EQ(keymap_text(), text);
}

// What the player bound comes back at the next start, whatever the order of
// the moves: a key may go to an action whose line keys.tll writes earlier than
// the line of the action that gives it up.
TEST_F(Keymap, EveryRebindingSurvivesASaveAndARead)
{
    // In "arrows turned round" Up first moves to W, freeing the up arrow for Down, then takes the
    // down arrow Down gave up, so the arrows end swapped.
    struct step {
        int action, symbol;
    };
    struct {
        const char *name;
        std::vector<step> steps;
    } cases[] = {
        {"swap two keys", {{KEYMAP_UNDO, SDLK_z}, {KEYMAP_RESTART, SDLK_u}, {KEYMAP_UNDO, SDLK_r}}},
        {"Up onto Undo's old key", {{KEYMAP_UNDO, SDLK_z}, {KEYMAP_UP, SDLK_u}}},
        {"Down onto Hint's old key", {{KEYMAP_HINT, SDLK_k}, {KEYMAP_DOWN, SDLK_h}}},
        {"a chain",
            {{KEYMAP_MINIMISE, SDLK_m}, {KEYMAP_SAVEQUIT, SDLK_BACKQUOTE}, {KEYMAP_PAUSE, SDLK_q},
                {KEYMAP_LEFT, SDLK_p}}},
        {"arrows turned round", {{KEYMAP_UP, SDLK_w}, {KEYMAP_DOWN, SDLK_UP}, {KEYMAP_UP, SDLK_DOWN}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        keymap_defaults();
        std::string why;
        for (const step &s : c.steps)
            ASSERT_TRUE(keymap_bind(s.action, s.symbol, why)) << why;
        // Snapshot of the bindings before saving, to compare with what loading gives back.
        std::vector<int> bound(keymap_symbols, keymap_symbols + KEYMAP_COUNT);
        ASSERT_TRUE(keymap_save());
        keymap_defaults();
        testing::internal::CaptureStderr();
        keymap_load();
        // Empty standard error means no line of the saved file was refused.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(std::vector<int>(keymap_symbols, keymap_symbols + KEYMAP_COUNT), bound);
    }
}

// Each damaged line is passed over with a line on standard error; the rest count.
TEST_F(Keymap, DamagedLinesAreIgnoredOneByOne)
{
    // 273 and 27 are SDL's Up arrow and Escape, and 121 is Y, the key kept for Redo; "Left 99999"
    // and "Left -4" each count as one refused line.
    struct {
        const char *name;
        const char *text;
        int left, lines_told;
    } cases[] = {
        {"good", "Left 97\n", SDLK_a, 0},
        {"unknown action", "Jump 97\n", SDLK_LEFT, 1},
        {"no symbol", "Left\n", SDLK_LEFT, 1},
        {"symbol not a number", "Left abc\n", SDLK_LEFT, 1},
        {"symbol out of range", "Left 99999\nLeft -4\n", SDLK_LEFT, 2},
        {"trailing words", "Left 97 98\n", SDLK_LEFT, 1},
        {"a key another action has", "Left 273\n", SDLK_LEFT, 1},
        {"the game's own key", "Left 27\n", SDLK_LEFT, 1},
        {"blank lines and CRLF", "\n\r\nLeft 97\r\n", SDLK_a, 0},
        {"binary", "\x01\x02\xff Left", SDLK_LEFT, 1},
        {"good after bad", "Left x\nLeft 97\n", SDLK_a, 1},
        {"two lines on one key: the later gives way", "Left 97\nUp 97\n", SDLK_a, 1},
        {"redo's key", "Left 121\n", SDLK_LEFT, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        keymap_parse(c.text);
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(keymap_symbols[KEYMAP_LEFT], c.left);
        // Each refusal must write exactly one line, so the number of newlines is the number of
        // refused lines.
        EXPECT_EQ((int)std::count(told.begin(), told.end(), '\n'), c.lines_told) << told;
        // No case names Up, so it must keep its default through every case.
        EXPECT_EQ(keymap_symbols[KEYMAP_UP], SDLK_UP);
    }
}

// A keys.tll that cannot be read is never replaced by a save.
TEST_F(Keymap, AnUnreadableFileIsKept)
{
    // A 5000-byte file of x's: loading reports it by naming keys.tll, and the save that follows
    // must refuse and leave those bytes as they were.
    std::string big(5000, 'x');
    std::ofstream(dir / "keys.tll", std::ios::binary) << big;
    testing::internal::CaptureStderr();
    keymap_load();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("keys.tll"), std::string::npos);
    EXPECT_FALSE(keymap_save());
    EXPECT_EQ(read("keys.tll"), big);
    fs::remove(dir / "keys.tll");
    // With the file gone, loading finds nothing, and saving succeeds again.
    keymap_load();
    EXPECT_TRUE(keymap_save());
}

}  // namespace
