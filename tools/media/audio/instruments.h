// The synthesized instrument samples the tunes are played on.
#ifndef INSTRUMENTS_H
#define INSTRUMENTS_H

#include "mod_write.h"
#include <string>

// A sample plus how notes map onto it. Melodic instruments sound MIDI note
// base_note + n for ProTracker note n (0 = C-1); a drum is always struck on
// hit_note so it plays at the rate it was made for.
struct ins_voice {
    mod_sample sample;
    bool drum = false;
    int base_note = 0;
    int hit_note = 0;
};

// Builds the named instrument; false if there is no such name.
bool ins_make(const std::string &name, ins_voice &out);

// Playback rate in Hz of ProTracker note n (0..35) on a PAL Amiga.
double ins_rate(int note);

#endif
