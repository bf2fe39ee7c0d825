// A tune as written in its score file: voices, rhythm figures, sections of
// chords and melody, and the order of sections. score_arrange turns it into
// a module; the file format is described in scores/README.
#ifndef SCORE_H
#define SCORE_H

#include "mod_write.h"
#include <map>
#include <string>
#include <vector>

enum { SCORE_STEPS_PER_BAR = 16, SCORE_HOLD = -1, SCORE_STOP = -2 };

struct score_voice {
    std::string instrument;  // empty: the tune's own choice stands
    int volume = 0;
};

struct score_drum {
    char letter = 0;
    std::string instrument;
    int volume = 0;
};

// Intervals above the root, in semitones. ext is the seventh or sixth (-1 none).
struct score_chord {
    int root = 0, bass = 0;  // pitch classes 0..11 (bass differs for slash chords)
    int third = 4, fifth = 7, ext = -1;
};

struct score_section {
    std::string name;
    int line = 0;
    std::vector<score_chord> chords;         // one per step
    std::vector<bool> chord_start;           // a chord is (re)stated on this step
    std::vector<int> melody;                 // one per step: MIDI note, SCORE_HOLD or SCORE_STOP; empty: none
    std::string bass, harmony, drums, fill;  // figure names; "-" silent
    score_voice lead_voice, bass_voice, harmony_voice;  // overrides
    int bars() const { return (int)chords.size() / SCORE_STEPS_PER_BAR; }
};

struct score {
    std::string file, title;
    int tempo = 125, speed = 6;
    int vibrato = 0;  // 4xy parameter for long melody notes, 0 none
    score_voice lead, bass, harmony;
    std::vector<score_drum> kit;
    std::map<std::string, std::vector<std::string>> bass_figures, harmony_figures, drum_figures;
    std::vector<score_section> sections;
    std::vector<std::string> song;
};

// Throws std::runtime_error("file:line: what") on any fault in the text.
score score_parse(const std::string &text, const std::string &file_name);

// Semitones above the chord root for a figure degree such as "5" or "_5".
int score_degree(const score_chord &chord, const std::string &token);

// The module of the tune; throws std::runtime_error when a note falls
// outside its instrument or the song does not fit a module.
mod_song score_arrange(const score &sc);

// Playing time of one pass through the song, in seconds.
double score_seconds(const score &sc);

#endif
