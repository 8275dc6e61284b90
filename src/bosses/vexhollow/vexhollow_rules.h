// What the first villain fight's kinds share: the poses (sprite numbers) and the animation each
// draws, the fixed points of the arena, the sounds, and the health bar read through its kind.
#pragma once

#include <array>
#include <span>

#include "animation/animation.h"
#include "core/globals.h"
#include "engine/core/value.h"

namespace kv {
namespace vexhollow {

// Poses: the sprite the state machine sets selects the drawing.
constexpr int kBall = 638, kSpawn = 649, kIdle = 650, kShoot = 651, kOut = 652, kThrow = 653,
              kHurt = 654;
constexpr int kTake = 655, kHold = 656, kAttack = 657;
constexpr int kBodyMask = 120;
constexpr int kPartSheet = 647, kHardPartSheet = 648;

// The poses drawn as cut-out animations, in the order the draw tests them (after the ball).
// The beaten villain draws only the first five.
constexpr std::array<Look, 9> kLooks{{
    {kIdle, "anim_vexhollow_idle"},
    {kShoot, "anim_vexhollow_shoot"},
    {kSpawn, "anim_vexhollow_spawn"},
    {kOut, "anim_vexhollow_out"},
    {kHurt, "anim_vexhollow_hurt"},
    {kThrow, "anim_vexhollow_throw"},
    {kHold, "anim_vexhollow_corelit"},
    {kTake, "anim_vexhollow_corelit_take"},
    {kAttack, "anim_vexhollow_corelit_attack"},
}};
constexpr size_t kDeadLooks = 5;

// Effects and sparks.
constexpr int kSprDust = 639, kSprFlameTrail = 641, kSprOrbCalled = 644, kSprLandedFlame = 659;
constexpr int kSprThunder = 660, kSprStrike = 661, kSprOrbSpark = 1072, kSprBurst = 1074;
constexpr int kSprBlast = 1077, kSprBlastEnd = 1078, kSprTrail = 191, kSprShot = 192;
constexpr int kLandedMask = 117;

// Sounds.
constexpr int kSndHit = 38, kSndFistOff = 45, kSndRebound = 51, kSndHurt = 110, kSndShields = 116;
constexpr int kSndCrawl = 117, kSndStrike = 118, kSndLaser = 119, kSndPop = 150, kSndThrow = 151;
constexpr int kSndThunder = 156, kSndCall = 161, kSndLand = 187, kSndBall = 193, kMusic = 260;

constexpr int kMusicSlot = 2;
constexpr int kLevel = 27; // the Cake world's fourth level

inline bool hard() {
    return real_eq(global.bossdifficulty, 1);
}
inline int part_sheet() {
    return hard() ? kHardPartSheet : kPartSheet;
}

// The health bar, read through its kind (the first oBossStats). Without one the boss reads as
// not beaten and nothing is written, with one log line.
bool bar_empty();
void bar_lose_point();

// The thunder flash of every foreground.
void thunder_flash();

// Draws `self` by its pose: the ball as sprite 638 (frame `bossdifficulty`), the poses of the
// first `looks` entries of kLooks by their animations on `partSet`; any other sprite draws
// nothing.
void draw_villain(Instance& self, double partSet, size_t looks);

} // namespace vexhollow
} // namespace kv
