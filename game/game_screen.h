// The game screen ("gra"): level number, board transitions, play and questions.
#pragma once

void game_update();
void show_empty_board();
void show_full_board();
