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

namespace kv {

class oFist;

namespace bouldrek {

// The big form's states.
constexpr int kRun = 350, kIdle = 351, kJump = 352, kInAir = 353, kSmash = 354, kTurn = 355;
constexpr int kSummon = 356, kHold = 357, kThrow = 358, kCrouch = 359, kHurtBoulder = 360;
constexpr int kHurtPile = 361, kWhistle = 362, kLaser = 363;
// The small form's and the pile's.
constexpr int kSmallSpawn = 364, kSmallIdle = 365, kSmallJump = 366, kSmallHurt = 367,
              kSmallLand = 368;
constexpr int kPileParts = 370, kPileIdle = 371, kPileRight = 372, kPileLeft = 373;
constexpr int kPileWobbleRight = 374, kPileWobbleLeft = 375;

constexpr int kSheet = 348, kHardSheet = 349;

// The pile's stones land at this frame of a throw; a boss this far to the side is struck.
constexpr double kStonesLand = 7;
constexpr double kRightSide = 272, kLeftSide = 112;

// Sounds.
constexpr int kSndFistOff = 45, kSndShots = 50, kSndSmallLand = 51, kSndDog = 70, kSndCrouch = 73;
constexpr int kSndBoulder = 74, kSndHurt = 75, kSndWhistle = 76, kSndKnocked = 127;
constexpr int kSndLaser = 147, kSndThud = 153, kSndStep = 176, kSndFire = 187;
// Effects.
constexpr int kPuff = 1073, kDustBehind = 1089, kDustFront = 1088, kFireBurst = 1077;
constexpr int kCloudPuff = 1074, kCloudGone = 790;
constexpr double kEffectDepth = -11;

constexpr std::array<Look, 14> kLooks{{
    {350, "anim_bouldrek_run"},
    {351, "anim_bouldrek_idle"},
    {352, "anim_bouldrek_jump"},
    {353, "anim_bouldrek_inair"},
    {354, "anim_bouldrek_smashground"},
    {355, "anim_bouldrek_turn"},
    {356, "anim_bouldrek_summonstone"},
    {357, "anim_bouldrek_boulder"},
    {358, "anim_bouldrek_throw"},
    {359, "anim_bouldrek_anticipate"},
    {360, "anim_bouldrek_hurt1"},
    {361, "anim_bouldrek_hurt2"},
    {362, "anim_bouldrek_whistle"},
    {363, "anim_bouldrek_laser"},
}};

inline bool hard() {
    return real_eq(global.bossdifficulty, 1);
}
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
// A fist not yet used bounces off: sound 45, the puff, and it flies back. False otherwise.
bool fist_bounces(oFist& fist);
// Two fire lines running apart along the floor from the cell under (x, y), with a burst.
void fire_lines(double x, double y);

} // namespace bouldrek
} // namespace kv
