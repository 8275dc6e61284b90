#include "engine/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/readers/table_file.h"
#include "engine/sound/sound_looks.h"

namespace kv {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kVolume = 0.35; // leaves headroom when several sounds play at once
// The loudness (root mean square) of every tune, and the ceiling of its loudest sample.
constexpr double kTuneLoudness = 0.13, kTunePeak = 0.6;

uint32_t hash(uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    return n;
}

// A small deterministic generator for noise and melodies.
struct Lcg {
    uint32_t state;
    uint32_t next() { return state = state * 1664525U + 1013904223U; }
    double unit() { return (next() >> 8) / 16777216.0; } // 0 <= u < 1
    double signed_unit() { return 2 * unit() - 1; }
};

enum class Wave { Square, Triangle, Saw, Noise, Sine };

double wave(Wave w, double phase, Lcg& noise) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Square:
        return p < 0.5 ? 1 : -1;
    case Wave::Triangle:
        return 4 * std::abs(p - 0.5) - 1;
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::Noise:
        return noise.signed_unit();
    case Wave::Sine:
        break;
    }
    return std::sin(kTwoPi * p);
}

int16_t to_pcm(double v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

double note_hz(double semitones_above_a4) {
    return 440 * std::pow(2.0, semitones_above_a4 / 12);
}

double semitones(double n) {
    return std::pow(2.0, n / 12);
}

size_t samples_of(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSynthRate));
}

// Rises over the first few milliseconds and falls over the last ones of `n` samples, so that a
// sound starts and stops without a click.
double edges(size_t i, size_t n, double attack_s = 0.003, double release_s = 0.01) {
    double a = i / (attack_s * kSynthRate),
           r = (static_cast<double>(n) - i) / (release_s * kSynthRate);
    return std::clamp(std::min(a, r), 0.0, 1.0);
}

// A one-pole low-pass filter: what passes is mostly below `hz`.
struct LowPass {
    double y = 0;
    double step(double x, double hz) {
        y += (1 - std::exp(-kTwoPi * hz / kSynthRate)) * (x - y);
        return y;
    }
};

// One tone added into `out` from sample `start` for `count` samples, with a short attack and
// a release to silence, so that notes join without clicks.
void add_tone(std::vector<double>& out, size_t start, size_t count, double hz, Wave w, double amp,
              Lcg& noise) {
    const double attack = 0.005 * kSynthRate, release = 0.02 * kSynthRate;
    double phase = 0;
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        double env = std::min({1.0, i / attack, (count - i) / release});
        out[start + i] += amp * env * wave(w, phase, noise);
        phase += hz / kSynthRate;
    }
}

// A tone gliding from f0 to f1 (evenly in pitch) over `count` samples from `start`, shaped by
// env(t) for t from 0 to 1 and the click-free edges.
template <class Env>
void add_sweep(std::vector<double>& out, size_t start, size_t count, double f0, double f1, Wave w,
               double amp, Env env, Lcg& noise) {
    double phase = 0;
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / count;
        out[start + i] += amp * env(t) * edges(i, count) * wave(w, phase, noise);
        phase += f0 * std::pow(f1 / f0, t) / kSynthRate;
    }
}

// A struck note: a sine with a little of its overtone `over` times up, dying away at `decay`
// per second.
void add_bell(std::vector<double>& out, size_t start, double hz, double over, double decay,
              double amp) {
    for (size_t i = 0; start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSynthRate;
        double ring = std::exp(-decay * t);
        if (ring < 1e-4) break;
        double env = ring * std::min(1.0, i / (0.002 * kSynthRate)) *
                     std::min(1.0, (out.size() - start - i) / (0.01 * kSynthRate));
        out[start + i] +=
            amp * env * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * over * hz * t));
    }
}

// Noise through a low-pass whose corner follows cutoff(t), shaped by env(t), t from 0 to 1.
template <class Cutoff, class Env>
void add_noise(std::vector<double>& out, size_t start, size_t count, double amp, Cutoff cutoff,
               Env env, Lcg& rng) {
    LowPass lp;
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / count;
        out[start + i] += amp * env(t) * edges(i, count) * lp.step(rng.signed_unit(), cutoff(t));
    }
}

