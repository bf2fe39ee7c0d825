// The browser page: the same game, driven by the page's animation frames,
// with its saves kept in the browser's IndexedDB.
#include <SDL/SDL_image.h>
#include <emscripten.h>
#include <sys/stat.h>

#include "audio/audio.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/host.h"
#include "render/notice.h"
#include "render/scaler.h"
#include "shell/app.h"

// The browser must never be blocked: the pacer's sleep becomes a skipped
// animation frame (see web_frame).
static void no_delay(Uint32) { }

// The page shows the canvas by the desktop window's rule (render/scaler): it
// asks for the size here, in device pixels, and again when the setting changes.
// Both sides packed in one int: a window past 32767 device pixels (a wall of
// screens, a zoomed-out page) is reckoned as 32767, or the width would overflow.
extern "C" EMSCRIPTEN_KEEPALIVE int web_fit_size(int frame_w, int frame_h, int window_w, int window_h)
{
    window_w = window_w < 32767 ? window_w : 32767;
    window_h = window_h < 32767 ? window_h : 32767;
    scaler_view v = scaler_fit(frame_w, frame_h, window_w, window_h, settings.smooth_scaling);
    return v.out_w << 16 | v.out_h;
}

// The whole multiple the canvas is shown at, or 0 when it is filtered.
extern "C" EMSCRIPTEN_KEEPALIVE int web_fit_whole(int frame_w, int frame_h, int window_w, int window_h)
{
    return scaler_fit(frame_w, frame_h, window_w, window_h, settings.smooth_scaling).whole;
}

static void web_frame()
{
    static int shown_smooth = -1;
    if (settings.smooth_scaling != shown_smooth) {
        shown_smooth = settings.smooth_scaling;
        EM_ASM(Module.trellune.fit());
    }
    if (!running) {
        emscripten_cancel_main_loop();
        app_shutdown();
        EM_ASM(Module.trellune.closed(););
        return;
    }
    // The pacer moved the deadline one frame on when the last turn ended;
    // that turn would have slept until one frame before it.
    if ((Sint32)(pacer.deadline - (Uint32)pacer.frame_ms - SDL_GetTicks()) > 0)
        return;
    double start = emscripten_get_now();
    notice_remove();  // shown since the last turn's flip (see host_flip_shows_at_once)
    app_turn();
    EM_ASM(Module.trellune.turn($0), emscripten_get_now() - start);
}

// The page has no program folder: the media lie in /media/, as packed, and
// the saves in a folder of IndexedDB below them.
static const file_places page_places = {"/media/", "/media/save/"};

// The page reads how much of the tunes the audio callback has rendered.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned long web_music_frames() { return speaker.musicFrames(); }

extern "C" EMSCRIPTEN_KEEPALIVE void web_begin()
{
    pacer_clock.delay = no_delay;
    app_startup(page_places, -1);
    emscripten_set_main_loop(web_frame, 0, 0);
}

// The command line means nothing to a page. The saves are read at start-up:
// fetch them from IndexedDB first.
void host_run(const file_places &, int)
{
    // The browser's libc starts with a umask of 0777: saves would be written unreadable.
    umask(022);
    std::string saves = page_places.saves;
    saves.pop_back();  // the folder itself, without its trailing '/'
    // A browser may refuse IndexedDB (storage blocked, a frame inside another
    // site's page): the browser SDL's IDBFS then never calls back and the game
    // would never start. Ask first; without it the game plays, keeping no saves.
    // Chromium, in a frame of an opaque page, ends a refused request without
    // its error event: its state is looked at as well.
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            FS.mkdirTree(folder);
            var probe;
            var look;
            var unsaved = function(why)
            {
                clearInterval(look);
                if (probe)
                    probe.onerror = probe.onsuccess = null;
                console.warn('Saved games will not be kept: ' + why);
                Module._web_begin();
            };
            try {
                probe = indexedDB.open(folder);
            } catch (error) {
                return unsaved(error);
            }
            probe.onerror = function(event)
            {
                event.preventDefault();
                unsaved(probe.error);
            };
            look = setInterval(
                function() {
                    if (probe.readyState == 'done' && probe.error)
                        unsaved(probe.error);
                },
                200);
            probe.onsuccess = function()
            {
                clearInterval(look);
                probe.result.close();
                FS.mount(IDBFS, {}, folder);
                FS.syncfs(
                    true, function(error) {
                        if (error)
                            console.warn('Saved games could not be read: ' + error);
                        Module._web_begin();
                    });
            };
        },
        saves.c_str());
}

