/*
 * Small helpers for a boss fight's health and music and for a pursuer's way out; without a bar or
 * a controller the health and music calls change nothing.
 */
#include "bosses/boss_steps.h"

#include "bosses/boss_stats.h"
#include "core/controller.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"

namespace kv {

namespace {
constexpr size_t kBossSlot = 3;
constexpr int kMusicPriority = 10;
constexpr float kLeaveH = 1, kLeaveV = -2, kParked = -320;
} // namespace

std::optional<double> boss_hp() {
    if (const oBossStats* bar = first<oBossStats>()) return bar->hp;
    return std::nullopt;
}

void boss_hp_lower(double points) {
    for (oBossStats* bar : with<oBossStats>())
        bar->hp -= points;
}

void play_boss_music(int track) {
    for (GameController* g : with<GameController>())
        g->music[kBossSlot] = track;
    // Played outside the loop, so that several controllers don't start the track several times
    // over.
    if (GameController* g = first<GameController>())
        audio_play_sound(g->music[kBossSlot], kMusicPriority, true);
}

void leave_and_park(Instance& self) {
    // From y 0 it takes about 160 steps to reach the parking line.
    self.hspeed = kLeaveH;
    self.vspeed = kLeaveV;
    if (self.y < kParked) {
        self.hspeed = 0;
        self.vspeed = 0;
        self.y = kParked;
    }
}

} // namespace kv
