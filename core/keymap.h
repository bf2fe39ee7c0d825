// The keyboard's keys for the game's actions, which the player may change;
// kept in keys.tll, one "action symbol" line each (SDL key symbols).
#pragma once
#include <string>

struct save_file;  // core/save_file.h

enum {
    KEYMAP_UP,
    KEYMAP_DOWN,
    KEYMAP_LEFT,
    KEYMAP_RIGHT,
    KEYMAP_UNDO,
    KEYMAP_RESTART,
    KEYMAP_HINT,
    KEYMAP_PAUSE,
    KEYMAP_SAVEQUIT,
    KEYMAP_MINIMISE,
    KEYMAP_COUNT
};

struct keymap_action {
    const char *name;    // as shown and as saved
    int code;            // the input code the key gives (core/input)
    int default_symbol;  // SDL key symbol
};
extern const keymap_action keymap_actions[KEYMAP_COUNT];
extern int keymap_symbols[KEYMAP_COUNT];  // the key of each action now

// The code a bound key gives; a key whose action moved to another key gives
// KEY_UNBOUND. False for keys the map does not speak for.
bool keymap_translate(int symbol, int &code);

// Gives action its new key. Refused (false, and why in `why`) when another
// action has the key or the game keeps it (Escape, Return, Y for redo, digits, the
// handheld's keys).
bool keymap_bind(int action, int symbol, std::string &why);
void keymap_defaults();
// The key's name as the player knows it ("Right arrow", "U", "Space").
std::string keymap_key_name(int symbol);

// keys.tll as text and back. Damaged lines are passed over, each with a line
// on standard error; the actions they named keep their keys.
std::string keymap_text();
void keymap_parse(const std::string &text);
// keys.tll is read and written as core/save_file.h tells (a later version's
// is kept, keys-2.tll used instead). Missing file: defaults.
void keymap_load();
bool keymap_save();  // false when nothing was written
// The file and how its last save went (see save_file_note).
const save_file &keymap_file();
