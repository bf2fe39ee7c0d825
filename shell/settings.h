// Settings and save files: config.tll (device), opt.tll (options), cont.tll (level reached).
#pragma once

struct settings_state {
    int device_kind;  // 1 hardware buttons, 2 phone keypad, 4 keyboard
    int scale;
    int screen_w, screen_h;
    int music_vol;     // 0..8
    int sfx_vol;       // 0..8
    int fullscreen;    // 0 or 1
    int fade_effects;  // 1 means transitions off
    int sound_on;      // 1 on, 0 off
    int hints;         // dead-end warning and hints: 1 on, 0 off
    int level;         // 1..80
};
extern settings_state settings;

void config_load();
void options_load();
void cont_load();
void cont_save();
void options_save(bool keep_sound);

// Writes text to media_path + name through a temporary file and a rename, so a
// crash or a full disk never leaves a cut file. False (and a message) on failure.
bool settings_write_file(const char *name, const char *text);
