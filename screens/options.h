// The options screen ("options"): volumes, the switches (full screen on the
// 600-high screen, reduced motion, hints, scaling), the controls page, "Exit".
#pragma once

void enter_options();                     // from the main menu; Exit leads back there
void enter_options_from(void (*back)());  // Exit (or Escape) calls back
void options_again();                     // back from the controls page
// Writes opt.tll and applies what changed: the volumes when leaving the options
// (keep_sound false), a full-screen switch (a new mode, the pictures reloaded;
// the game then waits for the window to be active).
void options_save(bool keep_sound);
// A window closed while the options show keeps what the player set.
void options_on_quit();
void update_options();
void options_panel();  // keys, taps and the rows
// Where row `cursor` (1 the first, the last "Exit") and the switches' values stand.
int options_row_y(int cursor);
int options_value_x(const char *value);
