// The saves read and written alike (custom.tll, progress.tll, keys.tll): files
// an older or newer game, an editor or a full disk left, and two copies of the
// game saving at once.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "core/keymap.h"
#include "core/save_file.h"
#include "core/settings.h"
#include "game/custom_levels.h"
#include "game/level_code.h"
#include "game/levels.h"
#include "game/records.h"
#include "render/notice.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Builds the code of a three-cell level whose only difference is its name; the tests rely on
// different names giving different codes, so custom_find can tell entries apart.
std::string code_of(const std::string &name)
{
    lc_level lv{};
    lv.grid[0] = 14;  // start, tile, goal
    lv.grid[1] = 1;
    lv.grid[2] = 15;
    lv.name = name;
    return lc_encode(lv);
}

// Builds one progress line as records_load accepts it: level number, the given fields, then the
// level's check as eight lowercase hex digits. For example, record_line(3, "1 0 0 9") gives "3 1 0
// 0 9 " followed by level 3's check and a newline.
std::string record_line(int n, const char *rest)
{
    char check[16];
    snprintf(check, sizeof check, " %08x\n", (unsigned int)records_level_check(n));
    return std::to_string(n) + " " + rest + check;
}

// One kind of save as the tests see it: a file of this version holding an old
// entry, the same from a later version, and a change made and saved in play.
struct save_kind {
    // name is the save itself; spare is where a change goes when name holds a later version, as
    // the expected note "Saved in " + spare shows.
    const char *name, *spare;
    // Both return file text holding the entry that has_old looks for; later adds an extra field or
    // word and a higher version in the header.
    std::function<std::string()> current, later;
    // load reads the file into memory, change alters memory and saves, file gives the save_file
    // whose note is checked, and has_change and has_old look at memory after the next load.
    void (*load)();
    void (*change)();
    const save_file &(*file)();
    bool (*has_change)(), (*has_old)();
};

// keys.tll of this version has no header line; 97 is the symbol has_old compares with SDLK_a.
const save_kind kinds[] = {
    {"custom.tll", "custom-2.tll", [] { return "trellune-custom 1\n" + code_of("Old") + "\t1\tOld\n"; },
        [] { return "trellune-custom 2\n" + code_of("Old") + "\t1\tOld\tmore\n"; }, custom_load,
        [] { custom_add(code_of("New"), "New"); }, custom_file, [] { return custom_find(code_of("New")) >= 0; },
        [] { return custom_find(code_of("Old")) >= 0; }},
    {"progress.tll", "progress-2.tll", [] { return "trellune progress 1\n" + record_line(3, "1 0 0 9"); },
        [] { return "trellune progress 2\n" + record_line(3, "1 0 0 9 7"); }, records_load,
        [] { records_level_won(1, 0, 2, 5); }, records_file, [] { return records[1].solved && records[1].undos == 2; },
        [] { return records[3].solved; }},
    {"keys.tll", "keys-2.tll", [] { return std::string("Left 97\n"); },
        [] { return std::string("trellune keys 2\nLeft 97 alt\n"); }, keymap_load,
        [] {
            // Receives the reason a binding is refused; it is not checked here.
            std::string why;
            keymap_bind(KEYMAP_UP, SDLK_w, why);
            keymap_save();
        },
        keymap_file, [] { return keymap_symbols[KEYMAP_UP] == SDLK_w; },
        [] { return keymap_symbols[KEYMAP_LEFT] == SDLK_a; }},
};

class SaveFiles : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        dir = test_media_folder("saves");
        save_path.clear();
        save_locked = save_lock_state{};
        notice = notice_state{};
        settings.level = 1;
        // Each level gets its goal on its own cell, e.g. level 23 at [3][2], so a check drawn from
        // a level's cells differs from level to level.
        memset(level_store, 0, sizeof level_store);
        for (int n = 1; n <= LEVEL_COUNT; n++)
            level_store[n - 1][n % 10][n / 10] = CELL_GOAL;
        // A keys case rebinds KEYMAP_UP, so bindings are reset before and after each test.
        keymap_defaults();
    }
    void TearDown() override
    {
        // READ_ONLY_FOLDER leaves dir at 0555; without write rights back, remove_all could not
        // delete its files.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        keymap_defaults();
        save_locked = save_lock_state{};
        notice = notice_state{};
    }
    void write(const char *name, const std::string &text) { std::ofstream(dir / name, std::ios::binary) << text; }
    std::string read(const char *name) { return read_whole(dir / name); }
};

