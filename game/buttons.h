// In-game buttons, command keys and the restart / save-and-quit questions.
#pragma once
#include <vector>

#include "render/shapes.h"

// Draws the buttons of this device kind and layout over the board and acts on
// their taps and on the command keys; may switch to a question phase.
void game_buttons();
// One frame of "ARE YOU SURE???": kind 1 restart, 2 save and quit.
// "YES" restarts the level or saves and leaves for the menu; "NO" resumes play.
void ingame_question(int kind);

// Where every button of this layout and device kind stands, as its text's box
// (the pad's areas too): what the warning, the marks and the level line keep clear of.
struct button_box {
    const char *name;
    shape_rect r;
};
std::vector<button_box> game_button_boxes();