// The plain tone of an effect no look names: waveform, pitch, sweep and envelope all follow
// from the sound number.
void hashed_effect(std::vector<double>& out, uint32_t h, Lcg& noise) {
    static const Wave waves[] = {Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise};
    static const double sweeps[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    Wave w = waves[h % 4];
    double f0 = 150 + (h >> 4) % 900, f1 = f0 * sweeps[(h >> 14) % 5];
    bool fade = (h >> 20) % 2 == 0; // a fading blow, or a held tone that stops
    double phase = 0, n = static_cast<double>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / n;
        double env = fade ? std::pow(1 - t, 2) : std::min(1.0, (n - i) / (0.02 * kSynthRate));
        env = std::min(env, i / (0.003 * kSynthRate));
        out[i] = env * wave(w, phase, noise);
        phase += (f0 + (f1 - f0) * t) / kSynthRate;
    }
}

// A dialogue blip: a square tone with a quick vibrato, pitched by the speaker.
void voice(std::vector<double>& out, uint32_t number, double k, Lcg& noise) {
    double hz = k * (220 + ((number / 3) * 53) % 500 + (number % 3) * 40);
    double phase = 0, n = static_cast<double>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double env = std::min({1.0, i / (0.005 * kSynthRate), (n - i) / (0.02 * kSynthRate)});
        out[i] = 0.6 * env * wave(Wave::Square, phase, noise);
        phase += hz * (1 + 0.03 * std::sin(kTwoPi * 30.0 * i / kSynthRate)) / kSynthRate;
    }
}

// A piano key: the note sounds, in number order, climb a major scale from C5.
void note(std::vector<double>& out, uint32_t key, double k) {
    static const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    double hz = k * note_hz(3 + 12 * (key / 7) + scale[key % 7]);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSynthRate;
        double env = std::exp(-3 * t) * std::min(1.0, i / (0.003 * kSynthRate)) *
                     std::min(1.0, (out.size() - i) / (0.02 * kSynthRate));
        out[i] = env * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t));
    }
}

// A jingle: a rising major arpeggio in eighth notes, ending on a held root an octave up.
void jingle(std::vector<double>& out, double root, Lcg& noise) {
    static const int arpeggio[] = {0, 4, 7, 12, 7, 12, 16, 19};
    size_t eighth = static_cast<size_t>(0.15 * kSynthRate);
    size_t hold = std::min(out.size(), static_cast<size_t>(0.6 * kSynthRate));
    size_t pos = 0;
    for (int k = 0; pos + eighth <= out.size() - hold; pos += eighth, ++k)
        add_tone(out, pos, eighth, note_hz(root + arpeggio[k % 8]), Wave::Square, 0.5, noise);
    add_tone(out, pos, out.size() - pos, note_hz(root + 12), Wave::Square, 0.5, noise);
}

// How many note sounds come just before this one in number order: its key on the scale.
uint32_t notes_below(int number) {
    uint32_t key = 0;
    for (const SoundInfo* s = sound_find(number - 1); s && s->kind == "note";
         s = sound_find(number - 1 - key))
        ++key;
    return key;
}

