// The volumes as the window's state wants them: the settings' own, lowered
// while paused, silent while minimised.
#pragma once

void apply_volumes();  // the settings' volumes, the music lowered while paused
void resume();         // the window is back: screens update again, at the settings' volumes
void minimize();       // the game's minimise action: silent, and the window iconified
