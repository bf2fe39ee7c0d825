// ProTracker module writer: 4 channels, "M.K.", 31 sample slots.
#ifndef MOD_WRITE_H
#define MOD_WRITE_H

#include <string>
#include <vector>

enum { MOD_CHANNELS = 4, MOD_ROWS = 64, MOD_SAMPLES = 31, MOD_NOTES = 36 };
enum { MOD_MAX_PATTERNS = 64, MOD_MAX_ORDERS = 128 };

// One sample slot. Data are 8-bit signed; lengths are in bytes here and
// become words in the file, so odd lengths are padded with a zero byte.
struct mod_sample {
    std::string name;  // at most 22 characters are kept
    std::vector<signed char> data;
    int finetune = 0;    // -8..7
    int volume = 64;     // 0..64, the default when a note starts
    int loop_start = 0;  // bytes; loop_length < 2 means no loop
    int loop_length = 0;
};

// One cell of a pattern. note is 0..35 for C-1..B-3 (-1 none);
// sample is 1..31 (0 none); effect and param are the raw command.
struct mod_cell {
    int note = -1;
    int sample = 0;
    int effect = 0;
    int param = 0;
};

struct mod_pattern {
    mod_cell cells[MOD_ROWS][MOD_CHANNELS];
};

struct mod_song {
    std::string title;                // at most 20 characters are kept
    std::vector<mod_sample> samples;  // slot 1 is samples[0]; at most 31
    std::vector<mod_pattern> patterns;
    std::vector<int> order;  // pattern numbers, 1..128 positions
};

// Amiga period of a note 0..35 (finetune 0).
int mod_period(int note);

// The module file. Throws std::invalid_argument for a song the format
// cannot hold (too many samples or patterns, bad order, sample too long).
std::vector<unsigned char> mod_write(const mod_song &song);

#endif
