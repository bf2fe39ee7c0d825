#include "platform/hss.h"

#include <SDL/SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sound_formats.h"

namespace {

const int hss_buffer = 1024;  // frames per callback: ~46 ms at 22050 Hz
const int max_voices = 64;
const int block = 256;  // frames mixed at a time, on the stack
// libopenmpt renders the tunes about 3 dB louder than the former mixer
// (libmikmod) did; this keeps them at their old level against the effects.
const int music_gain_millibel = -300;

struct voice {
    const hssSound *owner = nullptr;  // null: free
    const short *pcm = nullptr;       // the owner's frames
    int channels = 0;
    size_t frames = 0;
    uint64_t pos = 0;           // in frames, 32.32 fixed point
    uint64_t step = 0;          // per output frame: sample rate / output rate
    unsigned long started = 0;  // start order: the smallest is the oldest
};

// Everything the callback reads.  The main thread changes it only under
// SDL's audio lock, which SDL holds while the callback runs.
struct mixer_state {
    bool open = false;
    int rate = 0, channels = 0;
    bool eight_bit = false;
    openmpt_module *music = nullptr;  // the tune sounding, owned by its hssMusic
    unsigned int music_level = 64, sound_level = 64;
    voice voices[max_voices];
    int voice_count = 0, jingle_voices = 0;  // jingles own voices 0 .. jingle_voices-1
    unsigned long starts = 0;
    unsigned long music_frames = 0;  // tune frames rendered since the device opened
};
mixer_state mixer;

// Held for the scope when a device is open; harmless once SDL has closed it.
struct audio_lock {
    bool held;
    audio_lock()
        : held(mixer.open)
    {
        if (held)
            SDL_LockAudio();
    }
    ~audio_lock()
    {
        if (held)
            SDL_UnlockAudio();
    }
};

unsigned int level(unsigned int volume) { return volume > 64 ? 64 : volume; }

// The tune, added into mix (frames stereo pairs); a tune that has ended
// without looping leaves the stream.
void mix_music(float *mix, int frames)
{
    if (!mixer.music)
        return;
    float tune[2 * block];
    size_t got = openmpt_module_read_interleaved_float_stereo(mixer.music, mixer.rate, (size_t)frames, tune);
    if (got < (size_t)frames)
        mixer.music = nullptr;
    mixer.music_frames += got;
    float gain = 32768.0f * (float)mixer.music_level / 64;
    for (size_t i = 0; i < 2 * got; i++)
        mix[i] += tune[i] * gain;
}

// Every sounding voice, resampled linearly to the output rate; a mono
// sample sounds on both sides.
void mix_voices(float *mix, int frames)
{
    float gain = (float)mixer.sound_level / 64;
    for (int n = 0; n < mixer.voice_count; n++) {
        voice &v = mixer.voices[n];
        for (int i = 0; v.owner && i < frames; i++) {
            size_t at = (size_t)(v.pos >> 32);
            if (at >= v.frames) {
                v.owner = nullptr;
                break;
            }
            float frac = (float)(v.pos & 0xFFFFFFFFu) / 4294967296.0f;
            const short *s = v.pcm + at * v.channels;
            int next = at + 1 < v.frames ? v.channels : 0;
            float left = s[0] + (s[next] - s[0]) * frac;
            float right = v.channels == 2 ? s[1] + (s[next + 1] - s[1]) * frac : left;
            mix[2 * i] += left * gain;
            mix[2 * i + 1] += right * gain;
            v.pos += v.step;
        }
    }
}

// The device's format from a stereo float mix.
Uint8 *put(Uint8 *out, float value)
{
    long s = lrintf(value);
    s = s < -32768 ? -32768 : s > 32767 ? 32767 : s;
    if (mixer.eight_bit) {
        *out = (Uint8)((s >> 8) + 128);
        return out + 1;
    }
    Sint16 v = (Sint16)s;
    memcpy(out, &v, 2);
    return out + 2;
}

void render(Uint8 *stream, int bytes)
{
    if (!mixer.open || bytes <= 0) {
        if (bytes > 0)
            memset(stream, 0, (size_t)bytes);
        return;
    }
    int frame_bytes = mixer.channels * (mixer.eight_bit ? 1 : 2);
    int frames = bytes / frame_bytes;
    Uint8 *out = stream;
    while (frames > 0) {
        int n = frames < block ? frames : block;
        float mix[2 * block] = {};
        mix_music(mix, n);
        mix_voices(mix, n);
        for (int i = 0; i < n; i++) {
            if (mixer.channels == 2) {
                out = put(out, mix[2 * i]);
                out = put(out, mix[2 * i + 1]);
            } else {
                out = put(out, (mix[2 * i] + mix[2 * i + 1]) / 2);
            }
        }
        frames -= n;
    }
    memset(out, mixer.eight_bit ? 0x80 : 0, (size_t)(stream + bytes - out));
}

void callback(void *, Uint8 *stream, int len) { render(stream, len); }

// The whole file, its size taken from the file system.
bool read_file(const char *path, std::vector<unsigned char> &out)
{
    out.clear();
    if (!path)
        return false;
    FILE *f = open_regular(path, nullptr);
    if (!f)
        return false;
    unsigned char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0 && out.size() < INT_MAX)
        out.insert(out.end(), chunk, chunk + n);
    bool ok = !ferror(f) && out.size() <= INT_MAX;
    fclose(f);
    return ok;
}

