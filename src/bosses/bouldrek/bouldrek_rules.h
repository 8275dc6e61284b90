// What the stone boss's kinds share: the state sprites and their animations, the sounds, and
// the reads and writes through the pile, the health bar and the background.
//
// The pile and the bar are read from their first instance and written to all. A room without
// a pile throws no stones; without a bar the boss is never beaten, and a point lost goes
// nowhere, with a log line.
#pragma once

#include <array>

#include "animation/animation.h"
#include "core/globals.h"
#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

class oFist;

namespace bouldrek {

// The big form's states.
constexpr int kRun = spr_bouldrek_run, kIdle = spr_bouldrek_idle, kJump = spr_bouldrek_jump,
              kInAir = spr_bouldrek_inair, kSmash = spr_bouldrek_smashground,
              kTurn = spr_bouldrek_turn;
constexpr int kSummon = spr_bouldrek_summonstone, kHold = spr_bouldrek_boulder,
              kThrow = spr_bouldrek_throw, kCrouch = spr_bouldrek_anticipate,
              kHurtBoulder = spr_bouldrek_hurt1;
constexpr int kHurtPile = spr_bouldrek_hurt2, kWhistle = spr_bouldrek_whistle,
              kLaser = spr_bouldrek_laser;
// The small form's and the pile's.
constexpr int kSmallSpawn = spr_bouldrek_small_spawn, kSmallIdle = spr_bouldrek_small_idle,
              kSmallJump = spr_bouldrek_small_jump, kSmallHurt = spr_bouldrek_small_hurt,
              kSmallLand = spr_bouldrek_small_land;
constexpr int kPileParts = spr_stonepile_parts, kPileIdle = spr_stonepile,
              kPileRight = spr_stonepile_right1, kPileLeft = spr_stonepile_left1;
constexpr int kPileWobbleRight = spr_stonepile_right2, kPileWobbleLeft = spr_stonepile_left2;

constexpr int kSheet = spr_bouldrek_parts, kHardSheet = spr_bouldrek_parts2;

// The pile's stones land at this frame of a throw; a boss this far to the side is struck.
constexpr double kStonesLand = 7;
constexpr double kRightSide = 272, kLeftSide = 112;

constexpr int kSndFistOff = snd_fist_bounce, kSndShots = snd_shots, kSndSmallLand = snd_small_land,
              kSndDog = snd_leap, kSndCrouch = snd_bouldrek_crouch;
constexpr int kSndBoulder = snd_cue, kSndHurt = snd_note_hit, kSndWhistle = snd_bouldrek_whistle,
              kSndKnocked = snd_wall;
constexpr int kSndLaser = snd_victory, kSndThud = snd_thud, kSndStep = snd_stone_hit,
              kSndFire = snd_fire;
constexpr int kPuff = spr_fx_hit_puff, kDustBehind = spr_fx_dust_back,
              kDustFront = spr_fx_dust_front, kFireBurst = spr_fx_blast;
constexpr int kCloudPuff = spr_fx_burst, kCloudGone = spr_fx_cloud_vanish;
constexpr double kEffectDepth = -11;

constexpr std::array<Look, 14> kLooks{{
    {spr_bouldrek_run, "anim_bouldrek_run"},
    {spr_bouldrek_idle, "anim_bouldrek_idle"},
    {spr_bouldrek_jump, "anim_bouldrek_jump"},
    {spr_bouldrek_inair, "anim_bouldrek_inair"},
    {spr_bouldrek_smashground, "anim_bouldrek_smashground"},
    {spr_bouldrek_turn, "anim_bouldrek_turn"},
    {spr_bouldrek_summonstone, "anim_bouldrek_summonstone"},
    {spr_bouldrek_boulder, "anim_bouldrek_boulder"},
    {spr_bouldrek_throw, "anim_bouldrek_throw"},
    {spr_bouldrek_anticipate, "anim_bouldrek_anticipate"},
    {spr_bouldrek_hurt1, "anim_bouldrek_hurt1"},
    {spr_bouldrek_hurt2, "anim_bouldrek_hurt2"},
    {spr_bouldrek_whistle, "anim_bouldrek_whistle"},
    {spr_bouldrek_laser, "anim_bouldrek_laser"},
}};

inline bool at_frame(const Instance& self, double frame) {
    return real_eq(self.image_index, frame);
}
// The whole frame: the floor of image_index.
int whole_frame(const Instance& self);

// Sounds at priority 1, not looping.
void sound(int snd);

// Whether the pile's stones land this step on a boss standing at `x`.
bool stones_strike(double x);
// The bar's health at most `hp`; without a bar, never.
bool bar_at_most(double hp);
void bar_lose_point();

// Every background jolts by `amount`.
void shake_background(double amount);
// A fist not yet used bounces off: sound snd_fist_bounce, the puff, and it flies back. False
// otherwise.
bool fist_bounces(oFist& fist);
// Two fire lines running apart along the floor from the cell under (x, y), with a burst.
void fire_lines(double x, double y);

} // namespace bouldrek
} // namespace kv
