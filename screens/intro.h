// The intro screen and main menu ("intro"), with the question that guards a saved game.
#pragma once

void enter_intro();
void update_intro();
void main_menu();         // keys, taps and the six entries; acts on a chosen one
void confirm_new_game();  // "ARE YOU SURE???" before a saved game is dropped
