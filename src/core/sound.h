// Sound scripts every object uses: positional sounds, emitters with the game's falloff, the
// controller's room music and the ting pick-up sound.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// The falloff of every positional sound: full gain up to 160 pixels from the listener,
// silent from 320 on.
constexpr double kFalloffRef = 160;
constexpr double kFalloffMax = 320;
constexpr double kFalloffFactor = 1;

// Plays a sound at a room point with the game's falloff; gives the sound instance.
int sound_here(int snd, double x, double y, bool loop, int priority);

// A new emitter at the caller's position with the game's falloff. The caller keeps it (in its
// `emi`), moves it along and frees it in its destroy and room-end events.
int emitter_init(const Instance& self);

// Stops whichever of the controller's four music slots are playing and its music alternation;
// every other sound goes on.
void stop_all_music();

// Plays the ting sound: `step` semitones above its pitch, or with -1 the next note of the
// running scale that climbs to 11 semitones and comes back down.
void ting_sounds(double step);

} // namespace kv