// The browser's SDL decodes from memory by content alone (the bytes were checked
// to be of the named type) and frees its own stream.
SDL_Surface *host_decode_picture(const void *bytes, int size, bool)
{
    return IMG_Load_RW(SDL_RWFromMem((void *)bytes, size), 1);
}

// The browser's SDL has no SDL_DisplayFormat; every surface is already 32-bit.
SDL_Surface *host_display_format(SDL_Surface *image) { return SDL_DisplayFormatAlpha(image); }

// The browser's SDL leaves the video information's pixel format unset (it
// clears only the first bytes of what it allocates): reading it followed a
// stray pointer. Its canvas has no depth to ask for; the game picks its own.
int host_display_depth(const SDL_VideoInfo *) { return 0; }

// Pictures arrive as 32-bit RGBA and the browser's SDL ignores colour keys:
// pixels of the top-left colour become fully transparent instead.
void host_colour_key(SDL_Surface *image)
{
    if (image->w <= 0 || image->h <= 0 || image->format->BytesPerPixel != 4)
        return;
    SDL_LockSurface(image);
    Uint32 *pixels = (Uint32 *)image->pixels;
    Uint32 colour = image->format->Rmask | image->format->Gmask | image->format->Bmask;
    Uint32 key = pixels[0] & colour;
    int per_row = image->pitch / 4;
    for (int y = 0; y < image->h; y++)
        for (int x = 0; x < image->w; x++) {
            Uint32 &p = pixels[y * per_row + x];
            if ((p & colour) == key)
                p &= colour;  // alpha 0
        }
    SDL_UnlockSurface(image);
}

// Browsers enter full screen only on a key or click: the page does it on the next one.
Uint32 host_fullscreen_flag(int fullscreen)
{
    EM_ASM(Module.trellune.wantFullscreen($0), fullscreen);
    return 0;
}

// The canvas keeps the frame's size; the page scales it (index.html's fit).
bool host_scales_frame() { return false; }

// The browser's canvas is the only driver there is.
bool host_video_driver_usable(std::string &) { return true; }

// The browser's SDL has no event filter.
void host_ignore_pointer_motion() { }

// The browser's SDL has no threads: asking for one throws.
SDL_Thread *host_start_thread(int (*)(void *), void *) { return nullptr; }

// The page's icon is its own.
void host_window_icon(SDL_Surface *) { }

// A page cannot minimise itself: it pauses behind its cover until a key or click.
void host_iconify() { EM_ASM(Module.trellune.pause()); }

Uint8 (*app_state)() = SDL_GetAppState;  // the page asks the browser instead

bool host_active() { return EM_ASM_INT(return Module.trellune.active() ? 1 : 0); }

// Blits draw on the canvas itself, and the browser shows it when the turn ends.
bool host_flip_shows_at_once() { return false; }

// A link's level code that does not read: the page opens and says why.
bool host_bad_code_ends_run() { return false; }

void host_saved()
{
    EM_ASM(FS.syncfs(
        false, function(error) {
            if (error)
                console.warn('The game could not be saved: ' + error);
        }));
}

// One page is one copy of the game: its saves are its own.
int host_lock_saves(const std::string &) { return HOST_LOCK_NONE; }
void host_unlock_saves(int) { }

// The browser's clipboard answers later (and may ask the player first): the
// text waits in the page until a frame takes it.
void host_paste_request()
{
    EM_ASM({
        Module.trellunePaste = null;
        if (navigator.clipboard && navigator.clipboard.readText)
            navigator.clipboard.readText().then(
                function(t) { Module.trellunePaste = String(t); }, function() { Module.trellunePaste = null; });
    });
}

bool host_paste_take(std::string &text)
{
    int n = EM_ASM_INT(
        {
            var t = Module.trellunePaste;
            return typeof t == "string" ? Math.min(t.length, $0) : -1;
        },
        HOST_PASTE_LIMIT);
    if (n < 0)
        return false;
    text.clear();
    for (int i = 0; i < n; i++) {
        int c = EM_ASM_INT({ return Module.trellunePaste.charCodeAt($0); }, i);
        text += c > 0 && c < 128 ? (char)c : '?';
    }
    EM_ASM(Module.trellunePaste = null);
    return true;
}

std::string host_level_link(const std::string &code)
{
    std::string link;
    int n = EM_ASM_INT({
        Module.trelluneHere = location.origin + location.pathname;
        return Module.trelluneHere.length;
    });
    for (int i = 0; i < n && i < 2048; i++)
        link += (char)EM_ASM_INT({ return Module.trelluneHere.charCodeAt($0); }, i);
    return link + "?level=" + code;
}