// The effect recipes. `k` is the look's pitch as a frequency factor; each recipe sounds for its
// own short span (at most the sound's length) and is silent after it.
void effect(std::vector<double>& out, Recipe r, double k, Lcg& rng) {
    auto span = [&](double seconds) { return std::min(out.size(), samples_of(seconds)); };
    auto fade = [](double t) { return 1 - t; };
    auto fade2 = [](double t) { return (1 - t) * (1 - t); };
    switch (r) {
    case Recipe::Rise:
        add_sweep(out, 0, span(0.18), 260 * k, 640 * k, Wave::Square, 0.6, fade, rng);
        break;
    case Recipe::Thud:
        add_sweep(out, 0, span(0.14), 120 * k, 45 * k, Wave::Sine, 1, fade2, rng);
        add_noise(
            out, 0, span(0.02), 0.5, [&](double) { return 600 * k; }, fade, rng);
        break;
    case Recipe::Clang: {
        static const double partials[] = {1, 2.76, 5.4, 8.93}, amps[] = {1, 0.6, 0.4, 0.25};
        for (int p = 0; p < 4; ++p)
            add_bell(out, 0, 520 * k * partials[p], 1, 6 + 5 * p, amps[p]);
        break;
    }
    case Recipe::Fall: {
        size_t n = span(0.4);
        add_sweep(
            out, 0, n, 700 * k, 160 * k, Wave::Saw, 0.7,
            [n](double t) { // a 35 Hz buzz in the loudness
                return (1 - t) * (0.65 + 0.35 * std::sin(kTwoPi * 35 * t * n / kSynthRate));
            },
            rng);
        break;
    }
    case Recipe::Chime: {
        static const int triad[] = {0, 4, 7}; // root, third and fifth, one after another
        for (int i = 0; i < 3; ++i)
            add_bell(out, samples_of(0.06 * i), 880 * k * semitones(triad[i]), 2, 10, 0.6);
        break;
    }
    case Recipe::Bell:
        add_bell(out, 0, 1047 * k, 3, 14, 0.7);
        add_bell(out, samples_of(0.05), 1047 * k * semitones(5), 3, 12, 0.7);
        break;
    case Recipe::Pop:
        add_sweep(out, 0, span(0.07), 900 * k, 140 * k, Wave::Sine, 1, fade2, rng);
        add_noise(
            out, 0, span(0.004), 0.6, [](double) { return 5000; }, fade, rng);
        break;
    case Recipe::Click:
        for (int i = 0; i < 2; ++i) {
            size_t at = samples_of(0.035 * i);
            add_noise(
                out, at, samples_of(0.006), 0.8, [](double) { return 6000; }, fade2, rng);
            add_sweep(out, at, samples_of(0.008), (i ? 1400 : 2000) * k, (i ? 1400 : 2000) * k,
                      Wave::Square, 0.3, fade2, rng);
        }
        break;
    case Recipe::Rumble: {
        size_t n = span(0.9);
        add_noise(
            out, 0, n, 1.6, [k](double t) { return k * (900 - 780 * t); }, fade2, rng);
        add_sweep(out, 0, n, 55 * k, 35 * k, Wave::Sine, 0.6, fade2, rng);
        break;
    }
    case Recipe::Zap:
        add_sweep(out, 0, span(0.18), 1800 * k, 200 * k, Wave::Saw, 0.6, fade, rng);
        break;
    case Recipe::Blip:
        add_sweep(
            out, 0, span(0.05), 880 * k, 880 * k, Wave::Sine, 1,
            [](double t) { return std::sin(std::numbers::pi * t); }, rng);
        break;
    case Recipe::Beep:
        add_sweep(
            out, 0, span(0.15), 1000 * k, 1000 * k, Wave::Square, 0.5, [](double) { return 1.0; },
            rng);
        break;
    case Recipe::Whoosh:
        add_noise(
            out, 0, span(0.35), 2,
            [k](double t) { return 300 + 2500 * k * std::sin(std::numbers::pi * t); },
            [](double t) { return std::sin(std::numbers::pi * t); }, rng);
        break;
    case Recipe::Hum: {
        // Whole cycles of the tone and of its 14 Hz throb fit the sound, so that a loop of it
        // joins its start, where every part of the tone is at zero.
        double seconds = static_cast<double>(out.size()) / kSynthRate;
        double hz = std::max(1.0, std::round(110 * k * seconds)) / seconds;
        double throb = std::max(1.0, std::round(14 * seconds)) / seconds;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kSynthRate, tone = 0;
            for (int h = 1; h <= 5; ++h)
                tone += std::sin(kTwoPi * h * hz * t) / h;
            out[i] = tone * (0.7 + 0.3 * std::sin(kTwoPi * throb * t));
        }
        break;
    }
    case Recipe::Boing: {
        size_t n = span(0.35);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / n;
            double wobble = 1 + 0.15 * (1 - t) * std::sin(kTwoPi * 16 * t * n / kSynthRate);
            out[i] += (1 - t) * edges(i, n) * std::sin(kTwoPi * phase);
            phase += 180 * k * std::pow(420 / 180.0, t) * wobble / kSynthRate;
        }
        break;
    }
    default:
        break;
    }
}