// 16-bit characters to the bytes of the name: UTF-16 becomes UTF-8, and a
// lone U+DC80..U+DCFF gives back the byte 0x80..0xFF it stands for, so a
// name that is not UTF-8 comes through unchanged.
std::string path_bytes(unsigned short const *path)
{
    std::string out;
    for (size_t i = 0; path[i]; i++) {
        unsigned long c = path[i];
        if (c >= 0xD800 && c <= 0xDBFF && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            out += (char)(c - 0xDC00);
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // any other lone surrogate names no file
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

}  // namespace

hssSpeaker::hssSpeaker() { }

hssSpeaker::~hssSpeaker()
{
    if (opened) {
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_CloseAudio();
        mixer = mixer_state();
    }
    if (started_sdl && SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int hssSpeaker::open(unsigned int rate, unsigned int bits, bool stereo, unsigned int, unsigned int b)
{
    if (mixer.open)
        return 0;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
            return -1;
        started_sdl = true;
    }
    SDL_AudioSpec want, got;
    memset(&want, 0, sizeof want);
    want.freq = rate < 8000 || rate > 96000 ? 22050 : (int)rate;
    want.format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    want.channels = stereo ? 2 : 1;
    want.samples = hss_buffer;
    want.callback = callback;
    got = want;
    bool ok = SDL_OpenAudio(&want, &got) == 0;
    // The mixer writes 8-bit unsigned or native 16-bit samples, at any rate
    // libopenmpt renders; a device that wants anything else gets SDL's
    // conversion from what was asked.
    bool usable = (got.format == AUDIO_U8 || got.format == AUDIO_S16SYS) && (got.channels == 1 || got.channels == 2) &&
        got.freq >= 8000 && got.freq <= 192000;
    if (ok && !usable) {
        SDL_CloseAudio();
        got = want;
        ok = SDL_OpenAudio(&want, nullptr) == 0;
    }
    if (!ok) {
        if (started_sdl)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_sdl = false;
        return -1;
    }
    // SDL's audio thread already runs (paused), and unpausing is a bare flag
    // that orders nothing: the format, known only now, is set under the lock
    // the callback takes, so its first call sees all of it.
    SDL_LockAudio();
    mixer.rate = got.freq;
    mixer.channels = got.channels;
    mixer.eight_bit = got.format == AUDIO_U8;
    mixer.voice_count = b < 1 ? 1 : b > max_voices ? max_voices : (int)b;
    mixer.jingle_voices = mixer.voice_count >= 4 ? mixer.voice_count / 4 : mixer.voice_count >= 2 ? 1 : 0;
    mixer.open = opened = true;
    SDL_UnlockAudio();
    SDL_PauseAudio(0);
    return 0;
}

int hssSpeaker::playMusic(hssMusic *music, unsigned int)
{
    if (!mixer.open || !music || !music->module)
        return -1;
    audio_lock lock;
    openmpt_module_set_repeat_count(music->module, music->looping ? -1 : 0);
    openmpt_module_set_position_order_row(music->module, 0, 0);
    mixer.music = music->module;
    return 0;
}

void hssSpeaker::stopMusics()
{
    audio_lock lock;
    mixer.music = nullptr;
}

void hssSpeaker::volumeMusics(unsigned int volume)
{
    audio_lock lock;
    mixer.music_level = level(volume);
}

int hssSpeaker::playSound(hssSound *sound, unsigned int arg)
{
    if (!mixer.open || !sound || !sound->channels)
        return -1;
    bool jingle = arg == HSS_JINGLE && mixer.jingle_voices > 0;
    int first = jingle ? 0 : mixer.jingle_voices, end = jingle ? mixer.jingle_voices : mixer.voice_count;
    if (first >= end)
        return -1;
    audio_lock lock;
    int pick = -1;
    for (int i = first; i < end && pick < 0; i++)
        if (!mixer.voices[i].owner)
            pick = i;
    if (pick < 0) {  // the oldest of its kind gives way
        pick = first;
        for (int i = first + 1; i < end; i++)
            if (mixer.voices[i].started < mixer.voices[pick].started)
                pick = i;
    }
    voice &v = mixer.voices[pick];
    v.owner = sound;
    v.pcm = sound->pcm.data();
    v.channels = sound->channels;
    v.frames = sound->frames;
    v.pos = 0;
    v.step = ((uint64_t)sound->rate << 32) / (uint64_t)mixer.rate;
    v.started = ++mixer.starts;
    return pick;
}

void hssSpeaker::stopSounds()
{
    audio_lock lock;
    for (voice &v : mixer.voices)
        v.owner = nullptr;
}

void hssSpeaker::volumeSounds(unsigned int volume)
{
    audio_lock lock;
    mixer.sound_level = level(volume);
}

bool hssSpeaker::ready() const { return mixer.open; }

unsigned long hssSpeaker::musicFrames() const
{
    audio_lock lock;
    return mixer.music_frames;
}

bool hssSpeaker::playingMusic() const
{
    audio_lock lock;
    return mixer.music != nullptr;
}

bool hssSpeaker::playing(int voice) const
{
    audio_lock lock;
    return voice >= 0 && voice < mixer.voice_count && mixer.voices[voice].owner;
}

int hssSpeaker::playingSounds() const
{
    audio_lock lock;
    int n = 0;
    for (int i = 0; i < mixer.voice_count; i++)
        n += mixer.voices[i].owner != nullptr;
    return n;
}

unsigned int hssSpeaker::musicVolume() const { return mixer.music_level; }
unsigned int hssSpeaker::soundVolume() const { return mixer.sound_level; }
int hssSpeaker::voices() const { return mixer.voice_count; }

void hssSpeaker::mix(unsigned char *stream, int bytes)
{
    audio_lock lock;
    render(stream, bytes);
}

hssMusic::hssMusic() { }
hssMusic::~hssMusic() { release(); }

void hssMusic::release()
{
    if (!module)
        return;
    {
        audio_lock lock;
        if (mixer.music == module)
            mixer.music = nullptr;
    }
    openmpt_module_destroy(module);
    module = nullptr;
}

void hssMusic::loop(bool on)
{
    looping = on;
    if (module) {
        audio_lock lock;  // it may be the tune sounding
        openmpt_module_set_repeat_count(module, on ? -1 : 0);
    }
}

int hssMusic::load(const char *path)
{
    release();
    std::vector<unsigned char> file;
    if (!read_file(path, file))
        return -1;
    return load(file.data(), false, (unsigned int)file.size());
}

int hssMusic::load(unsigned short const *path)
{
    release();
    return path ? load(path_bytes(path).c_str()) : -1;
}

int hssMusic::load(void *data, bool, unsigned int size)
{
    release();
    const unsigned char *bytes = (const unsigned char *)data;
    if (!mod_check(bytes, size))
        return -1;
    // A tune ends where its song ends, without libopenmpt's fade.
    static const openmpt_module_initial_ctl ctls[] = {{"play.at_end", "stop"}, {nullptr, nullptr}};
    openmpt_module *m = openmpt_module_create_from_memory2(
        bytes, size, openmpt_log_func_silent, nullptr, nullptr, nullptr, nullptr, nullptr, ctls);
    if (!m)
        return -1;
    // Taken as a ProTracker module only: the loader knows many formats,
    // RIFF/WAVE among them, that the game never ships.
    const char *type = openmpt_module_get_metadata(m, "type");
    bool protracker = type && !strcmp(type, "mod") && openmpt_module_get_num_channels(m) == 4;
    openmpt_free_string(type);
    if (!protracker) {
        openmpt_module_destroy(m);
        return -1;
    }
    openmpt_module_set_render_param(m, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, music_gain_millibel);
    openmpt_module_set_repeat_count(m, looping ? -1 : 0);
    module = m;
    return 0;
}

hssSound::hssSound() { }
hssSound::~hssSound() { release(); }

void hssSound::release()
{
    {
        audio_lock lock;
        for (voice &v : mixer.voices)
            if (v.owner == this)
                v.owner = nullptr;
    }
    std::vector<short>().swap(pcm);
    channels = rate = 0;
    frames = 0;
}

int hssSound::load(const char *path)
{
    release();
    std::vector<unsigned char> file;
    if (!read_file(path, file))
        return -1;
    return load(file.data(), false, (unsigned int)file.size());
}

int hssSound::load(unsigned short const *path)
{
    release();
    return path ? load(path_bytes(path).c_str()) : -1;
}

int hssSound::load(void *data, bool, unsigned int size)
{
    release();
    wav_pcm w;
    if (!wav_parse((const unsigned char *)data, size, w))
        return -1;
    // To 16-bit frames once, so the mixer reads one format.
    pcm.resize(w.frames * (size_t)w.channels);
    const unsigned char *s = w.data;
    for (size_t i = 0; i < pcm.size(); i++) {
        if (w.bits == 8) {
            pcm[i] = (short)((s[i] - 128) * 256);
        } else {
            pcm[i] = (short)(s[2 * i] | s[2 * i + 1] << 8);
        }
    }
    channels = w.channels;
    rate = w.rate;
    frames = w.frames;
    return 0;
}
