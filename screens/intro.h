// The intro screen and main menu ("intro"), with the question that guards a saved game.
#pragma once

void enter_intro();
void update_intro();
void main_menu();         // keys, taps and the six entries; acts on a chosen one
void confirm_new_game();  // "ARE YOU SURE???" before play restarts at level 1 (the records stay)

// The menus choose with any of the action codes 505-509.
bool menu_action_key();
// The click every menu entry, option and page turn makes.
void menu_click();

// The YES/NO questions (new game here, restart and save-and-quit in play):
// left/right move the cursor between the answers and wrap, an action key
// chooses (+10); answer_x is where "YES" stands, "NO" 64*scale to its right.
void answer_keys();
int answer_x();
