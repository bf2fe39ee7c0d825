#include "core/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/notice.h"
#include "core/paths.h"
#include "core/state.h"
#include "platform/host.h"

settings_state settings;
save_lock_state save_locked;
std::string save_path;

// The player's own choice while the command line sets this run's mode; -1 without one.
static int chosen_fullscreen = -1;

std::string save_folder() { return save_path.empty() ? media_path : save_path; }

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

enum read_result { file_missing = SAVE_MISSING, file_read = SAVE_READ, file_unreadable = SAVE_UNREADABLE };

// The whole of folder + name, if it is a regular file of at most `most` bytes.
static read_result read_text(const std::string &folder, const char *name, std::string &text, size_t most)
{
    bool missing = false;
    FILE *f = open_regular(folder + name, &missing);
    if (!f)
        return missing ? file_missing : file_unreadable;
    text.assign(most + 1, '\0');
    size_t n = fread(&text[0], 1, most + 1, f);
    bool failed = ferror(f) != 0 || n > most;
    fclose(f);
    text.resize(failed ? 0 : n);
    return failed ? file_unreadable : file_read;
}

// Reads folder + name with a scanf format, if it is a regular file of at most
// SETTINGS_FILE_MOST bytes. Fields the file does not hold keep their values.
static read_result read_file(const std::string &folder, const char *name, const char *format, ...)
{
    std::string text;
    read_result r = read_text(folder, name, text, SETTINGS_FILE_MOST);
    if (r != file_read)
        return r;
    va_list args;
    va_start(args, format);
    if (vsscanf(text.c_str(), format, args) < 0) {
        // empty file: the fields keep their values
    }
    va_end(args);
    return file_read;
}

int settings_read_save(const char *name, std::string &text, size_t most)
{
    return read_text(save_folder(), name, text, most);
}

bool settings_each_line(
    const std::string &text, const char *version_line, const std::function<void(int, const std::string &)> &each)
{
    size_t at = 0;
    int line_no = 0;
    bool versioned = false;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        line_no++;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!versioned) {
            if (line != version_line)
                return false;
            versioned = true;
        } else if (line.find_first_not_of(" \t") != std::string::npos) {
            each(line_no, line);
        }
    }
    return versioned;
}

// A save that exists but cannot be read may be the player's only copy: it is never
// replaced this run, and the player is told.
bool settings_lock_if_unreadable(int r, const char *name, const char *what)
{
    if (r != file_unreadable)
        return false;
    fprintf(stderr, "Couldn't read %s: %s not saved\n", name, what);
    notice_show((std::string("Couldn't read ") + name + ": " + what + " not saved").c_str(), 5 * fps);
    return true;
}

// What a display can be: beyond it the layout arithmetic overflows or the screen
// buffers alone take gigabytes.
static bool usable_layout(int scale, int w, int h)
{
    return scale >= 1 && scale <= 8 && w >= 1 && w <= 8192 && h >= 1 && h <= 8192 && (long long)w * h <= 8192LL * 4608;
}

void config_load()
{
    read_result r = read_file(media_path, "config.tll", "%d %d %d %d", &settings.device_kind, &settings.scale,
        &settings.screen_w, &settings.screen_h);
    if (r == file_unreadable)
        fprintf(stderr, "Couldn't read config.tll\n");
    // Without a usable layout nothing can be drawn: fall back to our desktop build.
    if (!usable_layout(settings.scale, settings.screen_w, settings.screen_h)) {
        if (r == file_read)
            fprintf(stderr, "config.tll: layout %d %d %d unusable, using 2 800 600\n", settings.scale,
                settings.screen_w, settings.screen_h);
        settings.device_kind = 4;
        settings.scale = 2;
        settings.screen_w = 800;
        settings.screen_h = 600;
    }
}

void options_load()
{
    settings.music_vol = 5;
    settings.fade_effects = 0;
    settings.sfx_vol = 8;
    settings.fullscreen = 0;
    settings.sound_on = 1;
    settings.hints = 1;           // files written before the switch have five numbers
    settings.smooth_scaling = 0;  // and before the window grew, six
    read_result r = read_file(save_folder(), "opt.tll", "%d %d %d %d %d %d %d", &settings.music_vol, &settings.sfx_vol,
        &settings.fullscreen, &settings.fade_effects, &settings.sound_on, &settings.hints, &settings.smooth_scaling);
    save_locked.opt = settings_lock_if_unreadable(r, "opt.tll", "options");
    settings.music_vol = clamp(settings.music_vol, 0, 8);
    settings.sfx_vol = clamp(settings.sfx_vol, 0, 8);
    settings.fullscreen = settings.fullscreen ? 1 : 0;
    settings.fade_effects = settings.fade_effects ? 1 : 0;
    settings.sound_on = settings.sound_on ? 1 : 0;
    settings.hints = settings.hints ? 1 : 0;
    settings.smooth_scaling = settings.smooth_scaling ? 1 : 0;
    chosen_fullscreen = -1;
}

void options_override_fullscreen(int fullscreen)
{
    chosen_fullscreen = settings.fullscreen;
    settings.fullscreen = fullscreen ? 1 : 0;
}

