// The rules every hazard shares: hurting the hero on contact, the looping sound carried on an
// emitter, and where a pupil looking at the hero is drawn.
#pragma once

#include "engine/core/instance.h"

namespace kv {

constexpr double kChest = 24; // the hero's chest lies this far above its feet

// While a hero exists and the caller's mask at its own position overlaps it: hurtplayer, which
// itself ignores an invincible or frozen hero.
void hurt_on_contact(const Instance& self);

// A hazard's looping sound on its emitter `emi`: the emitter follows the caller, and the loop
// `sndL` is started again whenever it is not playing.
void loop_on_emitter(const Instance& self, double emi, double& sndL, int snd);
// The emitter's end, in destroy and room end.
void free_emitter(double emi);

// A pupil `r` pixels from an eye's centre along `dir`, on whole pixels.
double pupil_x(double cx, double r, double dir);
double pupil_y(double cy, double r, double dir);

// The point the hazards aim at and measure to: the chest of the first hero.
double hero_chest_x();
double hero_chest_y();

} // namespace kv
