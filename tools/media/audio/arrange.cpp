// Turns a parsed score into a module. Channel 1 carries the melody, 2 the
// bass, 3 the harmony figure and 4 the drums. Each section becomes its own
// patterns, so a section that comes back in the song reuses them.
#include "instruments.h"
#include "score.h"
#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace {

enum { CH_LEAD, CH_BASS, CH_HARMONY, CH_DRUMS };
// In effect A the low nibble is the slide-down speed, so 0x08 lowers the volume by 8 on each tick
// with the high nibble left at zero.
const int SLIDE_DOWN = 0x08;  // Axy: a soft release over about a row

// One row per score step, each holding a cell per channel; arrange_section sizes a track by the
// section's chord count.
typedef std::vector<std::array<mod_cell, MOD_CHANNELS>> track;

// Sample slots by instrument and volume, made on first use.
struct sample_bank {
    mod_song &song;
    // Maps "instrument:volume" to a 1-based sample slot, so the same instrument at two volumes
    // takes two slots.
    std::map<std::string, int> slots;
    // Kept in step with song.samples, which starts empty in score_arrange, so voices[slot - 1] is
    // the voice behind a slot.
    std::vector<ins_voice> voices;

    // Returns the existing slot on a repeat key; otherwise builds the voice and pushes it,
    // returning the new sample count. For example, the first pair gets 1 and the next new one gets
    // 2. It throws, naming the location, on an unknown instrument or a full sample list.
    int slot(const score_voice &v, const std::string &where)
    {
        std::string key = v.instrument + ":" + std::to_string(v.volume);
        auto it = slots.find(key);
        if (it != slots.end())
            return it->second;
        ins_voice made;
        if (!ins_make(v.instrument, made))
            throw std::runtime_error(where + ": no instrument named '" + v.instrument + "'");
        // Checked before the push, so the list never grows past MOD_SAMPLES.
        if (song.samples.size() >= MOD_SAMPLES)
            throw std::runtime_error(where + ": more than 31 instrument and volume pairs");
        made.sample.volume = v.volume;
        song.samples.push_back(made.sample);
        voices.push_back(made);
        return slots[key] = (int)song.samples.size();
    }
    const ins_voice &voice(int slot) const { return voices[slot - 1]; }
};

// Bundles what every arranging helper needs, including the track being written, so they all write
// into the same rows.
struct section_ctx {
    const score &sc;
    const score_section &sec;
    sample_bank &bank;
    track &rows;

    // Steps 0 to SCORE_STEPS_PER_BAR - 1 report as bar 1.
    std::string where(int step) const
    {
        return sc.file + ": section " + sec.name + ", bar " + std::to_string(step / SCORE_STEPS_PER_BAR + 1);
    }
    // A drum voice always plays its hit_note and ignores pitch. A pitched voice is shifted so that
    // its base_note becomes note 0. Only note and sample are written, which leaves any effect
    // already in the cell.
    void note(int ch, int step, int pitch, int slot) const
    {
        const ins_voice &v = bank.voice(slot);
        int n = v.drum ? v.hit_note : pitch - v.base_note;
        if (n < 0 || n >= MOD_NOTES)
            throw std::runtime_error(
                where(step) + ": note " + std::to_string(pitch) + " is outside the range of " + v.sample.name);
        mod_cell &c = rows[step][ch];
        c.note = n;
        c.sample = slot;
    }
    // Fades the channel out over this row and the next, unless a note starts.
    void release(int ch, int step) const
    {
        // It touches at most two rows and stops at the track's end or at the first row that has a
        // note. It writes A08 only into a cell with no effect, so vibrato, volume or pace commands
        // stay.
        for (int r = step; r < step + 2 && r < (int)rows.size(); r++) {
            mod_cell &c = rows[r][ch];
            if (c.note >= 0)
                break;
            if (c.effect == 0 && c.param == 0)
                c.effect = 0xA, c.param = SLIDE_DOWN;
        }
    }
};

// A section's own voice wins whenever it names an instrument; otherwise the score-wide voice is
// used.
score_voice pick(const score_voice &over, const score_voice &base) { return over.instrument.empty() ? base : over; }

