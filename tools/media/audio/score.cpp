// Reads the score text. Line-oriented: a keyword, then its words; a word
// starting with '#' begins a comment. See scores/README for the language.
#include "score.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

// Holds the file name by reference and the current line, which score_parse advances before
// handling each line, so every error reads file:line: message.
struct parser {
    const std::string &file;
    int line = 0;
    [[noreturn]] void fail(const std::string &what) const
    {
        throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
    }
    // Accepts only a whole decimal word within lo..hi: '40x', an empty word, or 65 against 0..64
    // all fail.
    int number(const std::string &word, int lo, int hi) const
    {
        char *end = nullptr;
        long v = std::strtol(word.c_str(), &end, 10);
        if (word.empty() || *end || v < lo || v > hi)
            fail("'" + word + "' is not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return (int)v;
    }
};

int pitch_class(char letter)
{
    // Callers pass only a..g or A..G, so the index stays inside the table.
    static const int pcs[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return pcs[std::tolower((unsigned char)letter) - 'a'];
}

// "f#5", "bb4", "c6" -> MIDI note; -1 if the word is not a note.
int parse_note(const std::string &w)
{
    // Only lowercase letters and a one-digit octave are accepted; a 'b' after the letter is a flat
    // only when more follows, so 'b4' is B4. The result is 12*(octave+1) + class: f#5 gives 12*6+6
    // = 78, bb4 gives 12*5+10 = 70, cb4 gives 59.
    if (w.size() < 2 || w[0] < 'a' || w[0] > 'g')
        return -1;
    int pc = pitch_class(w[0]);
    size_t at = 1;
    if (w[at] == '#')
        pc++, at++;
    else if (w[at] == 'b' && at + 1 < w.size())
        pc--, at++;
    if (at + 1 != w.size() || !std::isdigit((unsigned char)w[at]))
        return -1;
    return 12 * (w[at] - '0' + 1) + pc;
}

// Root letter in capitals, '#' or 'b', a quality, optional "/Bass".
bool parse_chord(const std::string &w, score_chord &c)
{
    if (w.empty() || w[0] < 'A' || w[0] > 'G')
        return false;
    size_t at = 1;
    int root = pitch_class(w[0]);
    if (at < w.size() && (w[at] == '#' || w[at] == 'b'))
        root += w[at++] == '#' ? 1 : -1;
    std::string rest = w.substr(at), quality = rest;
    size_t slash = rest.find('/');
    c = score_chord();
    // The root wraps into 0..11, so Cb gives 11.
    c.root = (root + 12) % 12;
    c.bass = c.root;
    if (slash != std::string::npos) {
        score_chord b;
        std::string bass = rest.substr(slash + 1);
        // A slash bass must be a bare root with at most one accidental: 'C/E' and 'C/Bb' pass,
        // while 'C/Em', 'C/E7' and 'C/Eadd9' fail.
        if (!parse_chord(bass, b) || b.third != 4 || b.ext != -1 || bass.size() > 2)
            return false;
        c.bass = b.root;
        quality = rest.substr(0, slash);
    }
    // Each quality gives third, fifth and extension in semitones above the root, with ext -1
    // meaning none; a quality not listed makes the chord unknown.
    static const struct {
        const char *name;
        int third, fifth, ext;
    } table[] = {
        {"", 4, 7, -1},
        {"m", 3, 7, -1},
        {"7", 4, 7, 10},
        {"maj7", 4, 7, 11},
        {"m7", 3, 7, 10},
        {"9", 4, 7, 10},
        {"maj9", 4, 7, 11},
        {"m9", 3, 7, 10},
        {"add9", 4, 7, -1},
        {"madd9", 3, 7, -1},
        {"6", 4, 7, 9},
        {"m6", 3, 7, 9},
        {"sus2", 2, 7, -1},
        {"sus4", 5, 7, -1},
        {"7sus4", 5, 7, 10},
        {"dim", 3, 6, -1},
        {"dim7", 3, 6, 9},
        {"m7b5", 3, 6, 10},
        {"aug", 4, 8, -1},
    };
    for (const auto &q : table)
        if (quality == q.name) {
            c.third = q.third, c.fifth = q.fifth, c.ext = q.ext;
            return true;
        }
    return false;
}

// '#' opens a comment at the start of a word only: f#5 is a note.
std::vector<std::string> words_of(const std::string &line)
{
    size_t cut = 0;
    while (cut < line.size() && !(line[cut] == '#' && (cut == 0 || std::isspace((unsigned char)line[cut - 1]))))
        cut++;
    std::istringstream in(line.substr(0, cut));
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Splits "a b | c d" into bars; each bar's words share its 16 steps evenly.
std::vector<std::vector<std::string>> bars_of(const parser &p, const std::vector<std::string> &w)
{
    // Words start after the keyword. Empty bars from leading, trailing or doubled bar lines are
    // dropped, and a word count that does not divide 16, such as 3, fails.
    std::vector<std::vector<std::string>> bars(1);
    for (size_t i = 1; i < w.size(); i++) {
        if (w[i] == "|")
            bars.emplace_back();
        else
            bars.back().push_back(w[i]);
    }
    std::vector<std::vector<std::string>> out;
    for (auto &bar : bars) {
        if (bar.empty())
            continue;  // a leading or trailing bar line
        if (SCORE_STEPS_PER_BAR % bar.size())
            p.fail("a bar must hold 1, 2, 4, 8 or 16 words, not " + std::to_string(bar.size()));
        out.push_back(bar);
    }
    return out;
}

void add_chords(const parser &p, score_section &s, const std::vector<std::string> &w)
{
    for (const auto &bar : bars_of(p, w))
        for (size_t i = 0; i < bar.size(); i++) {
            score_chord c;
            // '-' and '.' repeat the previous chord without marking a start. Each word fills 16/n
            // steps, and only its first step can be a start: the bar 'C - G -' gives 4 steps of C
            // with a start, 4 more of C, then G the same way.
            bool stated = bar[i] != "-" && bar[i] != ".";
            if (stated && !parse_chord(bar[i], c))
                p.fail("unknown chord '" + bar[i] + "'");
            if (!stated) {
                if (s.chords.empty())
                    p.fail("the first chord of a section must be named");
                c = s.chords.back();
            }
            for (size_t k = 0; k < SCORE_STEPS_PER_BAR / bar.size(); k++) {
                s.chords.push_back(c);
                s.chord_start.push_back(stated && k == 0);
            }
        }
}

void add_melody(const parser &p, score_section &s, const std::vector<std::string> &w)
{
    for (const auto &bar : bars_of(p, w))
        for (const std::string &word : bar) {
            // A note or '^' takes the word's first step, and the rest of the word's share is
            // filled with SCORE_HOLD.
            int v = word == "-" || word == "." ? SCORE_HOLD : word == "^" ? SCORE_STOP : parse_note(word);
            if (v == -1 && word != "-" && word != ".")
                p.fail("'" + word + "' is not a note (like c5, f#4, bb4), '-' or '^'");
            s.melody.push_back(v);
            for (size_t k = 1; k < SCORE_STEPS_PER_BAR / bar.size(); k++)
                s.melody.push_back(SCORE_HOLD);
        }
}

void read_voice(const parser &p, const std::vector<std::string> &w, score_voice &v)
{
    // The line must be exactly 'voice part instrument volume'; the instrument name is stored
    // without being checked here.
    if (w.size() != 4)
        p.fail("voice takes a part, an instrument and a volume");
    v.instrument = w[2];
    v.volume = p.number(w[3], 0, 64);
}

score_voice *voice_slot(
    const parser &p, const std::string &part, score_voice &lead, score_voice &bass, score_voice &harmony)
{
    if (part == "lead")
        return &lead;
    if (part == "bass")
        return &bass;
    if (part == "harmony")
        return &harmony;
    // fail never returns, so no value is needed after it.
    p.fail("voice part must be lead, bass or harmony");
}

void check_figure(
    const parser &p, const std::string &kind, const std::vector<std::string> &steps, const std::vector<score_drum> &kit)
{
    if (steps.empty() || steps.size() % SCORE_STEPS_PER_BAR)
        p.fail("a figure needs a multiple of 16 steps, it has " + std::to_string(steps.size()));
    score_chord probe;
    for (const std::string &s : steps) {
        if (s == "." || s == "-" || s == "^")
            continue;
        if (kind == "drum") {
            bool known = false;
            // A drum step is one letter matched case-insensitively against the kit letters, so the
            // kit must be declared before any drum figure that uses it.
            for (const score_drum &d : kit)
                known |= s.size() == 1 && std::tolower((unsigned char)s[0]) == d.letter;
            if (!known)
                p.fail("drum '" + s + "' is not in the kit");
        } else if (score_degree(probe, s) < -100) {
            p.fail("'" + s + "' is not a chord degree (1 3 5 7 8 9 10 12, '_' an octave down)");
        }
    }
}

void finish_section(const parser &p, const score &sc, const score_section &s)
{
    // Runs when the next section, a song line or the end of the text closes a section. The melody
    // may be absent, but if present it must cover exactly as many steps as the chords; a figure
    // named '-' means none.
    if (s.chords.empty() || s.bars() % 4)
        p.fail("section " + s.name + " must have a multiple of 4 bars of chords, it has " + std::to_string(s.bars()));
    if (!s.melody.empty() && s.melody.size() != s.chords.size())
        p.fail("section " + s.name + ": melody has " + std::to_string(s.melody.size() / 16) + " bars but chords have " +
            std::to_string(s.bars()));
    auto check = [&](const std::map<std::string, std::vector<std::string>> &figs, const std::string &name) {
        if (name != "-" && !figs.count(name))
            p.fail("section " + s.name + ": no figure named '" + name + "'");
    };
    check(sc.bass_figures, s.bass);
    check(sc.harmony_figures, s.harmony);
    check(sc.drum_figures, s.drums);
    if (!s.fill.empty())
        check(sc.drum_figures, s.fill);
}

}  // namespace

int score_degree(const score_chord &c, const std::string &token)
{
    std::string t = token;
    int shift = 0;
    while (!t.empty() && t[0] == '_')
        shift -= 12, t.erase(0, 1);
    // Each leading '_' has lowered the result an octave. Degrees 3, 5, 7 and their compounds
    // follow the chord, and with no extension the 7 falls on the octave. For Am7, '_3' gives 3 -
    // 12 = -9 semitones from the root.
    int seventh = c.ext >= 0 ? c.ext : 12;
    int v;
    if (t == "1")
        v = 0;
    else if (t == "2")
        v = 2;
    else if (t == "3")
        v = c.third;
    else if (t == "4")
        v = 5;
    else if (t == "5")
        v = c.fifth;
    else if (t == "6")
        v = 9;
    else if (t == "7")
        v = seventh;
    else if (t == "8")
        v = 12;
    else if (t == "9")
        v = 14;
    else if (t == "10")
        v = c.third + 12;
    else if (t == "12")
        v = c.fifth + 12;
    else if (t == "14")
        v = seventh + 12;
    else if (t == "15")
        v = 24;
    else
        return -1000;
    return v + shift;
}

score score_parse(const std::string &text, const std::string &file_name)
{
    score sc;
    sc.file = file_name;
    parser p{file_name};
    std::istringstream in(text);
    score_section *sec = nullptr;
    // The fresh flags make the first chords or melody line of a section replace whatever 'like'
    // copied, while later lines append to it.
    bool fresh_chords = false, fresh_melody = false;
    for (std::string raw; std::getline(in, raw);) {
        p.line++;
        std::vector<std::string> w = words_of(raw);
        if (w.empty())
            continue;
        const std::string &key = w[0];
        if (key == "section") {
            if (sec)
                finish_section(p, sc, *sec);
            if (w.size() != 2 && !(w.size() == 4 && w[2] == "like"))
                p.fail("section takes a name, optionally 'like' another section");
            for (const score_section &s : sc.sections)
                if (s.name == w[1])
                    p.fail("section " + w[1] + " is named twice");
            score_section s;
            // The copy takes everything from the earlier section, including its figures and
            // voices; name and line are overwritten below.
            if (w.size() == 4) {
                bool found = false;
                for (const score_section &o : sc.sections)
                    if (o.name == w[3])
                        s = o, found = true;
                if (!found)
                    p.fail("no section named " + w[3] + " before this one");
            }
            s.name = w[1];
            s.line = p.line;
            sc.sections.push_back(s);
            // sec points into sc.sections; the only push_back is right here, where sec is reset,
            // so a reallocation cannot leave it dangling.
            sec = &sc.sections.back();
            fresh_chords = fresh_melody = true;
        } else if (sec && key == "chords") {
            if (fresh_chords)
                sec->chords.clear(), sec->chord_start.clear();
            fresh_chords = false;
            add_chords(p, *sec, w);
        } else if (sec && key == "melody") {
            if (fresh_melody)
                sec->melody.clear();
            fresh_melody = false;
            add_melody(p, *sec, w);
        } else if (sec && (key == "bass" || key == "harmony" || key == "drums" || key == "fill")) {
            if (w.size() != 2)
                p.fail(key + " takes one figure name");
            (key == "bass"             ? sec->bass
                    : key == "harmony" ? sec->harmony
                    : key == "drums"   ? sec->drums
                                       : sec->fill) = w[1];
        } else if (sec && key == "voice") {
            if (w.size() < 2)
                p.fail("voice takes a part, an instrument and a volume");
            read_voice(p, w, *voice_slot(p, w[1], sec->lead_voice, sec->bass_voice, sec->harmony_voice));
        } else if (key == "song") {
            if (sec)
                finish_section(p, sc, *sec);
            sec = nullptr;
            for (size_t i = 1; i < w.size(); i++) {
                bool found = false;
                for (const score_section &s : sc.sections)
                    found |= s.name == w[i];
                if (!found)
                    p.fail("song names section '" + w[i] + "' that does not exist");
                sc.song.push_back(w[i]);
            }
        } else if (sec) {
            // Inside a section only chords, melody, bass, harmony, drums, fill and voice lines are
            // allowed; every other line must come before the first section or after a song line.
            p.fail("'" + key + "' does not belong inside a section");
        } else if (key == "title") {
            sc.title.clear();
            for (size_t i = 1; i < w.size(); i++)
                sc.title += (i > 1 ? " " : "") + w[i];
        } else if (key == "tempo" && w.size() == 2) {
            sc.tempo = p.number(w[1], 32, 255);
        } else if (key == "speed" && w.size() == 2) {
            sc.speed = p.number(w[1], 1, 31);
        } else if (key == "vibrato" && w.size() == 3) {
            // Two values of 1..15 packed into one byte: 'vibrato 4 8' gives 4*16+8 = 72.
            sc.vibrato = p.number(w[1], 1, 15) * 16 + p.number(w[2], 1, 15);
        } else if (key == "voice" && w.size() >= 2) {
            read_voice(p, w, *voice_slot(p, w[1], sc.lead, sc.bass, sc.harmony));
        } else if (key == "kit") {
            for (size_t i = 1; i < w.size(); i++) {
                size_t eq = w[i].find('='), colon = w[i].find(':');
                // In 'k=kick:40' the '=' must be second, the ':' must leave a non-empty name, the
                // letter must be lowercase, and the volume must be 0..64.
                if (eq != 1 || colon == std::string::npos || colon < 3 || !std::islower((unsigned char)w[i][0]))
                    p.fail("a kit entry looks like k=kick:40");
                sc.kit.push_back({w[i][0], w[i].substr(2, colon - 2), p.number(w[i].substr(colon + 1), 0, 64)});
            }
        } else if ((key == "bass-figure" || key == "harmony-figure" || key == "drum-figure") && w.size() >= 2) {
            std::string kind = key.substr(0, key.find('-'));
            auto &figs = kind == "bass" ? sc.bass_figures : kind == "harmony" ? sc.harmony_figures : sc.drum_figures;
            if (figs.count(w[1]))
                p.fail(key + " " + w[1] + " is defined twice");
            // Bar lines are stripped, so in figures they only help the eye, and the step count is
            // checked over the whole figure.
            std::vector<std::string> steps(w.begin() + 2, w.end());
            std::vector<std::string> plain;
            for (const std::string &s : steps)
                if (s != "|")
                    plain.push_back(s);
            check_figure(p, kind, plain, sc.kit);
            figs[w[1]] = plain;
        } else {
            p.fail("unknown or incomplete line '" + key + "'");
        }
    }
    if (sec)
        finish_section(p, sc, *sec);
    // After the last line, a song line and all three top-level voices are required.
    if (sc.song.empty())
        p.fail("no song line");
    if (sc.lead.instrument.empty() || sc.bass.instrument.empty() || sc.harmony.instrument.empty())
        p.fail("the lead, bass and harmony voices must all be chosen");
    return sc;
}

double score_seconds(const score &sc)
{
    // Counts one row per chord step of each section in song order, repeats included: 64 rows at
    // speed 6 and tempo 125 last 64*6*2.5/125 = 7.68 s.
    int rows = 0;
    for (const std::string &name : sc.song)
        for (const score_section &s : sc.sections)
            if (s.name == name)
                rows += (int)s.chords.size();
    // ProTracker: a tick lasts 2.5 / tempo seconds.
    return rows * sc.speed * 2.5 / sc.tempo;
}
