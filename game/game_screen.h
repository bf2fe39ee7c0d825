// The game screen ("gra"): level number, board transitions, play and questions.
#pragma once

// The on-screen direction pad, in the panel below the portrait board, tested
// in this order; base values, times the scale. Works on device kind 1 only.
struct pad_area {
    int x, y, w, h;
    int dir;
};
extern const pad_area dpad_rects[4];

void game_update();       // the screen's frame; always ends with a flip
void show_empty_board();  // level number -> board picture without cells
void show_full_board();   // empty board -> board with its cells