void arrange_melody(const section_ctx &x)
{
    // With no melody, a release on step 0 fades whatever the lead channel was still playing.
    if (x.sec.melody.empty()) {
        x.release(CH_LEAD, 0);
        return;
    }
    int slot = x.bank.slot(pick(x.sec.lead_voice, x.sc.lead), x.where(0));
    const std::vector<int> &m = x.sec.melody;
    int onset = -1;
    for (int i = 0; i < (int)m.size(); i++) {
        if (m[i] >= 0) {
            x.note(CH_LEAD, i, m[i], slot);
            onset = i;
        } else if (m[i] == SCORE_STOP) {
            x.release(CH_LEAD, i);
            onset = -1;
        } else if (onset >= 0 && x.sc.vibrato && i - onset >= 4) {
            // Long notes only, after they have settled.
            int end = i;
            // Measures the full held run from the onset. For example, a note on step 0 held
            // through step 9 gives end 10, so steps 4 to 9 get vibrato; a run shorter than 8 steps
            // gets none.
            while (end < (int)m.size() && m[end] == SCORE_HOLD)
                end++;
            if (end - onset >= 8)
                x.rows[i][CH_LEAD].effect = 4, x.rows[i][CH_LEAD].param = x.sc.vibrato;
        }
    }
}

// Bass notes sit with the chord's bass note between E1 and D#2.
int bass_pitch(const score_chord &c, const std::string &token)
{
    // Maps a pitch class into 28..39 with class 4 at 28. For example, class 0 gives 28 + 8 = 36.
    auto place = [](int pc) { return 28 + (pc - 4 + 12) % 12; };
    int d = score_degree(c, token);
    // A root degree in any octave on a chord whose bass differs from its root is placed from the
    // bass note instead.
    if (d % 12 == 0 && c.bass != c.root)
        return place(c.bass) + d;
    return place(c.root) + d;
}

// Harmony roots stay between C3 and E4, each as near the last as it can.
int harmony_root(int pc, int last)
{
    // Strict < keeps the lower candidate on a tie. For example, class 0 after 57 picks 60 over 48.
    int best = -1;
    for (int p = 48; p <= 64; p++)
        if (p % 12 == pc && (best < 0 || std::abs(p - last) < std::abs(best - last)))
            best = p;
    return best;
}

void arrange_chordal(const section_ctx &x, int ch, const std::vector<std::string> &fig, int slot)
{
    // The root starts at 57 only as the reference for the first harmony_root call.
    std::string last = "1";
    bool sounding = false;
    int root = 57;
    for (int i = 0; i < (int)x.sec.chords.size(); i++) {
        const score_chord &c = x.sec.chords[i];
        if (x.sec.chord_start[i] || i == 0)
            root = harmony_root(c.root, root);
        const std::string &t = fig[i % fig.size()];
        // A "." or "-" on step 0, or at a new chord while a note sounds, replays the last degree
        // against the new chord so held notes follow chord changes.
        bool restate = (i == 0 || (x.sec.chord_start[i] && sounding)) && (t == "." || t == "-");
        if (t == "^") {
            x.release(ch, i);
            sounding = false;
            continue;
        }
        if (t != "." && t != "-")
            last = t;
        else if (!restate)
            continue;
        // The bass derives its pitch from the chord alone, so root only affects other channels.
        int pitch = ch == CH_BASS ? bass_pitch(c, last) : root + score_degree(c, last);
        x.note(ch, i, pitch, slot);
        sounding = true;
    }
}

void arrange_drums(const section_ctx &x)
{
    const score &sc = x.sc;
    const std::vector<std::string> &main = sc.drum_figures.at(x.sec.drums);
    // Without a fill, 1 << 30 is never reached; with one, the fill takes over the section's last
    // bar and is indexed from that bar's first step.
    int fill_from = x.sec.fill.empty() ? 1 << 30 : (x.sec.bars() - 1) * SCORE_STEPS_PER_BAR;
    for (int i = 0; i < (int)x.sec.chords.size(); i++) {
        const std::vector<std::string> &fig = i >= fill_from ? sc.drum_figures.at(x.sec.fill) : main;
        const std::string &t = fig[(i >= fill_from ? i - fill_from : i) % fig.size()];
        if (t == "^") {
            // C00 sets the drum channel's volume to 0, which cuts the sound at once.
            x.rows[i][CH_DRUMS].effect = 0xC, x.rows[i][CH_DRUMS].param = 0;
            continue;
        }
        if (t == "." || t == "-")
            continue;
        char letter = (char)std::tolower((unsigned char)t[0]);
        for (const score_drum &d : sc.kit)
            if (d.letter == letter) {
                // Pitch 0 is passed because drum voices use their hit_note.
                x.note(CH_DRUMS, i, 0, x.bank.slot({d.instrument, d.volume}, x.where(i)));
                if (letter != t[0])  // capital: accent
                    x.rows[i][CH_DRUMS].effect = 0xC, x.rows[i][CH_DRUMS].param = std::min(64, d.volume * 5 / 4);
            }
    }
}