// Runs body in a child process as a user of no rights (root writes anywhere);
// its failures are printed there and fail the test here.
void as_nobody(const std::function<void()> &body)
{
    // Flushing before fork keeps buffered output from being printed by both the parent and the
    // child.
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        // Group is changed before user, since after setuid the process may no longer change its
        // group; exit status 2 marks a failed switch.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        body();
        fflush(stdout);
        // _exit skips the child's copy of the test run's shutdown; the exit status alone carries
        // the child's failures back.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// After a save, the next start finds the change, or the player was told that
// nothing was written: never "Saved" with nothing written.
TEST_F(SaveFiles, EachSaveIsWrittenOrSaysWhyNot)
{
    enum condition { EMPTY, BYTE_ORDER_MARK, LATER_VERSION, FOLDER_IN_ITS_PLACE, READ_ONLY_FOLDER };
    const struct {
        const char *what;
        condition c;
        const char *note;  // the player's word on the save, less the file's name
    } conditions[] = {
        {"empty", EMPTY, "Saved"},
        {"byte-order mark", BYTE_ORDER_MARK, "Saved"},
        {"later version", LATER_VERSION, "Saved in "},
        {"a folder in its place", FOLDER_IN_ITS_PLACE, "Not saved: %s could not be read"},
        {"read-only folder", READ_ONLY_FOLDER, "Not saved: %s could not be written"},
    };
    for (const save_kind &k : kinds)
        for (const auto &c : conditions) {
            SCOPED_TRACE(std::string(k.name) + ", " + c.what);
            fs::permissions(dir, fs::perms::owner_all);
            fs::remove_all(dir);
            fs::create_directories(dir);
            notice = notice_state{};
            // The byte-order mark is put before a valid file of this version, so the old entry
            // must still load once the mark is passed over.
            std::string before = c.c == EMPTY ? ""
                : c.c == BYTE_ORDER_MARK      ? "\xEF\xBB\xBF" + k.current()
                : c.c == LATER_VERSION        ? k.later()
                                              : k.current();
            // A folder with something inside stands where the file goes, so it can be neither read
            // nor replaced.
            if (c.c == FOLDER_IN_ITS_PLACE)
                fs::create_directories(dir / k.name / "inside");
            else
                write(k.name, before);
            char note[96];
            // Only the "Not saved" notes hold %s, so snprintf ignores the name for the others,
            // e.g. "Not saved: keys.tll could not be written".
            snprintf(note, sizeof note, c.note, k.name);
            std::string want = c.c == LATER_VERSION ? note + std::string(k.spare) : note;
            auto play = [&] {
                testing::internal::CaptureStderr();
                k.load();
                k.change();
                testing::internal::GetCapturedStderr();
                EXPECT_EQ(save_file_note(k.file()), want);
                if (c.c == LATER_VERSION) {
                    ASSERT_FALSE(notice.lines.empty());
                    EXPECT_NE(notice.lines[0].find(std::string("go to ") + k.spare), std::string::npos)
                        << notice.lines[0];
                }
            };
            // Running as user 65534 makes the 0555 folder refuse writes even when the tests run as
            // root; the child's changes never reach this process, so the reload below sees only
            // the file.
            if (c.c == READ_ONLY_FOLDER) {
                fs::permissions(dir, fs::perms(0555));
                as_nobody(play);
            } else {
                play();
            }
            // The next start.
            testing::internal::CaptureStderr();
            k.load();
            testing::internal::GetCapturedStderr();
            // "Saved in" counts too: after a reload the change must be found, so load also reads
            // the spare file.
            bool saved = want.compare(0, 5, "Saved") == 0;
            EXPECT_EQ(k.has_change(), saved);
            // The old entry comes back only where this version's file could still be read: behind
            // the byte-order mark, or in the unwritable folder.
            EXPECT_EQ(k.has_old(), c.c == BYTE_ORDER_MARK || c.c == READ_ONLY_FOLDER);
            if (c.c == FOLDER_IN_ITS_PLACE) {
                EXPECT_TRUE(fs::is_directory(dir / k.name / "inside"));
            } else if (c.c != EMPTY && c.c != BYTE_ORDER_MARK) {
                EXPECT_EQ(read(k.name), before) << "kept as it was";
            }
        }
}

// Copies of the game that each loaded the same file. In turn: each save of one
// comes between two of the other's, on a list that does not know them; at once:
// their saves race, and the lock keeps each read and write together.
void two_copies(bool in_turn, int steps, const std::function<void(int copy, int step)> &save)
{
    // Copy c waits on turn[c] and signals the other on turn[1 - c]. In turn, copy 0 makes its
    // first save unprompted, then the two alternate: 0, 1, 0, 1 and so on. Copy 1's last signal is
    // never read, and the pipe simply holds it.
    int turn[2][2];
    ASSERT_EQ(pipe(turn[0]), 0);
    ASSERT_EQ(pipe(turn[1]), 0);
    fflush(stdout);
    pid_t pids[2];
    for (int copy = 0; copy < 2; copy++) {
        pids[copy] = fork();
        // Each child starts from the memory the parent loaded before the fork, so both copies
        // begin with the same list.
        if (pids[copy] != 0)
            continue;
        char token = 't';
        for (int step = 0; step < steps; step++) {
            if (in_turn && (copy == 1 || step > 0) && ::read(turn[copy][0], &token, 1) != 1)
                _exit(3);
            save(copy, step);
            if (in_turn && ::write(turn[1 - copy][1], &token, 1) != 1)
                _exit(3);
        }
        fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // The parent closes its pipe ends only after both children exit; the children's ends close
    // when they exit.
    for (auto &p : turn) {
        close(p[0]);
        close(p[1]);
    }
}

TEST_F(SaveFiles, TwoCopiesSavingCustomLevelsLoseNothing)
{
    const std::string shared = code_of("Shared"), gone = code_of("Gone");
    for (bool in_turn : {true, false}) {
        SCOPED_TRACE(in_turn ? "in turn" : "at once");
        write("custom.tll", "trellune-custom 1\n" + shared + "\t0\tShared\n" + gone + "\t0\tGone\n");
        custom_load();
        const int steps = 12;
        two_copies(in_turn, steps, [&](int copy, int step) {
            std::string code = code_of(std::to_string(copy) + "-" + std::to_string(step));
            ASSERT_GE(custom_add(code, "Mine"), 0);
            EXPECT_EQ(save_file_note(custom_file()), "Saved");
            // Copy 1 still holds Gone in memory after this, so its later saves must not write it
            // back.
            if (copy == 0 && step == 0) {
                EXPECT_TRUE(custom_remove(custom_find(gone)));
            }
            if (copy == 1 && step == 0)
                custom_mark_won(shared);
        });
        custom_load();
        for (int copy = 0; copy < 2; copy++)
            for (int step = 0; step < steps; step++)
                EXPECT_GE(custom_find(code_of(std::to_string(copy) + "-" + std::to_string(step))), 0)
                    << copy << "-" << step;
        EXPECT_EQ(custom_find(gone), -1) << "removed by one copy: the other's saves do not bring it back";
        ASSERT_GE(custom_find(shared), 0);
        EXPECT_TRUE(custom_levels[custom_find(shared)].won);
        // Shared plus 2 × 12 added levels gives 25 entries.
        EXPECT_EQ(custom_levels.size(), 1u + 2 * steps);
    }
}

TEST_F(SaveFiles, TwoCopiesSavingRecordsKeepTheBetterOfEach)
{
    for (bool in_turn : {true, false}) {
        SCOPED_TRACE(in_turn ? "in turn" : "at once");
        fs::remove(dir / "progress.tll");
        records_load();
        const int steps = 12;
        two_copies(in_turn, steps, [&](int copy, int step) {
            // Copy 0 wins the odd levels 1 to 23 and copy 1 the even levels 2 to 24, so all of 1
            // to 24 are solved and 25 is reached.
            records_level_won(1 + 2 * step + copy, copy, step, 10);
            // Both solve level 40: one with fewer hints, the other with fewer undos.
            if (step == 0)
                records_level_won(40, copy == 0 ? 0 : 2, copy == 0 ? 5 : 1, 50 + copy);
            EXPECT_EQ(save_file_note(records_file()), "Saved");
        });
        records_load();
        for (int n = 1; n <= 2 * steps; n++)
            EXPECT_TRUE(records[n].solved) << n;
        EXPECT_TRUE(records[2 * steps + 1].reached);
        EXPECT_EQ(records[40].hints, 0);
        EXPECT_EQ(records[40].undos, 1);
        EXPECT_EQ(records[40].seconds, 50);
    }
}

}  // namespace
