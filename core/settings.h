// Settings and save files: config.tll (device), opt.tll (options), cont.tll (level reached).
#pragma once
#include <functional>
#include <string>

struct settings_state {
    int device_kind;  // 1 hardware buttons, 2 phone keypad, 4 keyboard
    int scale;
    int screen_w, screen_h;
    int music_vol;       // 0..8
    int sfx_vol;         // 0..8
    int fullscreen;      // 0 or 1
    int fade_effects;    // 1: reduced motion (short cross-fades for transitions, no sparks); opt.tll's fourth number
    int sound_on;        // 1 on, 0 off
    int hints;           // dead-end warning and hints: 1 on, 0 off
    int smooth_scaling;  // a grown window: 0 whole multiples (crisp), 1 any size (smooth)
    int level;           // 1..80
};
extern settings_state settings;

// The player asked for less motion: every transition becomes a short cross-fade
// and the cells used up leave no sparks. Kept as fade_effects on disk, where
// 1 has always meant "effects off".
inline bool reduced_motion() { return settings.fade_effects == 1; }

// Saves found unreadable (at start-up, or by a save that read them again): never
// written this run, so what they hold is kept.
struct save_lock_state {
    bool opt, cont, progress, custom, keys;
};
extern save_lock_state save_locked;

// Folder of opt.tll and cont.tll, ending in '/': the media folder (also when empty)
// or the player's own, made on first save. config.tll always comes with the media.
extern std::string save_path;
std::string save_folder();

void config_load();
void options_load();
void cont_load();
void cont_save();
// Writes opt.tll; leaving the options (keep_sound false) turns the sound on.
// Applying what changed is for the settings' users: see screens/options.h.
void options_write(bool keep_sound);
// The mode the video could really set after a full-screen switch: kept, and
// written when it is not what the player asked for.
void options_fullscreen_applied(int applied);

// --fullscreen / --window: this run's mode, after options_load. opt.tll keeps the
// player's own choice until the player switches full screen in the options.
void options_override_fullscreen(int fullscreen);

// Writes text to save_folder() + name (making the folder when missing) through a
// temporary file and a rename, so a crash or a full disk never leaves a cut file.
// A save the player made a link is written through to its target (see save_target).
// False (and a message, also on screen) on failure; the old file stays.
bool settings_write_file(const char *name, const char *text);
// Makes the player's own save folder when it is missing (never the media folder);
// false when it cannot be made.
bool settings_make_folder();
// Reads save_folder() + name whole, if it is a regular file of at most `most` bytes.
enum { SAVE_MISSING, SAVE_READ, SAVE_UNREADABLE };
// Settings files hold a few numbers or lines: anything longer is damaged, and is
// never read whole (a file of a gigabyte would fill the memory or stall start-up).
enum { SETTINGS_FILE_MOST = 4096 };
int settings_read_save(const char *name, std::string &text, size_t most);
// The lines of a versioned save: false unless the first is version_line; each
// further line that is not blank goes to each(line number, line without its end).
bool settings_each_line(
    const std::string &text, const char *version_line, const std::function<void(int, const std::string &)> &each);
// After SAVE_UNREADABLE: tells the player (stderr and screen) that `what` will not be
// saved this run, and gives true: the file must be locked.
bool settings_lock_if_unreadable(int result, const char *name, const char *what);
// Removes the temporaries of the saves (and of their spares: see core/save_file.h) that a crash during a save left:
// only names this program makes (".opt.tll.tmp-XXXXXX"), never a file a player named.
void settings_remove_temporaries();