// A music style's placeholder loop (data/art/music_styles.tsv): key (semitones from A4), scale,
// tempo, loop length in beats, the lead and bass instruments, whether the lead is plucked (dies
// away) or held, and the drums (0 none, 1 a light kick and shaker, 2 a full kit).
struct Style {
    std::string name;
    int key = 0;
    bool minor = false;
    int bpm = 120;
    int beats = 16;
    Wave lead = Wave::Sine;
    bool plucked = false;
    Wave bass = Wave::Sine;
    int drums = 0;
};

std::vector<Style>& styles() {
    static std::vector<Style> table;
    return table;
}

std::vector<std::string>& style_names() {
    static std::vector<std::string> names;
    return names;
}

// The style of a tune when no table was read: a plain loop on sine waves.
const Style kPlainStyle{};

const Style& style_named(const std::string& name) {
    for (const Style& s : styles())
        if (name == s.name) return s;
    return styles().empty() ? kPlainStyle : styles().front();
}

// The style of a music sound: its look's, or one the sound number picks.
const Style& style_of(const SoundInfo& sound, const SoundLook* look) {
    if (look && look->recipe == Recipe::Tune) return style_named(look->style);
    if (styles().empty()) return kPlainStyle;
    return styles()[hash(static_cast<uint32_t>(sound.number)) % styles().size()];
}

constexpr std::pair<Wave, const char*> kWaves[] = {{Wave::Sine, "sine"},
                                                   {Wave::Triangle, "triangle"},
                                                   {Wave::Square, "square"},
                                                   {Wave::Saw, "saw"}};

// The table's columns: the name, the scale, the loop's, then the composer's (tools/compose.py),
// which the game does not read.
const std::vector<TableColumn> kStyleColumns = {"name",
                                                flag_column("minor"),
                                                whole_column("loop_key", -24, 24),
                                                whole_column("loop_bpm", 30, 300),
                                                whole_column("loop_beats", 4, 64),
                                                "loop_lead",
                                                flag_column("loop_plucked"),
                                                "loop_bass",
                                                whole_column("loop_drums", 0, 2),
                                                "tonic",
                                                "tempo",
                                                "meter",
                                                "phrase",
                                                "melody",
                                                "counter",
                                                "harmony",
                                                "bass",
                                                "harm",
                                                "bassline",
                                                "drums",
                                                "urgent"};

// The wave a cell names, or what is wrong with it.
std::string parse_wave(const std::string& cell, Wave& out) {
    for (const auto& [w, name] : kWaves)
        if (cell == name) {
            out = w;
            return "";
        }
    return "unknown wave \"" + cell + "\" (expected sine, triangle, square or saw)";
}

TunePlan plan_for(const SoundInfo& sound, const Style& style) {
    TunePlan plan;
    plan.style = style.name;
    plan.beats = style.beats;
    double nominal = style.beats * 60.0 / style.bpm;
    plan.loops = std::max(1, static_cast<int>(std::lround(sound.length / nominal)));
    double loop = sound.length / plan.loops;
    plan.samples = std::max<size_t>(1, samples_of(loop));
    plan.bpm = style.beats * 60.0 / loop;
    return plan;
}

// Adds a note into a loop, wrapping past its end to its start, so that what rings on at the end
// of the loop sounds again under its first beat and the loop joins seamlessly. `decay` per
// second (0: held, with a release at the end).
void add_loop_note(std::vector<double>& out, double start, double length, double hz, Wave w,
                   double amp, double decay, Lcg& rng) {
    size_t n = static_cast<size_t>(length), s = static_cast<size_t>(start);
    const double fade = std::exp(-decay / kSynthRate); // the decay over one sample
    double phase = 0, ring = 1;
    for (size_t i = 0; i < n; ++i, ring *= fade) {
        out[(s + i) % out.size()] += amp * ring * edges(i, n, 0.004, 0.02) * wave(w, phase, rng);
        phase += hz / kSynthRate;
    }
}

// The drums of a loop: a kick (a falling sine), a snare (noise and a tone) and a hi-hat (bright
// noise), each a short hit at `start`.
enum class Drum { Kick, Snare, Hat };

