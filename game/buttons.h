// In-game buttons, command keys and the restart / save-and-quit questions.
#pragma once

void game_buttons();
void ingame_question(int kind);  // 1 restart, 2 save and quit
