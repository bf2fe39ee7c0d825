// Every screen by its name: how it is entered and its frame. The screens
// register themselves at start-up (screens/all_screens.h); the main loop and
// the game reach a screen by its name alone (core/names.h).
#pragma once
#include <string>

using screen_step = void (*)();

// Registering a name again replaces its entry. enter may be null for a screen
// entered only with arguments of its own (the editor, on a level).
void screen_register(const char *name, screen_step enter, screen_step update);
// What a few screens answer besides: the window closing while they show (the
// options keep what was set), a level played from them won (the level select
// comes back on it, marked solved).
void screen_register_quit(const char *name, screen_step on_quit);
void screen_register_after_win(const char *name, void (*after_win)(int level));

bool screen_can_enter(const std::string &name);
void screen_enter(const std::string &name);  // nothing when it cannot be entered
void screen_enter_after_win(const std::string &name, int level);
void screen_quit(const std::string &name);
// The screen's frame; null for a name not registered.
screen_step screen_update(const std::string &name);