void add_drum(std::vector<double>& out, double start, Drum d, double amp, Lcg& rng) {
    size_t s = static_cast<size_t>(start);
    size_t n = samples_of(d == Drum::Kick ? 0.16 : d == Drum::Snare ? 0.12 : 0.04);
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSynthRate, v = 0;
        double x = rng.signed_unit();
        switch (d) {
        case Drum::Kick:
            v = std::exp(-22 * t) * std::sin(kTwoPi * phase);
            phase += (45 + 75 * std::exp(-40 * t)) / kSynthRate;
            break;
        case Drum::Snare:
            v = std::exp(-30 * t) * (0.7 * x + 0.5 * std::sin(kTwoPi * 190 * t));
            break;
        case Drum::Hat:
            v = std::exp(-90 * t) * (x - lp.step(x, 4000));
            break;
        }
        out[(s + i) % out.size()] += amp * edges(i, n, 0.001, 0.005) * v;
    }
}

// A loop in a style: a chord progression, a bass line on it, a melody that repeats every other
// bar over the changing chords (and varies in the bars between), and the style's drums.
void tune(std::vector<double>& out, const Style& st, int key, int beats, uint32_t h) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10};
    static const int major_chords[] = {0, 4, 5, 3, 0, 3, 4, 0},
                     minor_chords[] = {0, 5, 2, 6, 0, 3, 4, 0};
    const int* scale = st.minor ? minor : major;
    const int* chords = st.minor ? minor_chords : major_chords;
    auto degree_hz = [&](int octave_base, int d) {
        int oct = d >= 0 ? d / 7 : -((6 - d) / 7);
        return note_hz(octave_base + key + 12 * oct + scale[d - 7 * oct]);
    };
    const double beat = static_cast<double>(out.size()) / beats, eighth = beat / 2;
    const double lead_amp = st.lead == Wave::Sine || st.lead == Wave::Triangle ? 0.45 : 0.22;
    const double bass_amp = st.bass == Wave::Sine || st.bass == Wave::Triangle ? 0.5 : 0.22;
    Lcg noise{h};
    for (int bar = 0; bar < beats / 4; ++bar) {
        const int chord = chords[bar % 8];
        // Bass: the chord's root, its fifth on the off beats; eighths when the style drives.
        for (int b = 0; b < 4; ++b) {
            double at = (bar * 4 + b) * beat;
            int d = chord + (b % 2 ? 4 : 0);
            if (st.drums == 2) {
                add_loop_note(out, at, eighth * 0.9, degree_hz(-24, chord), st.bass, bass_amp, 0,
                              noise);
                add_loop_note(out, at + eighth, eighth * 0.9, degree_hz(-12, chord), st.bass,
                              bass_amp, 0, noise);
            } else {
                add_loop_note(out, at, beat * 0.9, degree_hz(-24, d), st.bass, bass_amp, 0, noise);
            }
        }
        // Melody: the even bars share one phrase, every odd bar has its own.
        Lcg rng{hash(h + (bar % 2 ? static_cast<uint32_t>(bar) : 0U))};
        int d = chord + 7;
        for (int e = 0; e < 8; ++e) {
            bool strong = e % 2 == 0;
            if (e > 0 && rng.unit() < 0.2) continue; // a rest
            if (strong) {
                d = chord + 2 * static_cast<int>((rng.next() >> 16) % 3);
                if (d < 3) d += 7;
            } else {
                d += rng.unit() < 0.5 ? 1 : -1;
            }
            double len = st.plucked ? eighth * 1.8 : eighth * 0.95;
            add_loop_note(out, (bar * 8 + e) * eighth, len, degree_hz(0, d), st.lead, lead_amp,
                          st.plucked ? 6 : 0, noise);
        }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            double at = (bar * 4 + b) * beat;
            if (st.drums == 2) {
                add_drum(out, at, Drum::Kick, 0.7, noise);
                if (b % 2) add_drum(out, at, Drum::Snare, 0.45, noise);
                add_drum(out, at, Drum::Hat, 0.15, noise);
                add_drum(out, at + eighth, Drum::Hat, 0.15, noise);
            } else if (st.drums == 1) {
                if (b % 2 == 0) add_drum(out, at, Drum::Kick, 0.5, noise);
                add_drum(out, at + eighth, Drum::Hat, 0.08, noise);
            }
        }
    }
}

