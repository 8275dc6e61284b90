// What the final form's kinds share: its poses (body, hard twin and overlay), the arena's fixed
// points and the glow drawn by the boss, the opening, the defeat and the orb.
#pragma once

#include "engine/core/instance.h"

namespace kv {
namespace vexhollow2 {

// The six poses: normal body, its hard twin, and the overlay drawn over both.
struct Pose {
    int body, hard, overlay;
};
constexpr Pose kIdle{665, 666, 667}, kSpawn{668, 669, 670}, kShoot{671, 672, 673};
constexpr Pose kSideShoot{674, 675, 676}, kHurt{677, 678, 679}, kFistPose{680, 681, 682};

constexpr int kSprGlow = 663, kSprHalo = 1096, kSprSpark = 683, kSprOrbSpark = 1072;
constexpr int kSprBurst = 1074, kSprThunder = 660, kSprStrike = 661, kSprFistSpark = 687;

constexpr int kSndThunder = 156, kSndThrow = 151, kSndCall = 161;
constexpr int kMusicSlot = 3, kFightMusic = 262;

constexpr double kCentreX = 160, kCentreY = 85; // where the boss appears and the defeat ends
constexpr double kFloor = 256;                  // the arena's floor top
constexpr int kBlack = 0;

// The glow: sprite 663 in the hue colour, and the halo 1096 at half alpha scaled by `scale`.
void draw_glow(const Instance& self, double hue, double scale);
// Makes the glow's two pictures, drawing nothing: the kinds that draw the glow call it when they
// are made, so that a room that starts with one makes them with the room, not in its first step.
void make_glow();

// A spark of sprite 683 at depth -7 from (x, y) with the given motion.
Instance& spark(double x, double y);

} // namespace vexhollow2
} // namespace kv
