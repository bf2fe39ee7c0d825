/*
 * Reads and writes the versioned save files through one path. Both loading and writing go through
 * read_current. It reads the file in use, strips a byte-order mark and checks the version line. It
 * then accepts the file, switches once to the spare, or locks the file by setting the flag that
 * f.locked points at. A write takes the save-folder lock, re-reads the file, passes its text to
 * the caller's merge and writes the result. not_saved, told and redirected are then turned into
 * the player's message. save_file_load resets this per-run state.
 */
#include "core/save_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "core/notice.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/host.h"

const char *save_file_current(const save_file &f) { return f.redirected ? f.spare : f.name; }

// Goes both to standard error and on screen for 5 * fps frames.
static void tell(const std::string &text)
{
    fprintf(stderr, "%s\n", text.c_str());
    notice_show(text.c_str(), 5 * fps);
}

// The file a dangling link in the save folder leads to; "" when name is none.
static std::string missing_target(const char *name)
{
    std::string path = save_folder() + name;
    struct stat st;
    // Only a link whose target cannot be found counts; a plainly missing file, a non-link, or a
    // link that resolves all give "".
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || stat(path.c_str(), &st) == 0)
        return "";
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    // An unreadable link text still reports the dangling link, shown as "?".
    return n > 0 ? std::string(target, (size_t)n) : "?";
}

// The number of a version line of this kind of file; 0 when line is none.
static long version_of(const save_file &f, const std::string &line)
{
    // With heading "h", the line "h 12" gives 12, while "h 012", "h 1x", "h " or more than nine
    // digits give 0, so 0 also means there is no version line; nine digits keep the number well
    // inside a long.
    std::string head = std::string(f.heading) + " ";
    if (line.compare(0, head.size(), head) != 0)
        return 0;
    std::string number = line.substr(head.size());
    if (number.empty() || number.size() > 9 || number[0] == '0' ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return strtol(number.c_str(), nullptr, 10);
}

// Always returns false, so a caller can lock and return in one statement.
static bool lock(save_file &f, const std::string &why)
{
    *f.locked = true;
    f.lock_why = why;
    return false;
}

// Reads the file this run uses into text. False when there is nothing to read;
// a file that cannot be read is locked, and the player told.
static bool read_current(save_file &f, std::string &text)
{
    // Runs at most twice: the second pass reads the spare after a newer file redirected it, and
    // redirected prevents a further switch.
    for (;;) {
        const char *name = save_file_current(f);
        int r = settings_read_save(name, text, f.most);
        if (r == SAVE_MISSING) {
            text.clear();
            std::string target = missing_target(name);
            // A plainly missing file is not an error: there is nothing to read, and nothing is
            // locked.
            if (target.empty())
                return false;
            tell(std::string(name) + " is a link to " + target + ", which is missing: " + f.what + " not saved");
            return lock(f, std::string(name) + " is a link to a missing file");
        }
        static const char BOM[] = "\xEF\xBB\xBF";
        // The mark is stripped before the empty check, so a file holding only a BOM counts as
        // empty.
        if (r == SAVE_READ && text.compare(0, 3, BOM) == 0)
            text.erase(0, 3);
        if (r == SAVE_READ && text.empty())
            return false;
        // After a failed read, first is empty and the version is 0, so the file falls through to
        // the lock below.
        std::string first = r == SAVE_READ ? text.substr(0, text.find('\n')) : "";
        if (!first.empty() && first.back() == '\r')
            first.pop_back();
        long version = version_of(f, first);
        // Only a higher version moves to the spare. A file of version 3 read by a writer of 2
        // turns to the spare; a higher version found in the spare itself is locked.
        if (version > f.version && !f.redirected) {
            f.redirected = true;
            tell(std::string(name) + " is from a newer version: your " + f.what + " go to " + f.spare);
            continue;
        }
        // Accepted: the exact version, or a file with no version line when this kind of file may
        // lack one.
        if (r == SAVE_READ && (version == f.version || (version == 0 && !f.version_line)))
            return true;
        if (r == SAVE_READ)
            fprintf(stderr, "%s: not a file of %s this version reads\n", name, f.what);
        text.clear();
        // SAVE_UNREADABLE is passed in both cases, so a file of the wrong version is reported to
        // the player as unreadable too.
        settings_lock_if_unreadable(SAVE_UNREADABLE, name, f.what);
        return lock(f, std::string(name) + " could not be read");
    }
}

bool save_file_load(save_file &f, std::string &text)
{
    // Each load starts again from name, unlocked, with no failure recorded.
    f.redirected = false;
    *f.locked = false;
    f.lock_why.clear();
    f.not_saved.clear();
    return read_current(f, text);
}

bool save_file_write(save_file &f, const std::function<std::string(const std::string &)> &merge)
{
    f.not_saved.clear();
    f.told = false;
    // was_locked tells a lock already in place apart from one found during this write.
    bool ok = false, was_locked = *f.locked;
    if (!was_locked) {
        // What another copy wrote since this one read the file is in what is
        // read now: the lock keeps it from writing between the two.
        int held = settings_make_folder() ? host_lock_saves(save_folder()) : HOST_LOCK_NONE;
        if (held == HOST_LOCK_BUSY) {
            f.not_saved = "another copy of the game is saving";
            return false;
        }
        std::string text;
        bool read = read_current(f, text);
        // merge receives "" when the file is missing or empty; a lock found by this re-read skips
        // the write.
        ok = !*f.locked && settings_write_file(save_file_current(f), merge(read ? text : "").c_str());
        host_unlock_saves(held);
        if (!ok && !*f.locked) {
            f.not_saved = std::string(save_file_current(f)) + " could not be written";
            f.told = true;
        }
    }
    if (*f.locked) {
        f.told = !was_locked;  // found now: read_current told the player
        // A file locked before this write gives its reason every time; told stays false, so
        // save_file_tell shows it.
        f.not_saved = f.lock_why.empty() ? std::string(f.name) + " could not be read" : f.lock_why;
    }
    return ok;
}

std::string save_file_note(const save_file &f)
{
    // A failure takes precedence over the redirect; a successful redirected save names the spare.
    if (!f.not_saved.empty())
        return "Not saved: " + f.not_saved;
    return f.redirected ? std::string("Saved in ") + f.spare : "Saved";
}

void save_file_tell(const save_file &f)
{
    // Shown only when the player has not already seen this failure on screen.
    if (!f.not_saved.empty() && !f.told)
        notice_show(save_file_note(f).c_str(), 5 * fps);
}
