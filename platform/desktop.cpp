#include <SDL/SDL_image.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <string>

#include "platform/host.h"

bool host_video_driver_usable(std::string &why)
{
    const char *chosen = getenv("SDL_VIDEODRIVER");
    char name[32] = "";
    if ((chosen && *chosen) || !SDL_VideoDriverName(name, sizeof name))
        return true;
    if (strcmp(name, "caca") != 0 && strcmp(name, "aalib") != 0)
        return true;
    const char *display = getenv("DISPLAY");
    why = display && *display ? std::string("no X server answers at DISPLAY=") + display : "DISPLAY is not set";
    return false;
}

// Decoded by the type the name says, never by what the bytes claim to be.
SDL_Surface *host_decode_picture(const void *bytes, int size, bool jpeg)
{
    SDL_RWops *src = SDL_RWFromConstMem(bytes, size);
    if (!src)
        return nullptr;
    SDL_Surface *image = jpeg ? IMG_LoadJPG_RW(src) : IMG_LoadBMP_RW(src);
    SDL_RWclose(src);
    return image;
}

SDL_Surface *host_display_format(SDL_Surface *image) { return SDL_DisplayFormat(image); }

void host_colour_key(SDL_Surface *image)
{
    if (!image->format->palette || image->w <= 0 || image->h <= 0)
        return;
    SDL_LockSurface(image);
    Uint8 key = *(Uint8 *)image->pixels;
    SDL_UnlockSurface(image);
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, key);
}

int host_display_depth(const SDL_VideoInfo *info) { return info && info->vfmt ? info->vfmt->BitsPerPixel : 0; }

// Windowed unless the player asked for full screen; desktops have no "the screen".
Uint32 host_fullscreen_flag(int fullscreen) { return fullscreen ? SDL_FULLSCREEN : 0; }

bool host_scales_frame() { return true; }

void host_ignore_pointer_motion() { SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE); }

SDL_Thread *host_start_thread(int (*body)(void *), void *data) { return SDL_CreateThread(body, data); }

void host_window_icon(SDL_Surface *image) { SDL_WM_SetIcon(image, nullptr); }

void host_iconify() { SDL_WM_IconifyWindow(); }

Uint8 (*app_state)() = SDL_GetAppState;

bool host_active() { return app_state() == (SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE); }

void host_saved() { }

int host_lock_saves(const std::string &folder)
{
    std::string path = folder + ".trellune.lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);  // a folder we may not write
    if (fd < 0)
        return HOST_LOCK_NONE;
    // A copy holds it for a read and a write; one that keeps it longer is stuck,
    // and this one saves nothing rather than stall.
    for (int waited = 0; flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 10) {
        if (errno != EWOULDBLOCK || waited >= 5000) {
            bool busy = errno == EWOULDBLOCK;
            close(fd);
            return busy ? HOST_LOCK_BUSY : HOST_LOCK_NONE;
        }
        usleep(10000);
    }
    return fd;
}

void host_unlock_saves(int held)
{
    if (held >= 0)
        close(held);  // the lock goes with the last descriptor
}

bool host_bad_code_ends_run() { return true; }

bool host_flip_shows_at_once() { return true; }

// The X clipboard's text from a helper tool: a fixed argv, no shell, the
// output bounded in size and time; false when the tool is absent or fails.
static bool clipboard_from(const char *const argv[], std::string &text)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_adddup2(&acts, out[1], 1);
    posix_spawn_file_actions_addclose(&acts, out[0]);
    posix_spawn_file_actions_addopen(&acts, 2, "/dev/null", O_WRONLY, 0);
    extern char **environ;
    pid_t pid;
    int failed = posix_spawnp(&pid, argv[0], &acts, nullptr, (char *const *)argv, environ);
    posix_spawn_file_actions_destroy(&acts);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return false;
    }
    text.clear();
    char buf[256];
    // Half a second in all: a clipboard owner that never answers costs no more.
    Uint32 until = SDL_GetTicks() + 500;
    bool ended = false;  // the tool closed its output: it is done, wait for it
    for (;;) {
        int left = (int)(until - SDL_GetTicks());
        pollfd p = {out[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            break;
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) {
            ended = n == 0;
            break;
        }
        text.append(buf, (size_t)n);
        if (text.size() >= HOST_PASTE_LIMIT) {
            text.resize(HOST_PASTE_LIMIT);
            break;
        }
    }
    close(out[0]);
    int status = 0;
    if (!ended)
        kill(pid, SIGKILL);  // too slow or too much: its text is not taken
    waitpid(pid, &status, 0);
    if (!ended)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

static std::string pasted;
static bool paste_ready;

void host_paste_request()
{
    static const char *const xclip[] = {"xclip", "-o", "-selection", "clipboard", nullptr};
    static const char *const xsel[] = {"xsel", "-ob", nullptr};
    paste_ready = clipboard_from(xclip, pasted) || clipboard_from(xsel, pasted);
}

bool host_paste_take(std::string &text)
{
    if (!paste_ready)
        return false;
    paste_ready = false;
    text = pasted;
    return true;
}

std::string host_level_link(const std::string &) { return ""; }
