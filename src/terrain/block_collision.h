// Resolving a moving instance against block objects with the engine's instance tests, one
// pixel at a time up to the obstacle. The old walking enemy moves with these, the tentacle man
// follows slope blocks with collision_slope, and the hero asks `onground` whether it stands
// on a moving platform.
//
// Each sweeping script does, for each side it resolves: when the entry rectangle (the edge
// stretched by the speed) meets the kind, step the caller towards the side while the contact
// rectangle does not meet it and the reach rectangle does; then stop the speed (and let go of a
// ring). The rectangles are uneven on purpose and kept as the game has them: the left side of
// collision_horizontal first rounds x and reaches one column further than its entry test.
#pragma once

#include <concepts>

#include "engine/core/instance.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/kinds.h"
#include "terrain/blocks.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

// A mover over block objects also carries the ring flag (false for kinds without the move).
template <class T>
concept BlockMover = TerrainMover<T> && requires(T& t) {
    t.ring = 0.0;
};

// Whether an instance of `kind` meets the band under the caller: the 2w columns from x - w and
// the rows from its bottom row to d + 2 below it.
bool onground(const Instance& self, double w, int kind, double d);

// Lands a falling caller on `kind` across the columns x - w to x + w - 1; the hero also takes
// the ice of the block under it.
template <BlockMover T> void collision_down(T& self, double w, int kind);
// Stops a rising caller under `kind`.
template <BlockMover T> void collision_up(T& self, double w, int kind);
// Stops the caller at `kind` on its right, then always on its left.
template <BlockMover T> void collision_horizontal(T& self, int kind);
// The same without the lowest 17 rows of the box, so that a slope or a step up to that height
// does not stop the caller.
template <BlockMover T> void collision_horizontal_slope(T& self, int kind);
// Puts the caller's y on the surface of the slope block under it.
template <BlockMover T> void collision_slope(T& self);

namespace block_detail {

constexpr double kRingDrop = 32;        // a ring let go leaves the hero this much lower
constexpr double kSlopeStepHeight = 17; // rows of the box the slope variant leaves out
constexpr double kFastRise = -3;        // rising faster than this is put on a slope only deep in it
constexpr double kSlopeDeep = 16;

inline bool meets(const Instance& self, double x1, double y1, double x2, double y2, int kind) {
    return collision_rectangle(x1, y1, x2, y2, kind, &self) != nullptr;
}

// Steps the caller while the contact test fails and the reach test holds.
template <class Contact, class Reach, class Step>
void approach(Contact contact, Reach reach, Step step) {
    while (!contact() && reach())
        step();
}

template <BlockMover T> void release_ring(T& self) {
    if (!flag(self.ring)) return;
    self.ring = 0;
    self.image_angle = 0;
    self.y += static_cast<float>(kRingDrop);
}

// The hero alone takes the ice of what it lands or stands on: a mover that carries `onIce` and is
// the plain hero (told by number, not its look-alikes).
template <class T>
concept IceTaker = requires(T& t) {
    t.onIce = 0.0;
};

// After a landing: the ice of the block under the hero, but for the bouncy blocks, landing on
// which keeps the ice state.
template <BlockMover T> void take_block_ice(T& self) {
    if constexpr (IceTaker<T>) {
        if (self.object_index != kinds::oPlayer || !instance_exists<oBlockParent>()) return;
        auto* b = self.template instance_place<oBlockParent>(self.x, self.y + 1);
        if (!b || b->object_index == kind_of<oBlockbouncy>() ||
            b->object_index == kind_of<oBlockbouncyHalf>())
            return;
        self.onIce = b->ice;
    }
}

// On a slope block: an ice slope puts the hero on ice and pushes it down the slope.
template <BlockMover T> void take_slope_ice(T& self, const oBlockSlopeParent& s) {
    if constexpr (IceTaker<T>) {
        if (self.object_index != kinds::oPlayer) return;
        if (real_eq(s.ice, 1)) {
            self.onIce = 1;
            self.xspeed += s.angle;
        } else {
            self.onIce = 0;
        }
    }
}
// The surface row of a slope block kind at a column, or nothing for a kind of no shape.
const SlopeTable* slope_table_of_block(int object_index);

template <BlockMover T>
void horizontal(T& self, int kind, double lowest_rows_left_out, bool round_left) {
    auto top = [&] { return self.bbox_top() + 1.0; };
    auto bottom = [&] { return self.bbox_bottom() - lowest_rows_left_out; };
    auto right_entry = [&] {
        return meets(self, self.bbox_right(), top(), self.bbox_right() + self.xspeed + 1, bottom(),
                     kind);
    };
    if (right_entry()) {
        approach(
            [&] {
                return meets(self, self.bbox_right(), top(), self.bbox_right() + 1, bottom(), kind);
            },
            right_entry, [&] { self.x += 1; });
        self.xspeed = 0;
        release_ring(self);
    }
    auto left_entry = [&] {
        return meets(self, self.bbox_left(), top(), self.bbox_left() + self.xspeed, bottom(), kind);
    };
    if (left_entry()) {
        if (round_left) self.x = static_cast<float>(round(self.x));
        auto reach = [&] {
            double far =
                round_left ? self.bbox_left() + self.xspeed - 1 : self.bbox_left() + self.xspeed;
            return meets(self, self.bbox_left(), top(), far, bottom(), kind);
        };
        approach(
            [&] {
                return meets(self, self.bbox_left(), top(), self.bbox_left() - 1, bottom(), kind);
            },
            reach, [&] { self.x -= 1; });
        self.xspeed = 0;
        release_ring(self);
    }
}

} // namespace block_detail

