/*
 * Works out where the game's media and save files live and opens them with care. program_folder
 * finds the running program's folder, and user_save_folder finds the per-user data folder.
 * find_places uses both to choose the media folder in this order: --media, media/ beside the
 * program, then the installed share folder. Only the installed case keeps the saves apart from the
 * media. make_private_folder creates a folder chain. open_regular opens only regular files, and
 * open_regular_reason reads errno, so it must be called straight after a failed open_regular.
 */
#include "shell/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

static std::string with_slash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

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
        // readlink does not end the text with a zero byte; n bytes are kept, so
        // "/usr/bin/trellune" gives "/usr/bin/".
        ssize_t n = readlink(exe_link, real, sizeof real - 1);
        if (n > 0) {
            std::string path(real, (size_t)n);
            size_t cut = path.rfind('/');
            if (path[0] == '/' && cut != std::string::npos)
                return path.substr(0, cut + 1);
        }
    }
    // Accepts either slash, so "build\\trellune" gives "build\\"; a bare name gives "", which
    // means the current folder.
    size_t cut = program_path.find_last_of("/\\");
    return cut == std::string::npos ? "" : program_path.substr(0, cut + 1);
}

std::string user_save_folder(const char *xdg_data_home, const char *home)
{
    // Relative XDG paths are to be ignored; they would follow the current folder.
    if (xdg_data_home && xdg_data_home[0] == '/')
        return with_slash(xdg_data_home) + "trellune/";
    // HOME is used only when it is absolute; otherwise the passwd entry is used, and failing that
    // "/".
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
    // --media and the beside folder keep saves with the media.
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
    // Neither folder exists, so the beside path is returned anyway and later messages name where
    // the media were expected.
    return {beside, beside};
}

bool make_private_folder(const std::string &path)
{
    if (path.empty() || is_folder(path))
        return !path.empty();
    // The search starts before any trailing slash. For "/a/b/" the cut is at 2, so "/a/" is made
    // first; for "/a/" the cut is at 0 and the recursion stops.
    size_t cut = path.find_last_of('/', path.size() - 2);
    if (cut != std::string::npos && cut > 0 && !make_private_folder(path.substr(0, cut + 1)))
        return false;
    // EEXIST counts as success only if the path that appeared is a folder, for example one made at
    // the same moment by another process.
    return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && is_folder(path));
}

FILE *open_regular(const std::string &path, bool *missing)
{
    // O_NONBLOCK keeps a FIFO from blocking the open while it waits for a writer; such files are
    // then refused as not regular.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (missing)
        *missing = fd < 0 && (errno == ENOENT || errno == ENOTDIR);
    if (fd < 0)
        return nullptr;
    struct stat st;
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    FILE *f = regular ? fdopen(fd, "rb") : nullptr;
    if (!f) {
        // errno is set to 0 for a file that is not regular, so open_regular_reason says "not a
        // regular file"; when fdopen fails, its own errno is kept.
        int reason = regular ? errno : 0;
        close(fd);
        errno = reason;
    }
    return f;
}

const char *open_regular_reason() { return errno ? strerror(errno) : "not a regular file"; }
