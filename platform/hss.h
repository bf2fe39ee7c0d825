// Our sound library: speaker (device and mixer), tracker music and samples.
// Private members and the implementation belong to the sound layer.
#pragma once

class hssMusic;
class hssSound;

class hssSpeaker {
public:
    hssSpeaker();
    ~hssSpeaker();
    int open(unsigned int rate, unsigned int bits, bool stereo, unsigned int a, unsigned int b);
    int playMusic(hssMusic *music, unsigned int arg);
    void stopMusics();
    void volumeMusics(unsigned int volume);  // 0..64
    int playSound(hssSound *sound, unsigned int arg);
    void volumeSounds(unsigned int volume);  // 0..64
};

class hssMusic {
public:
    hssMusic();
    ~hssMusic();
    void loop(bool on);
    int load(unsigned short const *path);
    // size: the bytes that belong to the module; never read past them.
    int load(void *data, bool copy, unsigned int size);
};

class hssSound {
public:
    hssSound();
    ~hssSound();
    int load(unsigned short const *path);
    int load(void *data, bool copy, unsigned int size);
};