template <BlockMover T> void collision_down(T& self, double w, int kind) {
    using namespace block_detail;
    if (!instance_exists(kind)) return;
    auto band = [&](double below) {
        return meets(self, self.x - w, self.bbox_bottom(), self.x + w - 1,
                     self.bbox_bottom() + below, kind);
    };
    auto entry = [&] { return band(self.yspeed + 2); };
    if (!entry()) return;
    approach([&] { return band(1); }, entry, [&] { self.y += 1; });
    if (!flag(self.onSlope)) self.yspeed = 0;
    take_block_ice(self);
    while (band(0))
        self.y -= 1; // settle: the bottom row clear of the kind
}

template <BlockMover T> void collision_up(T& self, double w, int kind) {
    using namespace block_detail;
    if (!instance_exists(kind)) return;
    auto band = [&](double below) {
        return meets(self, self.x - w, self.bbox_top(), self.x + w - 1, self.bbox_top() + below,
                     kind);
    };
    auto entry = [&] { return band(self.yspeed + 1); };
    if (!entry()) return;
    // The contact covers the top row and the row below it, so a rising caller stops as soon as
    // the ceiling reaches its top row.
    approach([&] { return band(1); }, entry, [&] { self.y -= 1; });
    self.yspeed = 0;
    release_ring(self);
}

template <BlockMover T> void collision_horizontal(T& self, int kind) {
    if (!instance_exists(kind)) return;
    block_detail::horizontal(self, kind, 0, true);
}

template <BlockMover T> void collision_horizontal_slope(T& self, int kind) {
    if (!instance_exists(kind)) return;
    block_detail::horizontal(self, kind, block_detail::kSlopeStepHeight, false);
}

template <BlockMover T> void collision_slope(T& self) {
    using namespace block_detail;
    if (!instance_exists<oBlockSlopeParent>()) return;
    double B = self.bbox_bottom();
    if (!collision_line<oBlockSlopeParent>(self.x, B, self.x, B + self.yspeed + 1, &self)) {
        self.onSlope = 0;
        return;
    }
    auto* s = instance_position<oBlockSlopeParent>(self.x, B);
    if (!s) return;
    if (!(real_ge(self.yspeed, kFastRise) ||
          (real_le(self.yspeed, 0) && real_gt(self.y, s->y + kSlopeDeep))))
        return;
    if (const SlopeTable* table = slope_table_of_block(s->object_index))
        self.y = static_cast<float>(s->y + slope_height(*table, self.x - s->x));
    take_slope_ice(self, *s);
    self.onSlope = 1;
    self.yspeed = 0;
}

} // namespace kv
