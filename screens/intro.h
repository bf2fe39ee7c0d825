// The intro screen and main menu ("intro"), with the question before a new game.
#pragma once

void enter_intro();
void update_intro();
void main_menu();         // keys, taps and the six entries; acts on a chosen one
void confirm_new_game();  // "ARE YOU SURE???" before play restarts at level 1 (the records stay)
