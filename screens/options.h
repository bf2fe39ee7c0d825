// The options screen ("options"): volumes and one switch, left through "Exit".
#pragma once

void enter_options();
void update_options();
void options_panel();  // keys, taps and the four rows
