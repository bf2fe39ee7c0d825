#include "core/keymap.h"

#include <SDL/SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "core/input.h"
#include "core/save_file.h"
#include "core/settings.h"

const keymap_action keymap_actions[KEYMAP_COUNT] = {
    {"Up", KEY_UP, SDLK_UP},
    {"Down", KEY_DOWN, SDLK_DOWN},
    {"Left", KEY_LEFT, SDLK_LEFT},
    {"Right", KEY_RIGHT, SDLK_RIGHT},
    {"Undo", 'u', SDLK_u},
    {"Restart", 'r', SDLK_r},
    {"Hint", 'h', SDLK_h},
    {"Pause", 'p', SDLK_p},
    {"Save&Quit", 'q', SDLK_q},
    {"Minimise", KEY_MINIMIZE, SDLK_BACKQUOTE},
};

int keymap_symbols[KEYMAP_COUNT] = {
    SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_u, SDLK_r, SDLK_h, SDLK_p, SDLK_q, SDLK_BACKQUOTE};

bool keymap_translate(int symbol, int &code)
{
    for (int a = 0; a < KEYMAP_COUNT; a++)
        if (keymap_symbols[a] == symbol) {
            code = keymap_actions[a].code;
            return true;
        }
    // A default key given up by its action must not act for it any more.
    for (int a = 0; a < KEYMAP_COUNT; a++)
        if (keymap_actions[a].default_symbol == symbol) {
            code = KEY_UNBOUND;
            return true;
        }
    return false;
}

// Keys with a fixed meaning: Escape is always back, Return always chooses, Y
// always redoes (the pad's Y too, and How to play says so), and the digits and
// the handheld's symbols are folded into its own key codes.
static bool kept_by_the_game(int symbol)
{
    if (symbol == SDLK_ESCAPE || symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER || symbol == SDLK_y)
        return true;
    if ((symbol >= SDLK_0 && symbol <= SDLK_9) || (symbol >= SDLK_KP0 && symbol <= SDLK_KP9))
        return true;
    if ((symbol >= 37 && symbol <= 40) || (symbol >= 193 && symbol <= 196))
        return true;
    return symbol <= 0 || symbol >= SDLK_LAST;
}

bool keymap_bind(int action, int symbol, std::string &why)
{
    if (action < 0 || action >= KEYMAP_COUNT)
        return false;
    if (kept_by_the_game(symbol)) {
        why = keymap_key_name(symbol) + " is kept by the game";
        return false;
    }
    for (int a = 0; a < KEYMAP_COUNT; a++)
        if (a != action && keymap_symbols[a] == symbol) {
            why = keymap_key_name(symbol) + " is taken by " + keymap_actions[a].name;
            return false;
        }
    keymap_symbols[action] = symbol;
    return true;
}

void keymap_defaults()
{
    for (int a = 0; a < KEYMAP_COUNT; a++)
        keymap_symbols[a] = keymap_actions[a].default_symbol;
}

std::string keymap_key_name(int symbol)
{
    switch (symbol) {
    case SDLK_UP: return "Up arrow";
    case SDLK_DOWN: return "Down arrow";
    case SDLK_LEFT: return "Left arrow";
    case SDLK_RIGHT: return "Right arrow";
    case SDLK_BACKQUOTE: return "`";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN: return "Return";
    }
    if (symbol >= 'a' && symbol <= 'z')
        return std::string(1, (char)toupper(symbol));
    if (symbol > 32 && symbol < 127)
        return std::string(1, (char)symbol);
    const char *name = symbol > 0 && symbol < SDLK_LAST ? SDL_GetKeyName((SDLKey)symbol) : nullptr;
    if (!name || !*name || !strcmp(name, "unknown key"))
        return "#" + std::to_string(symbol);
    std::string text = name;
    text[0] = (char)toupper((unsigned char)text[0]);
    return text;
}

std::string keymap_text()
{
    std::string text;
    for (int a = 0; a < KEYMAP_COUNT; a++)
        text += std::string(keymap_actions[a].name) + " " + std::to_string(keymap_symbols[a]) + "\n";
    return text;
}

static int action_named(const std::string &name)
{
    for (int a = 0; a < KEYMAP_COUNT; a++)
        if (name == keymap_actions[a].name)
            return a;
    return -1;
}

// The whole file is read before any key is given: a swap of two keys, or a key
// moved to the default of an action whose line comes later, is consistent as a
// whole though not line by line.
void keymap_parse(const std::string &text)
{
    int wanted[KEYMAP_COUNT];
    int from_line[KEYMAP_COUNT] = {};  // the line that set each action, 0 for its default
    for (int a = 0; a < KEYMAP_COUNT; a++)
        wanted[a] = keymap_actions[a].default_symbol;
    std::vector<int> ignored;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::istringstream fields(line);
        std::string name, rest;
        long symbol = 0;
        int action = -1;
        bool whole = (bool)(fields >> name >> symbol) && !(fields >> rest);
        if (whole && (action = action_named(name)) >= 0 && symbol > 0 && symbol < SDLK_LAST &&
            !kept_by_the_game((int)symbol)) {
            if (from_line[action])
                ignored.push_back(from_line[action]);  // said again: the later line counts
            wanted[action] = (int)symbol;
            from_line[action] = number;
            continue;
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;  // blank lines are no damage
        ignored.push_back(number);
    }
    // Two actions on one key: the later line gives way, its action keeps its
    // default, which may clash in turn; each round frees one line, so it ends.
    for (bool clash = true; clash;) {
        clash = false;
        for (int a = 0; a < KEYMAP_COUNT && !clash; a++)
            for (int b = a + 1; b < KEYMAP_COUNT && !clash; b++) {
                if (wanted[a] != wanted[b])
                    continue;
                int loser = from_line[a] > from_line[b] ? a : b;
                ignored.push_back(from_line[loser]);
                wanted[loser] = keymap_actions[loser].default_symbol;
                from_line[loser] = 0;
                clash = true;
            }
    }
    for (int a = 0; a < KEYMAP_COUNT; a++)
        keymap_symbols[a] = wanted[a];
    std::sort(ignored.begin(), ignored.end());
    for (int n : ignored)
        fprintf(stderr, "keys.tll: line %d ignored\n", n);
}

// keys.tll has no version line; a later version may start it with "trellune keys 2".
static save_file file = {
    "keys.tll", "keys-2.tll", "trellune keys", 1, false, SETTINGS_FILE_MOST, "keys", &save_locked.keys};

void keymap_load()
{
    std::string text;
    if (save_file_load(file, text))
        keymap_parse(text);
    else
        keymap_defaults();
}

// The keys are one choice of the player's: the last copy of the game to save them wins.
bool keymap_save()
{
    return save_file_write(file, [](const std::string &) { return keymap_text(); });
}

const save_file &keymap_file() { return file; }
