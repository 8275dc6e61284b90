// What many item kinds share: the touch test against the hero, the drawing of an item's
// cut-out animation, the sparkle ring and the level-id entries of the progress arrays.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "animation/animation.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

// Whether a hero exists and overlaps the item at its own position.
inline bool hero_touches(const Instance& self) {
    return instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y);
}

// Draws an item's animation on `sheet` at its position and scales, upright, untinted.
inline void draw_item_animation(Instance& self, const char* script, int sheet, double alpha = 1) {
    AnimCall call = anim_call(self, sheet, self.x, self.y, self.image_xscale);
    call.alpha = alpha;
    anim_draw(script, self, call);
}

// One sparkle of a ring: `len` pixels from (x, y + dy) in the direction `dir` (degrees).
inline void ring_sparkle(const Instance& self, double dy, double len, double dir) {
    constexpr int kSprSparkle = spr_fx_sparkle;
    effect(self.x + lengthdir_x(len, dir), self.y + dy + lengthdir_y(len, dir), kSprSparkle, -10,
           1);
}

// The entry of a level-id array (the tokens, the presents) that `id` names, or nullptr when it
// lies outside the array, with a log line naming the kind and the id when `report` is set:
// level contents set the ids, and a wrong one must neither read nor write past the array.
template <size_t N>
double* level_entry(std::array<double, N>& entries, double id, const Instance& self, bool report) {
    if (id >= 0 && id < static_cast<double>(N))
        return &entries[static_cast<size_t>(std::floor(id))];
    if (report)
        show_debug_message(object_get_name(self.object_index) + ": level id " + Value(id).text() +
                           " is outside 0 to " + std::to_string(N - 1) + "; nothing is recorded");
    return nullptr;
}

} // namespace kv
