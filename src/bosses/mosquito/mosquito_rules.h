// What the mosquito's kinds share: their sounds, the fist spark, the after-fight music, the
// sparkle shot and the sting.
#pragma once

#include "engine/core/instance.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace mosquito {

constexpr int kSndShot = snd_spark, kSndBounce = snd_fist_bounce, kSndPhase = snd_fly_off,
              kSndHit = snd_enemy_hit, kSndDash = snd_dash, kSndPoke = snd_shot;
constexpr int kSndLanding = snd_paddle;
constexpr int kIdle = spr_gnatrix_idle, kPoke = spr_gnatrix_poke, kHurt = spr_gnatrix_hurt,
              kDizzy = spr_gnatrix_dizzy, kDash = spr_gnatrix_dash, kTalk = spr_gnatrix_talk,
              kHold = spr_gnatrix_hold, kShoot = spr_gnatrix_shoot, kTurn = spr_gnatrix_turn,
              kDropped = spr_gnatrix_dropped, kSpikeSmall = spr_gnatrix_spike_small,
              kSpikeBig = spr_gnatrix_spike_big, kSpikeMedium = spr_gnatrix_spike_medium;
constexpr int kMaskStand = mask_mosquito_stand, kMaskDash = mask_mosquito_dash;
constexpr double kViewMargin = 128;
constexpr double kPokeReach = 76, kPokeDrop = 64; // the sting line, from the origin
constexpr double kPokeFrame = 6;                  // the poke's sound frame

// The music of a won mosquito fight: every music slot stopped, then the after-fight music in the
// controller's boss slot, looped.
void play_defeat_music();

// The health left on the boss bar; 0 without a bar.
double hp();

// The shoot sprite's step: the mosquito holds still, and on the shot frame 7 it drops a sparkle
// shot straight down from 48 pixels below its origin.
void sparkle_shot(Instance& self);

// The sting: while the poke shows a frame strictly between 20 and 28, the line from the origin
// towards the facing side and down meets the hero.
bool sting_reaches_hero(const Instance& self);

// The poke's sound, on the step its frame is 6, unless it already plays.
void poke_sound(const Instance& self);

} // namespace mosquito

} // namespace kv
