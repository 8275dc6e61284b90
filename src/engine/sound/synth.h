// Placeholder sounds made from the sound table: each sound number gets its own short effect,
// voice blip, piano note, jingle or looping tune. The same sound always gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/readers/sound_table.h"

namespace kv {

constexpr int kSynthRate = 22050; // samples per second, mono, 16-bit

// The sound's samples. Effects, voices, notes and jingles last the sound's length (at most
// kSynthMaxSeconds); music is one seamless loop of 16 beats, which the player repeats for as
// long as the track plays.
std::vector<int16_t> synth_sound(const SoundInfo& sound);

constexpr double kSynthMaxSeconds = 30;

} // namespace kv
