// What the final form's kinds share: its poses (body, hard twin and overlay), the arena's fixed
// points and the glow drawn by the boss, the opening, the defeat and the orb.
#pragma once

#include "engine/core/instance.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {
namespace vexhollow2 {

// The six poses: normal body, its hard twin, and the overlay drawn over both.
struct Pose {
    int body, hard, overlay;
};
constexpr Pose kIdle{spr_vexhollow2_idle, spr_vexhollow2_idle_hard, spr_vexhollow2_idle_overlay};
constexpr Pose kSpawn{spr_vexhollow2_spawn, spr_vexhollow2_spawn_hard,
                      spr_vexhollow2_spawn_overlay};
constexpr Pose kShoot{spr_vexhollow2_shoot, spr_vexhollow2_shoot_hard,
                      spr_vexhollow2_shoot_overlay};
constexpr Pose kSideShoot{spr_vexhollow2_sideshoot, spr_vexhollow2_sideshoot_hard,
                          spr_vexhollow2_sideshoot_overlay};
constexpr Pose kHurt{spr_vexhollow2_hurt, spr_vexhollow2_hurt_hard, spr_vexhollow2_hurt_overlay};
constexpr Pose kFistPose{spr_vexhollow2_fist, spr_vexhollow2_fist_hard,
                         spr_vexhollow2_fist_overlay};

constexpr int kSprGlow = spr_vexhollow2_glow, kSprHalo = spr_light, kSprSpark = spr_spark,
              kSprOrbSpark = spr_fx_sparkle;
constexpr int kSprBurst = spr_fx_burst, kSprThunder = spr_fx_thunder, kSprStrike = spr_fx_strike,
              kSprFistSpark = spr_fx_secret_spikes_trail;

constexpr int kSndThunder = snd_thunder, kSndThrow = snd_cast, kSndCall = snd_glim_totem_wake;
constexpr int kMusicSlot = 3, kFightMusic = mus_final_fight;

constexpr double kCentreX = 160, kCentreY = 85; // where the boss appears and the defeat ends
constexpr double kFloor = 256;                  // the arena's floor top
constexpr int kBlack = 0;

// The glow: sprite spr_vexhollow2_glow in the hue colour, and the halo spr_light at half alpha
// scaled by `scale`.
void draw_glow(const Instance& self, double hue, double scale);
// Makes the glow's two pictures, drawing nothing: the kinds that draw the glow call it when they
// are made, so that a room that starts with one makes them with the room, not in its first step.
void make_glow();

// A spark of sprite spr_spark at depth -7 from (x, y) with the given motion.
Instance& spark(double x, double y);

} // namespace vexhollow2
} // namespace kv
