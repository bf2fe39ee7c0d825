// Our sound library: speaker (output device and mixer), tracker music and
// samples, over plain SDL audio.  One callback, on SDL's audio thread (or
// the browser's audio timer), mixes the tune, rendered by libopenmpt, and up
// to 64 sample voices of our own while the game runs its frames.  The speaker
// is driven from the main thread (a tune or sample may load on another while
// nothing else uses that object); every call takes SDL's audio lock around
// what the callback shares.  Without a sound device the game stays silent.
//
// Only the formats the game ships are taken: 4-channel "M.K." modules and
// PCM WAV samples (platform/sound_formats.h checks them first).
//
// Results: load, playMusic return 0 on success, -1 on failure; playSound
// returns the voice used, or -1.  A load always drops what the object held
// before, so a failed one leaves it empty (playing it does nothing).
#pragma once
#include <cstddef>
#include <vector>

class hssMusic;
class hssSound;
struct openmpt_module;

// playSound's kind: clicks share a pool of voices that recycle, the oldest
// click giving way; jingles have voices of their own, so a burst of clicks
// never cuts a jingle off.
enum { HSS_EFFECT = 1, HSS_JINGLE = 2 };

class hssSpeaker {
public:
    hssSpeaker();
    ~hssSpeaker();
    // rate: output frequency in Hz; bits: 8 or 16 per sample; stereo: two
    // output channels, else mono; a: module streams (the mixer has exactly
    // one, so any value gives one); b: sample voices mixed at once (1..64), a
    // quarter of them (at least one when b >= 2) kept for jingles.  A second
    // open, by any speaker, keeps the device as it is.
    int open(unsigned int rate, unsigned int bits, bool stereo, unsigned int a, unsigned int b);
    // The module replaces any playing one and starts from its beginning;
    // with loop(true) it repeats until stopped, else it plays once.  arg
    // selects nothing: the mixer has a single module stream (the game
    // passes 0x10000000).
    int playMusic(hssMusic *music, unsigned int arg);
    void stopMusics();
    void volumeMusics(unsigned int volume);  // 0..64, more is 64; holds across loops
    // arg: HSS_EFFECT or HSS_JINGLE; any other value counts as an effect.
    int playSound(hssSound *sound, unsigned int arg);
    void stopSounds();
    void volumeSounds(unsigned int volume);  // 0..64, more is 64

    // What is sounding, for the game's checks and its tests.
    bool ready() const;  // the device is open
    bool playingMusic() const;
    bool playing(int voice) const;
    int playingSounds() const;  // voices sounding
    unsigned int musicVolume() const;
    unsigned int soundVolume() const;
    int voices() const;                 // voices mixed, 0 before open
    unsigned long musicFrames() const;  // tune frames rendered since the device opened

    // The device's next `bytes` of output, in its format (rate, bits and
    // channels as opened), as the audio callback produces them; with the
    // device paused, this renders offline.  Silence before open.
    void mix(unsigned char *stream, int bytes);

private:
    bool opened = false;       // this speaker opened the device
    bool started_sdl = false;  // and SDL's audio subsystem with it
};

class hssMusic {
public:
    hssMusic();
    ~hssMusic();
    void loop(bool on);
    // path: the file's name as bytes, opened as given.
    int load(const char *path);
    // path: 16-bit characters (UTF-16); a lone low surrogate U+DC80..U+DCFF
    // stands for the byte 0x80..0xFF of a name that is not UTF-8, so any
    // byte name can be given.
    int load(unsigned short const *path);
    // size: the bytes that belong to the module; never read past them.  The
    // module is decoded during the call, so the caller may free the bytes at
    // once whatever copy says.
    int load(void *data, bool copy, unsigned int size);

private:
    friend class hssSpeaker;
    void release();
    openmpt_module *module = nullptr;
    bool looping = false;
};

class hssSound {
public:
    hssSound();
    ~hssSound();
    int load(const char *path);
    int load(unsigned short const *path);  // as hssMusic::load
    // The sample is decoded during the call; the bytes are not kept.
    int load(void *data, bool copy, unsigned int size);

private:
    friend class hssSpeaker;
    void release();
    std::vector<short> pcm;  // 16-bit frames, interleaved when stereo
    int channels = 0;        // 0: empty
    int rate = 0;
    size_t frames = 0;
};
