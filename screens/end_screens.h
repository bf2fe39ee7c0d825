// The bad-level screen ("bad") and the end of the game ("koniecgry").
#pragma once

void enter_bad();
void update_bad();
void enter_koniecgry();
void update_koniecgry();
