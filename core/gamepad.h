// Gamepads through SDL's joystick API: the pad's events as the input codes
// the keys give, so every screen reads a pad as it reads the keyboard.
#pragma once
#include <SDL/SDL.h>

// What one pad event does: up to two codes pressed or let go (a hat turned
// from one direction to another lets go of one and presses the other).
struct pad_change {
    int count;
    int code[2];
    bool down[2];
};

// The change a joystick event makes, given the state the earlier events left;
// count 0 when nothing changes (a stick moving within the same zone).
pad_change pad_translate(const SDL_Event &ev);
bool pad_event(const SDL_Event &ev);  // a joystick event at all
void pad_reset();                     // forget held directions and stick zones

// Opens every pad connected at start-up and names each on standard error.
void pad_open_all();
