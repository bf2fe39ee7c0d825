/*
 * Works out the folders the game reads and writes, and makes text safe to print on a terminal. The
 * running program's folder, the player's data folder and an optional --media choice feed into
 * find_places, which picks the media and save folders. make_private_folder then creates the save
 * folder and any missing parents with owner-only access. Every folder result ends in '/' so a file
 * name can simply be appended. The functions keep no shared state.
 */
#include "core/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// An empty folder stays empty, so appending a name gives a path relative to the current folder.
static std::string with_slash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// True only for something that exists and is a folder; stat follows links, so a link to a folder
// counts too.
static bool is_folder(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string program_folder(const char *exe_link, const std::string &program_path)
{
    // Started through PATH, argv[0] is a bare name: only the kernel knows the folder.
    if (exe_link) {
        char real[PATH_MAX];
        // readlink puts no NUL after the text, so n gives its length; a failure (-1) or an empty
        // result falls back to program_path.
        ssize_t n = readlink(exe_link, real, sizeof real - 1);
        if (n > 0) {
            std::string path(real, (size_t)n);
            size_t cut = path.rfind('/');
            // Only an absolute target is used; its folder keeps the trailing '/', so
            // "/opt/x/bin/game" gives "/opt/x/bin/".
            if (path[0] == '/' && cut != std::string::npos)
                return path.substr(0, cut + 1);
        }
    }
    // Both separators count: "dir\game.exe" gives "dir\", and a bare "game" gives "".
    size_t cut = program_path.find_last_of("/\\");
    return cut == std::string::npos ? "" : program_path.substr(0, cut + 1);
}

std::string user_save_folder(const char *xdg_data_home, const char *home)
{
    // Relative XDG paths are to be ignored; they would follow the current folder.
    if (xdg_data_home && xdg_data_home[0] == '/')
        return with_slash(xdg_data_home) + "trellune/";
    // An unset or relative home is replaced by the password database's entry for this user, or by
    // "/" when there is none.
    if (!home || home[0] != '/') {
        const passwd *pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : "/";
    }
    return with_slash(home) + ".local/share/trellune/";
}

file_places find_places(const std::string &program_dir, const std::string &media_option, const std::string &user_saves)
{
    if (!media_option.empty()) {
        std::string media = with_slash(media_option);
        return {media, media};
    }
    std::string beside = program_dir + "media/";
    if (is_folder(beside))
        return {beside, beside};
    std::string installed = program_dir + "../share/trellune/media/";
    if (is_folder(installed)) {
        // Named without the "bin/.." detour in messages and --help.
        if (char *real = realpath(installed.c_str(), nullptr)) {
            installed = with_slash(real);
            free(real);
        }
        return {installed, user_saves};
    }
    return {beside, beside};
}

bool make_private_folder(const std::string &path)
{
    // An empty path is refused; an existing folder counts as success and nothing is made.
    if (path.empty() || is_folder(path))
        return !path.empty();
    // Searching from size()-2 skips a trailing '/': "/a/b/" cuts at index 2, so "/a/" is made
    // first; a cut at 0 is the root, which is never made.
    size_t cut = path.find_last_of('/', path.size() - 2);
    if (cut != std::string::npos && cut > 0 && !make_private_folder(path.substr(0, cut + 1)))
        return false;
    // EEXIST is success only when the thing that already exists is a folder, not a file of that
    // name.
    return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && is_folder(path));
}

// Gives the byte count of a complete, showable UTF-8 sequence at s, or 0 to escape its lead byte.
// Lead bytes 0x80..0xC1 and 0xF5 and above give 0. A NUL fails the continuation test, so the loop
// never reads past the string's end.
static int utf8_length(const unsigned char *s)
{
    int n = s[0] < 0xC2 ? 0 : s[0] < 0xE0 ? 2 : s[0] < 0xF0 ? 3 : s[0] < 0xF5 ? 4 : 0;
    for (int i = 1; i < n; i++)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    // Over-long and surrogate forms, and C1 controls (U+0080..U+009F), are not shown as they are.
    if ((n == 2 && s[0] == 0xC2 && s[1] < 0xA0) || (n == 3 && s[0] == 0xE0 && s[1] < 0xA0) ||
        (n == 3 && s[0] == 0xED && s[1] >= 0xA0) || (n == 4 && s[0] == 0xF0 && s[1] < 0x90) ||
        (n == 4 && s[0] == 0xF4 && s[1] >= 0x90))
        return 0;
    return n;
}

std::string printable(const std::string &text)
{
    std::string out;
    const unsigned char *s = (const unsigned char *)text.c_str();
    for (size_t i = 0; i < text.size();) {
        // ASCII from space to '~' is kept, except backslash. Controls, DEL, backslash and bad
        // sequences become \xNN, so "a\tb" prints as "a\x09b".
        int n = s[i] >= 0x80 ? utf8_length(s + i) : s[i] >= 0x20 && s[i] != 0x7F && s[i] != '\\' ? 1 : 0;
        if (n > 0) {
            out.append(text, i, (size_t)n);
            i += (size_t)n;
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", s[i]);
            out += hex;
            // Escaping goes one byte at a time: a broken sequence escapes only its lead byte, and
            // scanning resumes at the next byte.
            i++;
        }
    }
    return out;
}
