// Music and sound effects: the one tune slot, six effects and the two volume levels.
#pragma once
#include <string>
#include <vector>

#include "platform/hss.h"

extern hssSpeaker speaker;

struct music_slot {
    hssMusic module;
    std::string music_file;  // name of the last music_load
};
extern music_slot music;
extern hssSound sounds[6];              // tl_1, tl_2, level, level_n, maybe, tl_end
extern int music_volume, sound_volume;  // 0..128

// Where a test listens to what the game asks of the sound layer; null in the
// game. Each call appends one line: "load <slot> <file>" and "play <slot>
// <argument>" for the effects (slot: index into sounds), "music <file>" when a
// tune starts, "volume music|sounds <level>" with the level the library gets.
extern std::vector<std::string> *audio_log;

void speaker_open();
void set_volumes(int music_level, int sound_level);
void music_apply_volume();
void sound_apply_volume();
void music_load(music_slot &m, const std::string &media, const char *name);
void music_play(music_slot &m);
void music_stop();
void sound_load(hssSound &s, const std::string &media, const char *name);
void sound_play(hssSound &s, int argument);
