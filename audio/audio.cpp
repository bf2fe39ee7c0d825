#include "audio/audio.h"

// Placeholder until the sound layer lands: levels are stored, nothing plays.
int music_volume, sound_volume;

void speaker_open() {}
void set_volumes(int music_level, int sound_level)
{
    music_volume = music_level;
    sound_volume = sound_level;
}
void music_apply_volume() {}
void sound_apply_volume() {}
