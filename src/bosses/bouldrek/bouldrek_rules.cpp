/*
 * Answers the boss forms' questions about the pile and the health bar, and plays out their shared
 * effects on sound, backgrounds, fists and fire. It keeps no state of its own: what it reads and
 * changes lives in the instances it looks up.
 */
#include "bosses/bouldrek/bouldrek_rules.h"

#include <cmath>

#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/bouldrek/bouldrek.h"
#include "core/sound.h"
#include "effects/background.h"
#include "effects/effect.h"
#include "enemies/fireline.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"

namespace kv {
namespace bouldrek {

int whole_frame(const Instance& self) {
    return static_cast<int>(std::floor(self.image_index));
}

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

bool stones_strike(double x) {
    const oStonePile* pile = first<oStonePile>();
    if (!pile || !at_frame(*pile, kStonesLand)) return false;
    // A boss between the limits, such as x 200, is missed by both throws; at x 272 only the right
    // one strikes.
    return (x >= kRightSide && pile->sprite_index == kPileRight) ||
           (x <= kLeftSide && pile->sprite_index == kPileLeft);
}

bool bar_at_most(double hp) {
    const std::optional<double> bar = boss_hp();
    return bar && real_le(*bar, hp);
}

void bar_lose_point() {
    if (!instance_exists<oBossStats>())
        show_debug_message("oBouldrek: no oBossStats to take the point from");
    boss_hp_lower(1);
}

void shake_background(double amount) {
    for (oBackground* b : with<oBackground>()) {
        b->shake = amount;
        b->alarm[0] = 1;
    }
}

bool fist_bounces(oFist& fist) {
    if (!real_eq(fist.used, 0)) return false;
    sound(kSndFistOff);
    fist.strike();
    return true;
}

void fire_lines(double x, double y) {
    sound_here(kSndFire, x, y, false, 1);
    // Snaps to the 16-pixel cell that holds the point 8 above y: (100, 205) gives 96 and 192, so
    // both lines start at the cell's middle, (104, 200).
    const double gx = x - mod(x, 16), gy = (y - 8) - mod(y - 8, 16);
    for (double dirx : {1.0, -1.0}) {
        auto* line = instance_create_layer<oFireline>(static_cast<float>(gx + 8),
                                                      static_cast<float>(gy + 8), "Instances");
        line->dirx = dirx;
    }
    effect(gx + 8, gy + 8, kFireBurst, kEffectDepth, 1);
}

} // namespace bouldrek
} // namespace kv
