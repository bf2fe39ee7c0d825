// The options screen ("options"): volumes and one switch, left through "Exit".
#pragma once

void enter_options();                     // from the main menu; Exit leads back there
void enter_options_from(void (*back)());  // Exit (or Escape) calls back
void options_again();                     // back from the controls page
// A window closed while the options show keeps what the player set.
void options_on_quit();
void update_options();
void options_panel();  // keys, taps and the four rows
