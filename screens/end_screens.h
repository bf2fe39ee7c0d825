// The bad-level screen ("bad") and the end of the game ("koniecgry").
#pragma once

void enter_bad();
void update_bad();
void enter_koniecgry();
void update_koniecgry();

// The closing picture in its three steps: 1 bare, 2 with end3.jpg, 3 with end4.jpg.
void end_composition(int n);
int end_strip_x();  // where the second copy of end2.jpg stands
