// What the first villain fight's kinds share: the poses (sprite numbers) and the animation each
// draws, the fixed points of the arena, the sounds, and the health bar read through its kind.
#pragma once

#include <array>
#include <span>

#include "animation/animation.h"
#include "bosses/boss_sheet.h"
#include "core/globals.h"
#include "engine/core/value.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {
namespace vexhollow {

// Poses: the sprite the state machine sets selects the drawing.
constexpr int kBall = spr_vexhollow_flames, kSpawn = spr_vexhollow_spawn,
              kIdle = spr_vexhollow_idle, kShoot = spr_vexhollow_shoot, kOut = spr_vexhollow_out,
              kThrow = spr_vexhollow_throw, kHurt = spr_vexhollow_hurt;
constexpr int kTake = spr_vexhollow_corelit_take, kHold = spr_vexhollow_corelit,
              kAttack = spr_vexhollow_corelit_attack;
constexpr int kBodyMask = mask_vexhollow_body;
constexpr int kPartSheet = spr_vexhollow_parts, kHardPartSheet = spr_vexhollow_parts2;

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
constexpr int kSprDust = spr_fx_puff, kSprFlameTrail = spr_fx_flame_trail,
              kSprOrbCalled = spr_fx_map_gift_sparkle, kSprLandedFlame = spr_vexhollow_landed_flame;
constexpr int kSprThunder = spr_fx_thunder, kSprStrike = spr_fx_strike,
              kSprOrbSpark = spr_fx_sparkle, kSprBurst = spr_fx_burst;
constexpr int kSprBlast = spr_fx_blast, kSprBlastEnd = spr_fx_poof, kSprTrail = spr_fx_trail,
              kSprShot = spr_vexhollow_shot;
constexpr int kLandedMask = mask_vexhollow_landed;

constexpr int kSndHit = snd_hit, kSndFistOff = snd_fist_bounce, kSndRebound = snd_small_land,
              kSndHurt = snd_boss_hurt, kSndShields = snd_vexhollow_shields;
constexpr int kSndCrawl = snd_codes_refused, kSndStrike = snd_vexhollow2_strike,
              kSndLaser = snd_secret_attacks_volley, kSndPop = snd_burst, kSndThrow = snd_cast;
constexpr int kSndThunder = snd_thunder, kSndCall = snd_glim_totem_wake, kSndLand = snd_fire,
              kSndBall = snd_leave, kMusic = mus_villain_fight;

constexpr int kMusicSlot = 2;
constexpr int kLevel = rooms::Tunevale1_5; // the Cake world's fourth level

inline int part_sheet() {
    return boss_sheet(kPartSheet, kHardPartSheet);
}

// The health bar, read through its kind (the first oBossStats). Without one the boss reads as
// not beaten and nothing is written, with one log line.
bool bar_empty();
void bar_lose_point();

// The thunder flash of every foreground.
void thunder_flash();

// Draws `self` by its pose: the ball as sprite spr_vexhollow_flames (frame `bossdifficulty`), the
// poses of the first `looks` entries of kLooks by their animations on `partSet`; any other sprite
// draws nothing.
void draw_villain(Instance& self, double partSet, size_t looks);

} // namespace vexhollow
} // namespace kv
