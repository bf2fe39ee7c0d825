// Shared by the fuzz harnesses: a scratch media folder, a headless display and
// a hard stop when a harness finds the game in a state it must never reach.
#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/state.h"
#include "platform/hss.h"
#include "render/video.h"

// A folder of our own for the files a harness writes, made once per process;
// media_path points at it.
struct fuzz_folder {
    std::string path;
    fuzz_folder()
    {
        // Memory-backed when there is such a folder: the harnesses write a file per input.
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string name = base + "/trellune-fuzz-XXXXXX";
        if (!mkdtemp(name.data()))
            abort();
        path = name + "/";
    }
    ~fuzz_folder() { std::filesystem::remove_all(path); }
};

inline const std::string &fuzz_media()
{
    static const fuzz_folder folder;
    media_path = folder.path;
    return folder.path;
}

inline void fuzz_write(const char *name, const uint8_t *data, size_t size)
{
    std::string path = fuzz_media() + name;
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || (size > 0 && fwrite(data, 1, size, f) != size) || fclose(f) != 0)
        abort();
}

// The dummy drivers: no window, no sound card, the same code paths.
inline void fuzz_drivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The game's display (and with it its speaker), opened once.
inline void fuzz_headless(int w = 240, int h = 320)
{
    if (screen)
        return;
    fuzz_drivers();
    video_init("Trellune", w, h, 0);
    drawing_enabled = true;
}

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                                   \
            abort();                                                                                                   \
        }                                                                                                              \
    } while (0)

// The sound layer's mixer on the dummy driver, opened once with the game's settings.
inline void fuzz_speaker()
{
    static hssSpeaker speaker;
    static bool opened = (fuzz_drivers(), speaker.open(22050, 16, true, 1, 16) == 0);
    FUZZ_CHECK(opened);
}
