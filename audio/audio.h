// Music and sound effects: the one tune slot, six effects and the two volume levels.
#pragma once

void speaker_open();
void set_volumes(int music_level, int sound_level);
void music_apply_volume();
void sound_apply_volume();