track arrange_section(const score &sc, const score_section &sec, sample_bank &bank)
{
    track rows(sec.chords.size());
    section_ctx x{sc, sec, bank, rows};
    arrange_melody(x);
    // A "-" part is silenced by fading whatever the channel held at the section's start.
    if (sec.bass == "-")
        x.release(CH_BASS, 0);
    else
        arrange_chordal(x, CH_BASS, sc.bass_figures.at(sec.bass), bank.slot(pick(sec.bass_voice, sc.bass), x.where(0)));
    if (sec.harmony == "-")
        x.release(CH_HARMONY, 0);
    else
        arrange_chordal(x, CH_HARMONY, sc.harmony_figures.at(sec.harmony),
            bank.slot(pick(sec.harmony_voice, sc.harmony), x.where(0)));
    if (sec.drums != "-")
        arrange_drums(x);
    return rows;
}

// Speed and tempo go on the first row of the song, in free effect slots.
void set_pace(const score &sc, track &rows)
{
    std::vector<int> params;
    // Only values that differ from 6 and 125 are written, both as effect F.
    if (sc.speed != 6)
        params.push_back(sc.speed);
    if (sc.tempo != 125)
        params.push_back(sc.tempo);
    // Free slots are searched from the last channel down. Because params pops from the back, tempo
    // takes the highest free channel and speed the next one.
    for (int ch = MOD_CHANNELS - 1; ch >= 0 && !params.empty(); ch--) {
        mod_cell &c = rows[0][ch];
        if (c.effect == 0 && c.param == 0)
            c.effect = 0xF, c.param = params.back(), params.pop_back();
    }
    if (!params.empty())
        throw std::runtime_error(sc.file + ": no free effect on the first row for speed and tempo");
}

bool same_pattern(const mod_pattern &a, const mod_pattern &b)
{
    for (int r = 0; r < MOD_ROWS; r++)
        for (int c = 0; c < MOD_CHANNELS; c++) {
            const mod_cell &p = a.cells[r][c], &q = b.cells[r][c];
            if (p.note != q.note || p.sample != q.sample || p.effect != q.effect || p.param != q.param)
                return false;
        }
    return true;
}

}  // namespace

mod_song score_arrange(const score &sc)
{
    mod_song song;
    song.title = sc.title;
    sample_bank bank{song, {}, {}};
    std::map<std::string, track> tracks;
    // Each distinct section is arranged once, in the order it first appears, which also fixes the
    // order of sample slots.
    for (const std::string &name : sc.song)
        if (!tracks.count(name))
            for (const score_section &s : sc.sections)
                if (s.name == name)
                    tracks[name] = arrange_section(sc, s, bank);
    // Applied before patterns are cut, so it lands in the first section's first pattern and is
    // heard again each time that section repeats.
    set_pace(sc, tracks[sc.song.front()]);

    std::map<std::string, std::vector<int>> section_patterns;
    for (const std::string &name : sc.song) {
        if (!section_patterns.count(name)) {
            const track &t = tracks[name];
            // Reads t[at + r] for every row, so each track's length must be a multiple of
            // MOD_ROWS.
            for (size_t at = 0; at < t.size(); at += MOD_ROWS) {
                mod_pattern p;
                for (int r = 0; r < MOD_ROWS; r++)
                    for (int c = 0; c < MOD_CHANNELS; c++)
                        p.cells[r][c] = t[at + r][c];
                int found = -1;
                // Searches every pattern made so far, including other sections' patterns, so
                // identical chunks anywhere share one pattern.
                for (size_t k = 0; k < song.patterns.size() && found < 0; k++)
                    if (same_pattern(song.patterns[k], p))
                        found = (int)k;
                if (found < 0) {
                    found = (int)song.patterns.size();
                    song.patterns.push_back(p);
                }
                section_patterns[name].push_back(found);
            }
        }
        // Each appearance of a section appends its whole pattern list to the order.
        for (int p : section_patterns[name])
            song.order.push_back(p);
    }
    if (song.patterns.size() > MOD_MAX_PATTERNS || song.order.size() > MOD_MAX_ORDERS)
        throw std::runtime_error(sc.file + ": the song needs more than 64 patterns or 128 positions");
    return song;
}
