/*
 * Reads the text of a score into a Score and turns a finished Score into times and notes for a
 * player. load_score reads the file under a size limit and hands its text to parse_score, which
 * runs a Parser line by line: the head first, then sections of bars, then the form, an order the
 * parser enforces since part numbers and bar checks rest on the head. Sections are held once and
 * the form lists them by index, so the length and the timeline come from walking the form. Faults
 * are appended to the caller's error string, and the score is good only when true is returned.
 */
#include "engine/sound/score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/readers/files.h"
#include "engine/readers/text_fields.h"

namespace kv {

namespace {

// Bounds that keep a damaged or hostile score from asking for unbounded work.
constexpr int kMaxParts = 15; // the MIDI channels, one kept for the drum kit
constexpr int kMaxChord = 8;
constexpr int kMaxBars = 512;       // a section's
constexpr int kMaxForm = 256;       // entries of the form
// Needed beside the other bounds, which alone would let 256 form entries of 512 bars of 16 beats
// through: 2,097,152 beats.
constexpr double kMaxBeats = 20000; // the whole piece's
// Beats are summed as doubles, so a full bar may miss its meter by a rounding error: ten notes of
// 0.1 add up to 0.9999999999999999, not 1.
constexpr double kBeatEpsilon = 1e-6;

// No name and no key occurs twice, so drum_key and drum_name undo each other. A name must hold no
// blank, '+' or ':', since note() and words_of split on these.
constexpr std::pair<const char*, int> kDrums[] = {
    {"kick", 36},     {"rim", 37},      {"snare", 38},    {"clap", 39},    {"hat", 42},
    {"lowtom", 45},   {"pedalhat", 44}, {"openhat", 46},  {"midtom", 47},  {"hightom", 50},
    {"crash", 49},    {"ride", 51},     {"tamb", 54},     {"cowbell", 56}, {"bongo", 60},
    {"lowbongo", 61}, {"conga", 63},    {"lowconga", 64}, {"shaker", 70},  {"woodblock", 76},
    {"triangle", 81},
};

// Splits at any white space, a carriage return included, so files with either kind of line end
// read the same. A bar line must stand apart from the notes: "c4:4|" stays one word and is refused
// as a note.
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A comment runs from a '#' that begins a word to the line's end; a '#' within a word is a
// sharp ("f#4").
std::string without_comment(const std::string& line) {
    // "key f# minor # slow" is cut before the second '#', for the first follows a letter.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    return line;
}

// The whole string must be used up, so "1.5x" is refused. from_chars also reads "inf" and "nan";
// the finite check matters because a NaN would slip through range tests such as t < 20 || t > 400.
bool parse_number(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A positive decimal ("1.5") or fraction ("1/3"), at most 64.
bool parse_beats(const std::string& s, double& out) {
    size_t slash = s.find('/');
    if (slash != std::string::npos) {
        int num = 0, den = 0;
        if (!parse_int(s.substr(0, slash), num) || !parse_int(s.substr(slash + 1), den) ||
            num <= 0 || den <= 0)
            return false;
        // Divided as doubles, so 1/3 gives 0.333... and not 0.
        out = static_cast<double>(num) / den;
    } else if (!parse_number(s, out)) {
        return false;
    }
    return out > 0 && out <= 64;
}

// "c4" is middle C (60); "f#3", "bb5", "e-1".
int pitch_key(const std::string& s) {
    // Semitones above the C that begins the octave, so a and b come out highest although they are
    // first in the alphabet.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (s.empty() || s[0] < 'a' || s[0] > 'g') return -1;
    int key = steps[s[0] - 'a'];
    size_t i = 1;
    // The first letter is already taken, so a 'b' here is a flat: "b4" is the note b, 11 + 60 =
    // 71, while "bb5" is 11 - 1 + 72 = 82.
    if (i < s.size() && (s[i] == '#' || s[i] == 'b') && i + 1 < s.size()) {
        key += s[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    if (!parse_int(s.substr(i), octave) || octave < -1 || octave > 9) return -1;
    // Octave -1 starts at key 0. The range is checked after the sharp or flat, as that can step
    // over either end: "g9" is 7 + 120 = 127, but "g#9" would be 128 and "cb-1" would be -1, and
    // both are refused.
    key += 12 * (octave + 1);
    return key >= 0 && key <= 127 ? key : -1;
}

// Holds references to the caller's path, error and score, so it must not outlive them. Sections,
// parts and form entries refer to each other by index, which holds because the lists only grow
// while parsing.
struct Parser {
    Parser(const std::string& p, std::string& e, Score& s) : path(p), error(e), score(s) {}

    const std::string& path;
    std::string& error;
    Score& score;
    bool ok = true;
    // Counted from 1, blank and comment lines included, so that it matches what an editor shows.
    int line = 0;
    // Indexed like score.parts and set to zeros at each new section; end_section compares the
    // counts.
    std::vector<int> part_bars; // the bars of each part in the current section

    // Appends, so text already in error is kept. It does not stop anything itself: the caller
    // returns, and run leaves its loop once ok is false.
    void fault(const std::string& what) {
        error += path + ":" + std::to_string(line) + ": " + what + "\n";
        ok = false;
    }

    // A fault of the score as a whole, which no line holds: the file alone is named.
    void whole_fault(const std::string& what) {
        error += path + ": " + what + "\n";
        ok = false;
    }

    int part_named(const std::string& name) const {
        for (size_t i = 0; i < score.parts.size(); ++i)
            if (score.parts[i].name == name) return static_cast<int>(i);
        return -1;
    }

    void header(const std::vector<std::string>& w) {
        const std::string& what = w[0];
        // Each section's notes are sized by the number of parts, and its bars are checked against
        // the meter as they are read. A part or meter that came later would leave the earlier
        // sections at odds with the head.
        if (!score.sections.empty()) {
            fault("\"" + what + "\" belongs before the first section");
        } else if (what == "tempo") {
            double t = 0;
            if (w.size() != 2 || !parse_number(w[1], t) || t < 20 || t > 400)
                fault("expected \"tempo BEATS_A_MINUTE\" (20 to 400)");
            else
                score.tempo = t;
        } else if (what == "key") {
            // Adding an octave lets pitch_key judge the bare note name: "f#" is tried as "f#4".
            if (w.size() != 3 || pitch_key(w[1] + "4") < 0 || (w[2] != "major" && w[2] != "minor"))
                fault("expected \"key NOTE major\" or \"key NOTE minor\", as \"key f# minor\"");
            else {
                score.key = w[1] + " " + w[2];
                score.minor = w[2] == "minor";
            }
        } else if (what == "meter") {
            if (w.size() != 2 || !parse_int(w[1], score.meter) || score.meter < 1 ||
                score.meter > 16)
                fault("expected \"meter BEATS_A_BAR\" (1 to 16)");
        } else if (what == "part") {
            part(w);
        }
    }

    void part(const std::vector<std::string>& w) {
        ScorePart p;
        // The word "drums" is tested first so that it never reaches parse_int; the program is set
        // to 0 for it below.
        if (w.size() != 5 || (w[2] != "drums" && !parse_int(w[2], p.program)) ||
            !parse_int(w[3], p.volume) || !parse_int(w[4], p.pan)) {
            fault("expected \"part NAME PROGRAM VOLUME PAN\" (PROGRAM 1 to 128 or \"drums\")");
            return;
        }
        p.name = w[1];
        if (w[2] == "drums") p.program = 0;
        // A written program is 1 to 128: program 0 is the drum kit, which only "drums" asks for.
        const int lowest = w[2] == "drums" ? 0 : 1;
        if (p.program < lowest || p.program > 128 || p.volume < 0 || p.volume > 127 ||
            p.pan < -64 || p.pan > 63)
            fault("part \"" + p.name +
                  "\": the program is 1 to 128, the volume 0 to 127 and the pan -64 to 63");
        else if (part_named(p.name) >= 0)
            fault("part \"" + p.name + "\" is named twice");
        else if (score.parts.size() >= static_cast<size_t>(kMaxParts))
            fault("a score has at most " + std::to_string(kMaxParts) + " parts");
        else
            score.parts.push_back(p);
    }

    // One note token: "c4:1", "c4+e4+g4:1/2", "r:2", "kick+hat:0.5".
    bool note(const std::string& token, const ScorePart& part, ScoreNote& n) {
        // The beats follow the last colon and the pitches come before it: "c4+e4+g4:1/2" gives
        // keys 60, 64 and 67 for half a beat.
        size_t colon = token.rfind(':');
        if (colon == std::string::npos || !parse_beats(token.substr(colon + 1), n.beats)) {
            fault("\"" + token + "\" is not PITCH:BEATS (beats a positive number up to 64)");
            return false;
        }
        std::string pitches = token.substr(0, colon);
        // A rest keeps its beats but has no keys, so it fills its bar and moves the time on
        // without sounding.
        if (pitches == "r") return true;
        for (size_t start = 0;;) {
            size_t plus = pitches.find('+', start);
            // For the last pitch the length is npos, which takes the rest of the string. A
            // trailing '+' leaves an empty name, which is no pitch and no drum, so "c4+:1" is a
            // fault.
            std::string p = pitches.substr(start, plus == std::string::npos ? plus : plus - start);
            int key = part.drums() ? drum_key(p) : pitch_key(p);
            if (key < 0) {
                fault("\"" + p + "\" in \"" + token + "\" is not " +
                      (part.drums() ? "a drum" : "a pitch from c-1 to g9"));
                return false;
            }
            if (n.keys.size() >= static_cast<size_t>(kMaxChord)) {
                fault("\"" + token + "\": a chord has at most 8 notes");
                return false;
            }
            n.keys.push_back(key);
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        return true;
    }

    // A part's line of bars, "melody | c5:2 e5:2 | g5:4 |", added to the section's part.
    void bars(const std::vector<std::string>& w) {
        // There is a section here: run passes a line on to bars only once one has been opened.
        ScoreSection& section = score.sections.back();
        int p = part_named(w[0]);
        if (p < 0) {
            fault("\"" + w[0] + "\" is no part of the score, nor a known line");
            return;
        }
        // The closing "|" is required because a bar is checked and counted when its "|" is met;
        // notes after the last one would go in unchecked.
        if (w.size() < 2 || w[1] != "|" || w.back() != "|") {
            fault("a part's line is its bars, each closed by \"|\": \"" + w[0] + " | c4:4 |\"");
            return;
        }
        std::vector<ScoreNote>& notes = section.notes[static_cast<size_t>(p)];
        double in_bar = 0;
        int bars = 0;
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "|") {
                // An empty bar fails too, since 0 beats is never the meter; silence is written as
                // rests.
                if (std::abs(in_bar - score.meter) > kBeatEpsilon) {
                    // A stream writes 3.5 as "3.5", where std::to_string would give "3.500000".
                    std::ostringstream held;
                    held << in_bar;
                    fault("bar " + std::to_string(bars + 1) + " of \"" + w[0] + "\" holds " +
                          held.str() + " beats, not " + std::to_string(score.meter));
                    return;
                }
                in_bar = 0;
                ++bars;
                continue;
            }
            ScoreNote n;
            if (!note(w[i], score.parts[static_cast<size_t>(p)], n)) return;
            in_bar += n.beats;
            notes.push_back(n);
        }
        // Adds to the count, so a part may spread a section over several lines: 4 bars and then 4
        // more make 8.
        int& count = part_bars[static_cast<size_t>(p)];
        count += bars;
        if (count > kMaxBars) fault("a section has at most " + std::to_string(kMaxBars) + " bars");
    }

    // Closes the current section: every part it names has the same number of bars.
    void end_section() {
        // The first section line has nothing before it to close.
        if (score.sections.empty()) return;
        ScoreSection& s = score.sections.back();
        int bars = 0;
        for (int b : part_bars)
            bars = std::max(bars, b);
        // A part with no bars is simply silent in the section: counts of 8, 0 and 8 pass, 8 and 6
        // do not.
        for (size_t p = 0; p < part_bars.size(); ++p)
            if (part_bars[p] != 0 && part_bars[p] != bars)
                fault("section \"" + s.name + "\": part \"" + score.parts[p].name + "\" has " +
                      std::to_string(part_bars[p]) + " bars, others " + std::to_string(bars));
        if (bars == 0) fault("section \"" + s.name + "\" has no bars");
        s.bars = bars;
    }

    int section_named(const std::string& name) const {
        for (size_t i = 0; i < score.sections.size(); ++i)
            if (score.sections[i].name == name) return static_cast<int>(i);
        return -1;
    }

    void form(const std::vector<std::string>& w) {
        if (!score.form.empty()) {
            fault("the form is given twice");
            return;
        }
        if (w.size() < 2 || w.size() - 1 > static_cast<size_t>(kMaxForm)) {
            fault("expected \"form SECTION...\" with 1 to " + std::to_string(kMaxForm) +
                  " sections");
            return;
        }
        for (size_t i = 1; i < w.size(); ++i) {
            // Only sections already read can be named, so each index stored is valid, and a
            // section may be named again to repeat it.
            int s = section_named(w[i]);
            if (s < 0) {
                fault("the form names \"" + w[i] + "\", which is no section before it");
                return;
            }
            score.form.push_back(s);
        }
    }

    void run(const std::string& text) {
        std::istringstream in(text);
        bool in_form = false;
        for (std::string raw; std::getline(in, raw);) {
            ++line;
            std::vector<std::string> w = words_of(without_comment(raw));
            if (w.empty()) continue;
            // Blank and comment lines were skipped above, so those may still follow the form.
            if (in_form) {
                fault("nothing follows the form");
                break;
            }
            if (w[0] == "section") {
                // Must run before the new section is added, as it works on the last section and on
                // part_bars, both of which are replaced below.
                end_section();
                if (w.size() != 2)
                    fault("expected \"section NAME\"");
                else if (score.parts.empty())
                    fault("a section comes after the parts");
                else if (section_named(w[1]) >= 0)
                    fault("section \"" + w[1] + "\" is named twice");
                else {
                    // One list of notes for each part, also for those that stay silent, so that
                    // bars and score_timeline can index by part.
                    score.sections.push_back(
                        {w[1], 0, std::vector<std::vector<ScoreNote>>(score.parts.size())});
                    part_bars.assign(score.parts.size(), 0);
                }
            } else if (w[0] == "form") {
                // Closes the last section, which no further section line would do. Without this
                // its bar count would stay 0 and the form would be measured too short.
                end_section();
                form(w);
                in_form = true;
            } else if (w[0] == "tempo" || w[0] == "key" || w[0] == "meter" || w[0] == "part") {
                header(w);
            } else if (score.sections.empty()) {
                fault("\"" + w[0] + "\" is not a line of a score's head (tempo, key, meter, part)");
            } else {
                bars(w);
            }
            if (!ok) break; // the first fault says the most; what follows it may only echo it
        }
        // These look at the finished score and so run only when no line was at fault. Each clears
        // ok, so at most one of them is reported.
        if (ok && score.key.empty()) whole_fault("the score names no key");
        if (ok && score.form.empty()) whole_fault("the score has no form");
        if (ok && score_beats(score) > kMaxBeats)
            whole_fault("the piece is longer than " + std::to_string(static_cast<int>(kMaxBeats)) +
                        " beats");
    }
};

std::string& folder() {
    static std::string f;
    return f;
}

} // namespace

bool parse_score(const std::string& text, const std::string& path, Score& score,
                 std::string& error) {
    // Clears whatever the caller's score held. After a fault it is left partly filled and is not
    // to be played.
    score = Score{};
    Parser p{path, error, score};
    p.run(text);
    return p.ok;
}

bool load_score(const std::string& path, Score& score, std::string& error) {
    std::string text;
    // A file that cannot be read returns before parse_score, so the caller's score is then left as
    // it was.
    if (std::string fault = read_file_capped(path, kScoreFileLimit, text); !fault.empty()) {
        error += fault + "\n";
        return false;
    }
    return parse_score(text, path, score, error);
}

// Counts a section as often as the form names it: three entries of 8 bars in a meter of 4 make 96
// beats.
double score_beats(const Score& score) {
    double beats = 0;
    for (int s : score.form)
        beats += score.sections[static_cast<size_t>(s)].bars * score.meter;
    return beats;
}

double score_seconds(const Score& score) {
    // 96 beats at a tempo of 120 last 48 seconds. The tempo must not be 0; the head accepts only
    // 20 to 400.
    return score_beats(score) * 60 / score.tempo;
}

// Start and length are in beats, not seconds. Each entry of the form lays its section's notes down
// afresh, so a repeated section appears again at its later time.
std::vector<TimedNote> score_timeline(const Score& score) {
    std::vector<TimedNote> out;
    double at = 0;
    for (int f : score.form) {
        const ScoreSection& s = score.sections[static_cast<size_t>(f)];
        for (size_t p = 0; p < s.notes.size(); ++p) {
            // Every part starts again from the section's beginning, since the parts sound
            // together.
            double t = at;
            for (const ScoreNote& n : s.notes[p]) {
                // All keys of a chord share one start and length; a rest adds nothing here.
                for (int key : n.keys)
                    out.push_back({t, n.beats, static_cast<int>(p), key});
                t += n.beats;
            }
        }
        // Moves on by the bar count, not by a part's summed notes, so silent parts keep step and
        // rounding within a section is not carried into the next.
        at += s.bars * score.meter;
    }
    // The notes were gathered part by part and must be put in order of time. The sort is stable,
    // so the notes of a chord keep the order they were written in.
    std::stable_sort(out.begin(), out.end(), [](const TimedNote& a, const TimedNote& b) {
        return a.start != b.start ? a.start < b.start : a.part < b.part;
    });
    return out;
}

// Names match exactly, capitals included. The -1 for an unknown name is what note() reports as not
// a drum.
int drum_key(const std::string& name) {
    for (const auto& [n, key] : kDrums)
        if (name == n) return key;
    return -1;
}

const char* drum_name(int key) {
    for (const auto& [n, k] : kDrums)
        if (k == key) return n;
    return "?";
}

// To be called before score_path, which otherwise builds paths that start at "/".
void score_set_folder(const std::string& f) {
    folder() = f;
}

std::string score_path(const std::string& sound_name) {
    return folder() + "/" + sound_name + ".score";
}

} // namespace kv