// The loudest sample of each recipe: the quiet ones for sounds heard often or under others.
double level_of(Recipe r) {
    switch (r) {
    case Recipe::Blip:
        return 0.25;
    case Recipe::Beep:
    case Recipe::Hum:
    case Recipe::Voice:
        return 0.3;
    case Recipe::Jingle: // square waves throughout: loud for their peak
        return 0.22;
    default:
        return 0.55;
    }
}

} // namespace

TunePlan tune_plan(const SoundInfo& sound) {
    return plan_for(sound, style_of(sound, sound_look(sound.number)));
}

bool load_music_styles(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, kStyleColumns, rows, error);
    styles().clear();
    style_names().clear();
    for (const TableRow& row : rows) {
        Style s;
        s.name = row.cells[0];
        s.minor = row.whole(1) == 1;
        s.key = row.whole(2);
        s.bpm = row.whole(3);
        s.beats = row.whole(4);
        s.plucked = row.whole(6) == 1;
        s.drums = row.whole(8);
        std::string fault = parse_wave(row.cells[5], s.lead);
        if (fault.empty()) fault = parse_wave(row.cells[7], s.bass);
        if (fault.empty() &&
            std::find(style_names().begin(), style_names().end(), s.name) != style_names().end())
            fault = "the style \"" + s.name + "\" appears twice";
        if (!fault.empty()) {
            add_table_error(error, path, row.line, fault);
            ok = false;
            continue;
        }
        styles().push_back(s);
        style_names().push_back(s.name);
    }
    return ok;
}

const std::vector<std::string>& tune_style_names() {
    return style_names();
}

std::vector<int16_t> synth_sound(const SoundInfo& sound) {
    uint32_t h = hash(static_cast<uint32_t>(sound.number));
    Lcg rng{h};
    const SoundLook* look = sound_look(sound.number);
    // Without a look, the sound's kind names the recipe; a plain effect has none.
    std::optional<Recipe> recipe;
    if (look)
        recipe = look->recipe;
    else if (sound.kind == "music")
        recipe = Recipe::Tune;
    else if (sound.kind == "voice")
        recipe = Recipe::Voice;
    else if (sound.kind == "note")
        recipe = Recipe::Note;
    else if (sound.kind == "jingle")
        recipe = Recipe::Jingle;
    const int pitch = look ? look->pitch : 0;

    std::vector<double> mix;
    if (recipe == Recipe::Tune) {
        const Style& style = style_of(sound, look);
        TunePlan plan = plan_for(sound, style);
        mix.assign(plan.samples, 0.0);
        tune(mix, style, style.key + pitch, plan.beats, h);
    } else {
        mix.assign(samples_of(std::clamp(sound.length, 0.01, kSynthMaxSeconds)), 0.0);
        if (!recipe)
            hashed_effect(mix, h, rng);
        else if (recipe == Recipe::Voice)
            voice(mix, static_cast<uint32_t>(sound.number), semitones(pitch), rng);
        else if (recipe == Recipe::Note)
            note(mix, notes_below(sound.number), semitones(pitch));
        else if (recipe == Recipe::Jingle)
            jingle(mix, -9 + static_cast<int>(h % 7) + pitch, rng);
        else
            effect(mix, *recipe, semitones(pitch), rng);
    }
    // The plain tones keep their fixed scale. A look's effect is brought to its recipe's peak; a
    // tune to one loudness whatever its instruments (drums give peaks well above the rest), below
    // a ceiling.
    double scale = kVolume;
    if (look || recipe == Recipe::Tune) {
        double peak = 0, power = 0;
        for (double v : mix) {
            peak = std::max(peak, std::abs(v));
            power += v * v;
        }
        double rms = mix.empty() ? 0 : std::sqrt(power / mix.size());
        scale = peak <= 0                ? 0
                : recipe == Recipe::Tune ? std::min(kTuneLoudness / rms, kTunePeak / peak)
                                         : level_of(*recipe) / peak;
    }
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = to_pcm(scale * mix[i]);
    return pcm;
}

} // namespace kv
