// Our sound library: speaker (device and mixer), tracker music and samples.
// A thin layer over SDL_mixer 1.2, which mixes modules and samples on the
// audio thread while the game runs its frames.  Every call is made from the
// main thread and checks that the mixer is open: without a sound device the
// game simply stays silent.
//
// Results: load, playMusic return 0 on success, -1 on failure; playSound
// returns the mixing channel used, or -1.  A load always drops what the
// object held before, so a failed one leaves it empty (playing it does
// nothing).
#pragma once
#include <cstddef>
#include <vector>

class hssMusic;
class hssSound;
struct Mix_Chunk;
struct _Mix_Music;  // SDL_mixer's Mix_Music
struct SDL_RWops;

// playSound's kind: clicks share a pool of channels that recycle, the
// oldest click giving way; jingles have channels of their own, so a burst
// of clicks never cuts a jingle off.
enum { HSS_EFFECT = 1, HSS_JINGLE = 2 };

class hssSpeaker {
public:
    hssSpeaker();
    ~hssSpeaker();
    // rate: output frequency in Hz; bits: 8 or 16 per sample; stereo: two
    // output channels, else mono; a: module streams (the mixer has exactly
    // one, so any value gives one); b: sample voices mixed at once, a quarter
    // of them (at least one when b >= 2) kept for jingles.
    int open(unsigned int rate, unsigned int bits, bool stereo, unsigned int a, unsigned int b);
    // The module replaces any playing one; with loop(true) it repeats until
    // stopped, else it plays once.  arg selects nothing: the mixer has a
    // single module stream (the game passes 0x10000000).
    int playMusic(hssMusic *music, unsigned int arg);
    void stopMusics();
    void volumeMusics(unsigned int volume);  // 0..64
    // arg: HSS_EFFECT or HSS_JINGLE; any other value counts as an effect.
    int playSound(hssSound *sound, unsigned int arg);
    void volumeSounds(unsigned int volume);  // 0..64

private:
    bool opened = false;       // this speaker opened the mixer
    bool started_sdl = false;  // and SDL's audio subsystem with it
    unsigned int music_level = 64, sound_level = 64;
};

class hssMusic {
public:
    hssMusic();
    ~hssMusic();
    void loop(bool on);
    int load(unsigned short const *path);
    // size: the bytes that belong to the module; never read past them.
    // copy true: the bytes are copied and the caller may free them at once;
    // false: the caller keeps them alive for as long as the module is loaded.
    int load(void *data, bool copy, unsigned int size);

private:
    friend class hssSpeaker;
    void release();
    int take(const unsigned char *data, size_t size);
    _Mix_Music *module = nullptr;
    SDL_RWops *source = nullptr;       // the mixer may read it while playing
    std::vector<unsigned char> bytes;  // our copy behind source
    bool looping = false;
};

class hssSound {
public:
    hssSound();
    ~hssSound();
    int load(unsigned short const *path);
    // The sample is decoded during the call; the bytes are not kept.
    int load(void *data, bool copy, unsigned int size);

private:
    friend class hssSpeaker;
    void release();
    Mix_Chunk *chunk = nullptr;
};
