// The records a player keeps (progress.tll): round trip, damaged files,
// older saves without them, and which levels may be chosen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/records.h"
#include "render/notice.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

class Records : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        dir = test_media_folder("records");
        save_path.clear();
        save_locked = save_lock_state{};
        notice = notice_state{};
        settings.level = 1;
        // Levels that differ, so each record's check is its own.
        memset(level_store, 0, sizeof level_store);
        for (int n = 1; n <= LEVEL_COUNT; n++)
            level_store[n - 1][n % 10][n / 10] = CELL_GOAL;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string &text) { std::ofstream(dir / "progress.tll", std::ios::binary) << text; }
    std::string read() { return read_whole(dir / "progress.tll"); }
    static std::string line(int n, const char *rest)
    {
        char check[16];
        snprintf(check, sizeof check, " %08x\n", (unsigned int)records_level_check(n));
        return std::to_string(n) + " " + rest + check;
    }
};

TEST_F(Records, RoundTripKeepsTheBestOfEverySolve)
{
    records_load();  // nothing saved: level 1 reached
    EXPECT_TRUE(records[1].reached);
    EXPECT_FALSE(records[1].solved);
    records_level_won(1, 2, 5, 40);
    records_level_won(1, 0, 7, 55);  // fewer hints, more undos, slower
    records_level_won(2, 1, 0, 9);
    EXPECT_EQ(read(), "trellune progress 1\n" + line(1, "1 0 5 40") + line(2, "1 1 0 9") + line(3, "0 -1 -1 -1"));

    level_record kept[LEVEL_COUNT + 1];
    memcpy(kept, records, sizeof kept);
    memset(records, 0, sizeof records);
    records_load();
    for (int n = 0; n <= LEVEL_COUNT; n++) {
        EXPECT_EQ(records[n].reached, kept[n].reached) << n;
        EXPECT_EQ(records[n].solved, kept[n].solved) << n;
        EXPECT_EQ(records[n].hints, kept[n].hints) << n;
        EXPECT_EQ(records[n].undos, kept[n].undos) << n;
        EXPECT_EQ(records[n].seconds, kept[n].seconds) << n;
    }
}

// A damaged line is dropped with a line on stderr; the others stand.
TEST_F(Records, DamagedLinesAreDroppedOneByOne)
{
    struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"too few fields", "5 1 0 0\n"},
        {"a word", "5 yes 0 0 3 00000000\n"},
        {"level 0", "0 1 0 0 3 00000000\n"},
        {"level 81", "81 1 0 0 3 00000000\n"},
        {"solved 2", line(5, "2 0 0 3")},
        {"negative count", line(5, "1 -2 0 3")},
        {"short check", "5 1 0 0 3 abc\n"},
        {"trailing words", line(5, "1 0 0 3").insert(line(5, "1 0 0 3").size() - 1, " more")},
        {"changed level", "5 1 0 0 3 00000000\n"},
        {"second record", line(7, "1 4 4 4")},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        write("trellune progress 1\n" + line(7, "1 0 1 20") + c.text + line(9, "0 -1 -1 -1"));
        testing::internal::CaptureStderr();
        records_load();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("progress.tll:3:"), std::string::npos) << err;
        EXPECT_FALSE(save_locked.progress);
        EXPECT_FALSE(records[5].reached);
        EXPECT_TRUE(records[7].solved);
        EXPECT_EQ(records[7].undos, 1);
        EXPECT_TRUE(records[9].reached);
    }
}

// A file that is no progress file of this version is never replaced; a later
// version's records go on beside it.
TEST_F(Records, AFileOfAnotherKindOrLaterVersionIsKept)
{
    for (const char *text : {"trellune progress 2\n1 1 0 0 3 00000000\n", "garbage", "\n1 1 0 0 0 00000000\n"}) {
        SCOPED_TRACE(text);
        bool later = text[0] == 't';
        write(text);
        fs::remove(dir / "progress-2.tll");
        testing::internal::CaptureStderr();
        records_load();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("progress.tll"), std::string::npos);
        EXPECT_EQ(save_locked.progress, !later);
        records_level_won(1, 0, 0, 1);
        EXPECT_EQ(read(), text);
        EXPECT_EQ(fs::exists(dir / "progress-2.tll"), later);
    }
}

// Older saves have only cont.tll: every level below its number was solved.
TEST_F(Records, OldSavesAreUpgradedFromContTll)
{
    settings.level = 4;
    records_load();
    for (int n = 1; n <= 3; n++) {
        EXPECT_TRUE(records[n].solved) << n;
        EXPECT_EQ(records[n].hints, -1) << "not known: not shown as solved without hints";
    }
    EXPECT_TRUE(records[4].reached);
    EXPECT_FALSE(records[4].solved);
    EXPECT_FALSE(records[5].reached);
    EXPECT_FALSE(fs::exists(dir / "progress.tll")) << "written on the next win only";

    // Reachable: up to the furthest reached and the first unsolved one.
    EXPECT_TRUE(records_reachable(1));
    EXPECT_TRUE(records_reachable(4));
    EXPECT_FALSE(records_reachable(5));
    EXPECT_FALSE(records_reachable(0));
    EXPECT_FALSE(records_reachable(81));
    // A new game (level 1 in memory) keeps the records and what they reach.
    settings.level = 1;
    EXPECT_EQ(records_furthest(), 4);
    records_level_won(4, 0, 0, 12);
    EXPECT_TRUE(records_reachable(5));
    EXPECT_EQ(read().substr(0, 20), "trellune progress 1\n");
}

}  // namespace
