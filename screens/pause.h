// The pause overlay ("pause"): play stops over its frozen board, the music
// lowered, with "Resume", "Options" and "Save&Quit".
#pragma once

void enter_pause();   // from play: Escape, P or the pad's Start
void update_pause();  // the screen's frame; always ends with a flip
