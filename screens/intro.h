// The intro screen and main menu ("intro"), with the question before a new game.
#pragma once

void enter_intro();
// The menus' tune: started unless it plays already (coming back from the game).
void intro_music_on();
void update_intro();
void main_menu();         // keys, taps and the seven entries; acts on a chosen one
void confirm_new_game();  // "ARE YOU SURE???" before play restarts at level 1 (the records stay)
