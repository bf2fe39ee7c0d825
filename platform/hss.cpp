#include "platform/hss.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const int hss_buffer = 1024;  // frames per mixing round: ~46 ms at 22050 Hz

// Jingles own channels 0 .. jingle_voices-1 (reserved, so nothing else
// takes them); clicks share the rest.
int jingle_voices;

bool mixer_open() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

int mixer_level(unsigned int volume) { return (volume > 64 ? 64 : (int)volume) * MIX_MAX_VOLUME / 64; }

// 16-bit characters (UTF-16) to the UTF-8 that the C library opens.
std::string utf8_path(unsigned short const *path)
{
    std::string out;
    for (size_t i = 0; path[i]; i++) {
        unsigned long c = path[i];
        if (c >= 0xD800 && c <= 0xDBFF && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate names no file
        }
        if (c < 0x80) {
            out += (char)c;
        } else if (c < 0x800) {
            out += (char)(0xC0 | c >> 6);
            out += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += (char)(0xE0 | c >> 12);
            out += (char)(0x80 | (c >> 6 & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        } else {
            out += (char)(0xF0 | c >> 18);
            out += (char)(0x80 | (c >> 12 & 0x3F));
            out += (char)(0x80 | (c >> 6 & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The whole file, its size taken from the file system.
bool read_file(unsigned short const *path, std::vector<unsigned char> &out)
{
    out.clear();
    if (!path)
        return false;
    FILE *f = fopen(utf8_path(path).c_str(), "rb");
    if (!f)
        return false;
    unsigned char block[4096];
    size_t n;
    while ((n = fread(block, 1, sizeof block, f)) > 0 && out.size() < INT_MAX)
        out.insert(out.end(), block, block + n);
    bool ok = !ferror(f) && out.size() <= INT_MAX;
    fclose(f);
    return ok;
}

unsigned int be16(const unsigned char *p) { return p[0] << 8 | p[1]; }
unsigned int le32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | (unsigned int)p[3] << 24; }

// A ProTracker-style module (31 samples, tag at 1080) must hold every
// pattern its order list names and every sample byte its headers declare;
// one cut short would play with voices missing.  Other formats are left to
// the mixer's own checks.
bool module_cut_short(const unsigned char *b, size_t size)
{
    if (size < 1084)
        return false;
    const unsigned char *tag = b + 1080;
    int channels = 0;
    if (!memcmp(tag, "M.K.", 4) || !memcmp(tag, "M!K!", 4) || !memcmp(tag, "FLT4", 4))
        channels = 4;
    else if (!memcmp(tag, "FLT8", 4))
        channels = 8;
    else if (!memcmp(tag + 1, "CHN", 3) && isdigit(tag[0]))
        channels = tag[0] - '0';
    else if (!memcmp(tag + 2, "CH", 2) && isdigit(tag[0]) && isdigit(tag[1]))
        channels = (tag[0] - '0') * 10 + tag[1] - '0';
    if (channels == 0)
        return false;
    int patterns = 0;
    for (int i = 0; i < 128; i++)
        patterns = b[952 + i] + 1 > patterns ? b[952 + i] + 1 : patterns;
    size_t need = 1084 + (size_t)patterns * 64 * channels * 4;
    for (int i = 0; i < 31; i++)
        need += 2 * (size_t)be16(b + 20 + 30 * i + 22);
    return size < need;
}

// A RIFF file whose chunks claim more bytes than it holds is cut short;
// rejecting it here also keeps the decoder from sizing buffers by the claim.
bool riff_cut_short(const unsigned char *b, size_t size)
{
    if (size < 12 || memcmp(b, "RIFF", 4))
        return false;  // not RIFF: the mixer decides
    size_t at = 12;
    while (at + 8 <= size) {
        size_t len = le32(b + at + 4);
        if (len > size - at - 8)
            return true;
        at += 8 + len + (len & 1);
    }
    return false;
}

}  // namespace

hssSpeaker::hssSpeaker() { }

hssSpeaker::~hssSpeaker()
{
    if (opened) {
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    if (started_sdl)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int hssSpeaker::open(unsigned int rate, unsigned int bits, bool stereo, unsigned int, unsigned int b)
{
    if (opened)
        return 0;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
            return -1;
        started_sdl = true;
    }
    Uint16 format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    if (rate < 8000 || rate > 96000)
        rate = 22050;
    if (Mix_OpenAudio((int)rate, format, stereo ? 2 : 1, hss_buffer) < 0) {
        if (started_sdl)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_sdl = false;
        return -1;
    }
    opened = true;

    int voices = b < 1 ? 1 : b > 64 ? 64 : (int)b;
    voices = Mix_AllocateChannels(voices);
    jingle_voices = voices >= 4 ? voices / 4 : voices >= 2 ? 1 : 0;
    Mix_ReserveChannels(jingle_voices);
    if (jingle_voices > 0)
        Mix_GroupChannels(0, jingle_voices - 1, HSS_JINGLE);
    Mix_GroupChannels(jingle_voices, voices - 1, HSS_EFFECT);

    volumeMusics(music_level);
    volumeSounds(sound_level);
    return 0;
}

int hssSpeaker::playMusic(hssMusic *music, unsigned int)
{
    if (!mixer_open() || !music || !music->module)
        return -1;
    // The mixer restarts a looping module itself and keeps its level.
    return Mix_PlayMusic(music->module, music->looping ? -1 : 0) < 0 ? -1 : 0;
}

void hssSpeaker::stopMusics()
{
    if (mixer_open())
        Mix_HaltMusic();
}

void hssSpeaker::volumeMusics(unsigned int volume)
{
    music_level = volume > 64 ? 64 : volume;
    if (mixer_open())
        Mix_VolumeMusic(mixer_level(music_level));
}

int hssSpeaker::playSound(hssSound *sound, unsigned int arg)
{
    if (!mixer_open() || !sound || !sound->chunk)
        return -1;
    int tag = arg == HSS_JINGLE && jingle_voices > 0 ? HSS_JINGLE : HSS_EFFECT;
    int channel = Mix_GroupAvailable(tag);
    if (channel < 0)
        channel = Mix_GroupOldest(tag);  // the oldest of its kind gives way
    if (channel < 0)
        return -1;
    return Mix_PlayChannel(channel, sound->chunk, 0);
}

void hssSpeaker::volumeSounds(unsigned int volume)
{
    sound_level = volume > 64 ? 64 : volume;
    if (mixer_open())
        Mix_Volume(-1, mixer_level(sound_level));
}

hssMusic::hssMusic() { }
hssMusic::~hssMusic() { release(); }

void hssMusic::release()
{
    // Once the mixer is closed its decoders are gone: the memory goes with
    // the process instead.
    if (module && mixer_open())
        Mix_FreeMusic(module);  // stops it first if it is playing
    module = nullptr;
    if (source)
        SDL_RWclose(source);
    source = nullptr;
    std::vector<unsigned char>().swap(bytes);
}

void hssMusic::loop(bool on) { looping = on; }

int hssMusic::load(unsigned short const *path)
{
    release();
    if (!mixer_open() || !read_file(path, bytes))
        return -1;
    return take(bytes.data(), bytes.size());
}

int hssMusic::load(void *data, bool copy, unsigned int size)
{
    release();
    if (!data || size == 0 || size > INT_MAX || !mixer_open())
        return -1;
    const unsigned char *from = (const unsigned char *)data;
    if (copy) {
        bytes.assign(from, from + size);
        from = bytes.data();
    }
    return take(from, size);
}

// The mixer reads the module through a reader that ends at size, and may
// go on reading it while the tune plays, so the bytes stay with the object.
int hssMusic::take(const unsigned char *data, size_t size)
{
    if (size == 0 || module_cut_short(data, size)) {
        release();
        return -1;
    }
    source = SDL_RWFromConstMem(data, (int)size);
    if (source)
        module = Mix_LoadMUS_RW(source);
    if (!module) {
        release();
        return -1;
    }
    return 0;
}

hssSound::hssSound() { }
hssSound::~hssSound() { release(); }

void hssSound::release()
{
    if (chunk && mixer_open())
        Mix_FreeChunk(chunk);  // halts any channel still playing it
    chunk = nullptr;
}

int hssSound::load(unsigned short const *path)
{
    release();
    std::vector<unsigned char> file;
    if (!mixer_open() || !read_file(path, file) || file.empty())
        return -1;
    return load(file.data(), false, file.size());
}

int hssSound::load(void *data, bool, unsigned int size)
{
    release();
    const unsigned char *bytes = (const unsigned char *)data;
    // Shorter than any sound file's header: the mixer would judge its type
    // by bytes that are not there.
    if (!data || size < 12 || size > INT_MAX || !mixer_open() || riff_cut_short(bytes, size))
        return -1;
    SDL_RWops *source = SDL_RWFromConstMem(data, (int)size);
    if (source)
        chunk = Mix_LoadWAV_RW(source, 1);  // decodes now, then closes source
    return chunk ? 0 : -1;
}
