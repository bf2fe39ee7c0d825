#include "audio/audio.h"

#include <cstdlib>

#include "core/pack.h"

// Defined together and in this order so that the speaker is constructed
// before, and destroyed after, the music and sounds it plays.
hssSpeaker speaker;
music_slot music;
hssSound sounds[6];

int music_volume, sound_volume;

std::vector<std::string> *audio_log;

static void log_call(const std::string &line)
{
    if (audio_log)
        audio_log->push_back(line);
}

static std::string slot_of(const hssSound &s)
{
    for (int i = 0; i < 6; i++)
        if (&s == &sounds[i])
            return std::to_string(i);
    return "-1";
}

void speaker_open()
{
    // 22050 Hz, 16 bit, stereo, one module stream, 16 sample voices.
    speaker.open(22050, 16, true, 1, 16);
}

void set_volumes(int music_level, int sound_level)
{
    music_volume = music_level;
    sound_volume = sound_level;
}

void music_apply_volume()
{
    log_call("volume music " + std::to_string(music_volume / 2));
    speaker.volumeMusics(music_volume / 2);
}

void sound_apply_volume()
{
    log_call("volume sounds " + std::to_string(sound_volume / 2));
    speaker.volumeSounds(sound_volume / 2);
}

// Loose file when the music pack is empty, else the pack entry.
template <class T> static void audio_load(T &object, const std::string &media, const char *name)
{
    if (msx_pack.count == 0) {
        object.load((media + name).c_str());  // the path's bytes as they are
        return;
    }
    // An unreadable entry still replaces what the object held: loading no
    // bytes empties it, so the slot never plays a tune it no longer names.
    int size = 0;
    unsigned char *bytes = pack_read(msx_pack, name, &size);
    object.load(bytes, true, bytes && size > 0 ? (unsigned int)size : 0u);
    free(bytes);
}

void music_load(music_slot &m, const std::string &media, const char *name)
{
    m.music_file = name;
    audio_load(m.module, media, name);
}

void music_play(music_slot &m)
{
    m.module.loop(true);
    speaker.volumeMusics(music_volume / 2);
    log_call("music " + m.music_file);
    speaker.playMusic(&m.module, 0x10000000);
}

void music_stop() { speaker.stopMusics(); }

void sound_load(hssSound &s, const std::string &media, const char *name)
{
    log_call("load " + slot_of(s) + " " + name);
    audio_load(s, media, name);
}

void sound_play(hssSound &s, int argument)
{
    log_call("play " + slot_of(s) + " " + std::to_string(argument));
    speaker.volumeSounds(sound_volume / 2);
    speaker.playSound(&s, argument);
}
