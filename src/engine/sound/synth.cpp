#include "engine/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kVolume = 0.35; // leaves headroom when several sounds play at once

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
        return 2 * noise.unit() - 1;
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

// A short effect: waveform, pitch, sweep and envelope all follow from the sound number.
void effect(std::vector<double>& out, uint32_t h, Lcg& noise) {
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
void voice(std::vector<double>& out, uint32_t number, Lcg& noise) {
    double hz = 220 + ((number / 3) * 53) % 500 + (number % 3) * 40;
    double phase = 0, n = static_cast<double>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double env = std::min({1.0, i / (0.005 * kSynthRate), (n - i) / (0.02 * kSynthRate)});
        out[i] = 0.6 * env * wave(Wave::Square, phase, noise);
        phase += hz * (1 + 0.03 * std::sin(kTwoPi * 30.0 * i / kSynthRate)) / kSynthRate;
    }
}

// A piano key: the note sounds, in number order, climb a major scale from C5.
void note(std::vector<double>& out, uint32_t key) {
    static const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    double hz = note_hz(3 + 12 * (key / 7) + scale[key % 7]);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSynthRate;
        double env = std::exp(-3 * t) * std::min(1.0, i / (0.003 * kSynthRate)) *
                     std::min(1.0, (out.size() - i) / (0.02 * kSynthRate));
        out[i] = env * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t));
    }
}

// A jingle: a rising major arpeggio in eighth notes, ending on a held root an octave up.
void jingle(std::vector<double>& out, uint32_t h, Lcg& noise) {
    static const int arpeggio[] = {0, 4, 7, 12, 7, 12, 16, 19};
    double root = -9 + static_cast<int>(h % 7);
    size_t eighth = static_cast<size_t>(0.15 * kSynthRate);
    size_t hold = std::min(out.size(), static_cast<size_t>(0.6 * kSynthRate));
    size_t pos = 0;
    for (int k = 0; pos + eighth <= out.size() - hold; pos += eighth, ++k)
        add_tone(out, pos, eighth, note_hz(root + arpeggio[k % 8]), Wave::Square, 0.5, noise);
    add_tone(out, pos, out.size() - pos, note_hz(root + 12), Wave::Square, 0.5, noise);
}

// A tune: 16 beats of melody over a walking bass in a key, scale and tempo of its own.
void tune(std::vector<double>& out, uint32_t h, size_t beat, Lcg& rng) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = (h >> 3) % 2 ? minor : major;
    double root = -21 + static_cast<int>(h % 12);
    static const int bass_line[] = {0, 0, 4, 4, 3, 3, 4, 4, 0, 0, 4, 4, 5, 3, 4, 0};
    for (int b = 0; b < 16; ++b) {
        int degree = bass_line[b];
        double bass = root + scale[degree] + (degree >= 7 ? 12 : 0);
        add_tone(out, b * beat, beat, note_hz(bass - 12), Wave::Triangle, 0.5, rng);
        for (int half = 0; half < 2; ++half) {
            if (rng.unit() < 0.2) continue; // a rest
            int d = static_cast<int>(rng.next() >> 16) % 10;
            double m = root + 12 + scale[d % 7] + 12 * (d / 7);
            add_tone(out, b * beat + half * (beat / 2), beat / 2, note_hz(m), Wave::Square, 0.25,
                     rng);
        }
    }
}

// How many note sounds come just before this one in number order: its key on the scale.
uint32_t notes_below(int number) {
    uint32_t key = 0;
    for (const SoundInfo* s = sound_find(number - 1); s && s->kind == "note";
         s = sound_find(number - 1 - key))
        ++key;
    return key;
}

} // namespace

std::vector<int16_t> synth_sound(const SoundInfo& sound) {
    uint32_t h = hash(static_cast<uint32_t>(sound.number));
    Lcg rng{h};
    std::vector<double> mix;
    if (sound.kind == "music") {
        static const int tempos[] = {96, 108, 120, 132};
        size_t beat = static_cast<size_t>(kSynthRate * 60.0 / tempos[h % 4]);
        mix.assign(16 * beat, 0.0);
        tune(mix, h, beat, rng);
    } else {
        double seconds = std::clamp(sound.length, 0.01, kSynthMaxSeconds);
        mix.assign(static_cast<size_t>(seconds * kSynthRate), 0.0);
        if (sound.kind == "voice")
            voice(mix, static_cast<uint32_t>(sound.number), rng);
        else if (sound.kind == "note")
            note(mix, notes_below(sound.number));
        else if (sound.kind == "jingle")
            jingle(mix, h, rng);
        else
            effect(mix, h, rng);
    }
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = to_pcm(kVolume * mix[i]);
    return pcm;
}

} // namespace kv
