// Placeholder sounds made from the sound table: each sound is made by the recipe its look names
// (sound_looks.h): an effect shaped by what it is for, a voice blip, a piano note, a jingle or a
// music loop in its world's style. A sound without a look gets the plain tone of its kind. The
// same sound always gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/readers/sound_table.h"

namespace kv {

constexpr int kSynthRate = 22050; // samples per second, mono, 16-bit

// The sound's samples. Effects, voices, notes and jingles last the sound's length (at most
// kSynthMaxSeconds); music is one seamless loop, a whole number of which lasts the track's
// length, so that the track ends where a loop ends (the player repeats the loop for as long as
// the track plays).
std::vector<int16_t> synth_sound(const SoundInfo& sound);

constexpr double kSynthMaxSeconds = 30;

// How a music sound is made: the style, and the tempo fitted to the track's length so that
// `loops` loops of `beats` beats last it; one loop is `samples` long.
struct TunePlan {
    std::string style;
    double bpm = 0;
    int beats = 0;
    int loops = 0;
    size_t samples = 0;
};
TunePlan tune_plan(const SoundInfo& sound);

// Reads the music styles (data/art/music_styles.tsv: the worlds, and the purposes: boss, chase,
// menu, map, ...), before the sound looks that name them; rows in error are skipped and reported
// in `error`. Without the table every tune is a plain loop.
bool load_music_styles(const std::string& path, std::string& error);

// The styles a tune's look may name, in the table's order.
const std::vector<std::string>& tune_style_names();

} // namespace kv