void cont_load()
{
    read_result r = read_file(save_folder(), "cont.tll", "%d", &settings.level);
    save_locked.cont = settings_lock_if_unreadable(r, "cont.tll", "progress");
    settings.level = clamp(settings.level, 1, 80);
}

// A save's temporary is ".<name>.tmp-XXXXXX" (mkstemp fills the X's): hidden, and
// named so that no file a player keeps beside the saves can be taken for one.
static const char TEMP_MARK[] = ".tmp-";

static std::string temporary_name(const char *name) { return std::string(".") + name + TEMP_MARK + "XXXXXX"; }

static bool is_temporary_of(const char *file, const char *name)
{
    std::string prefix = std::string(".") + name + TEMP_MARK;
    if (strncmp(file, prefix.c_str(), prefix.size()) != 0 || strlen(file + prefix.size()) != 6)
        return false;
    for (const char *c = file + prefix.size(); *c; c++)
        if (!isalnum((unsigned char)*c))
            return false;
    return true;
}

// Only names this program makes are removed. Older versions used "<name>.XXXXXX",
// which a player's own "cont.tll.backup" matches as well: those are left alone.
void settings_remove_temporaries()
{
    std::string folder = save_folder();
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    static const char *const saves[] = {"opt.tll", "cont.tll", "progress.tll", "keys.tll", "custom.tll",
        "progress-2.tll", "keys-2.tll", "custom-2.tll"};
    while (dirent *e = readdir(dir)) {
        if (std::none_of(
                std::begin(saves), std::end(saves), [&](const char *s) { return is_temporary_of(e->d_name, s); }))
            continue;
        std::string path = folder + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            unlink(path.c_str());
    }
    closedir(dir);
}

// The file a save replaces: the save itself, or, when the player made it a
// link, the link's target, so the link stays. A target is only written when it
// is a regular file in a folder of the player's own; any other link is refused
// (someone else's folder could swap the target under us).
static bool save_target(const std::string &path, std::string &target, std::string &folder)
{
    struct stat st;
    target = path;
    folder = save_folder();
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return true;
    char *real = realpath(path.c_str(), nullptr);
    if (!real)
        return false;
    target = real;
    free(real);
    folder = target.substr(0, target.rfind('/') + 1);
    struct stat in;
    return stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && stat(folder.c_str(), &in) == 0 &&
        in.st_uid == geteuid() && !(in.st_mode & S_IWOTH);
}

// The player's own save folder is made on first save; the media folder never is.
bool settings_make_folder() { return save_folder() == media_path || make_private_folder(save_folder()); }

bool settings_write_file(const char *name, const char *text)
{
    // A fresh file of our own beside the old one (never one that someone placed
    // there), on the disk before the rename makes it the save.
    std::string target, folder;
    bool ok = settings_make_folder() && save_target(save_folder() + name, target, folder);
    std::string temp = folder + temporary_name(name);
    int fd = ok ? mkstemp(&temp[0]) : -1;
    ok = fd >= 0;
    if (ok) {
        mode_t mask = umask(0);
        umask(mask);
        FILE *f = fchmod(fd, 0666 & ~mask) == 0 ? fdopen(fd, "wb") : nullptr;
        if (f) {
            ok = fputs(text, f) >= 0;
            ok = fflush(f) == 0 && ok;
            ok = fsync(fileno(f)) == 0 && ok;
            ok = fclose(f) == 0 && ok;
        } else {
            close(fd);
            ok = false;
        }
        ok = ok && rename(temp.c_str(), target.c_str()) == 0;
        if (!ok)
            unlink(temp.c_str());
    }
    if (!ok) {
        fprintf(stderr, "Couldn't save %s\n", name);
        notice_show((std::string("Couldn't save ") + name).c_str(), 5 * fps);
    } else {
        host_saved();
    }
    return ok;
}

void cont_save()
{
    char text[32];
    snprintf(text, sizeof text, "%d", settings.level);
    if (!save_locked.cont)
        settings_write_file("cont.tll", text);
}

static void write_options()
{
    if (save_locked.opt)
        return;
    char text[80];
    int fullscreen = chosen_fullscreen >= 0 ? chosen_fullscreen : settings.fullscreen;
    snprintf(text, sizeof text, "%d %d %d %d %d %d %d", settings.music_vol, settings.sfx_vol, fullscreen,
        settings.fade_effects, settings.sound_on, settings.hints, settings.smooth_scaling);
    settings_write_file("opt.tll", text);
}

void options_write(bool keep_sound)
{
    // Leaving the options turns the sound on; the file says so too, or the next
    // start would be silent while this one plays.
    if (!keep_sound)
        settings.sound_on = 1;

    // Switching full screen in the options is the player's choice again.
    if (video_reset_pending)
        chosen_fullscreen = -1;
    write_options();
}

void options_fullscreen_applied(int applied)
{
    if (applied == settings.fullscreen)
        return;
    // Full screen refused: the file must not say it, or every later start fails.
    settings.fullscreen = applied;
    write_options();
}
