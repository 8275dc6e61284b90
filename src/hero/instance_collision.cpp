/*
 * Stops the hero at instances of a given kind by probing rectangles grown from his bounding box by
 * his speed. The vertical and sideways tests walk him one pixel at a time until he touches, then
 * clear that speed. Each sweep reads the current position and speed, so an earlier call that moves
 * or stops him changes what a later one finds. The platform test works on terrain tiles instead,
 * and the two ground queries move nothing.
 */
#include "hero/instance_collision.h"

#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/blocks.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {

bool hits(const Instance& self, double x1, double y1, double x2, double y2, int obj) {
    return collision_rectangle(x1, y1, x2, y2, obj, &self) != nullptr;
}

} // namespace

// Landing: a rising hero passes through. With yspeed 5 the sweep reaches 7 pixels below the box.
void collision_instance(oPlayer& self, int obj) {
    if (!instance_exists(obj)) return;
    if (real_lt(self.yspeed, 0)) return;
    auto sweep = [&] {
        return hits(self, self.bbox_left(), self.bbox_bottom(), self.bbox_right(),
                    self.bbox_bottom() + self.yspeed + 2, obj);
    };
    if (!sweep()) return;
    // The sweep moves down with y, so it is asked again after each pixel.
    while (!hits(self, self.bbox_left(), self.bbox_bottom(), self.bbox_right(),
                 self.bbox_bottom() + 1, obj) &&
           sweep()) {
        self.y += 1;
    }
    self.yspeed = 0;
    self.onIce = 0;
    // Lifts him out of any overlap, until the lowest pixel row of his box is free.
    while (hits(self, self.bbox_left(), self.bbox_bottom() - 1, self.bbox_right(),
                self.bbox_bottom(), obj))
        self.y -= 1;
}

// Both sides are tested whatever the sign of xspeed. A hit on the right zeroes it, so the left
// test then reaches no further than the box's edge.
void collision_instance_hor(oPlayer& self, int obj) {
    if (!instance_exists(obj)) return;
    auto right_reach = [&] {
        return hits(self, self.bbox_right(), self.bbox_top() + 1,
                    self.bbox_right() + self.xspeed + 1, self.bbox_bottom(), obj);
    };
    if (right_reach()) {
        while (!hits(self, self.bbox_right(), self.bbox_top() + 1, self.bbox_right() + 1,
                     self.bbox_bottom(), obj) &&
               right_reach()) {
            self.x += 1;
        }
        self.xspeed = 0;
    }
    if (hits(self, self.bbox_left(), self.bbox_top() + 1, self.bbox_left() + self.xspeed,
             self.bbox_bottom(), obj)) {
        self.x = static_cast<float>(round(self.x));
        // The left reach goes one column further than the entry test.
        while (!hits(self, self.bbox_left(), self.bbox_top() + 1, self.bbox_left() - 1,
                     self.bbox_bottom(), obj) &&
               hits(self, self.bbox_left(), self.bbox_top() + 1, self.bbox_left() + self.xspeed - 1,
                    self.bbox_bottom(), obj)) {
            self.x -= 1;
        }
        self.xspeed = 0;
    }
}

// Yspeed 0 is still tested; at -4 the sweep ends 3 pixels above the head.
void collision_instance_up(oPlayer& self, int obj) {
    if (!instance_exists(obj)) return;
    if (real_gt(self.yspeed, 0)) return;
    auto sweep = [&] {
        return hits(self, self.bbox_left(), self.bbox_top(), self.bbox_right(),
                    self.bbox_top() + self.yspeed + 1, obj);
    };
    if (!sweep()) return;
    while (!hits(self, self.bbox_left(), self.bbox_top(), self.bbox_right(), self.bbox_top() + 1,
                 obj) &&
           sweep())
        self.y -= 1;
    self.yspeed = 0;
}

// With `dy` equal to yspeed this reaches as deep as the landing sweep.
bool onground_instance(const Instance& self, double dy, int obj) {
    if (!instance_exists(obj)) return false;
    return hits(self, self.bbox_left(), self.bbox_bottom(), self.bbox_right(),
                self.bbox_bottom() + 2 + dy, obj);
}

// On a hit it only snaps the position; stopping is left to the caller. A `dx` of 2 probes 3 pixels
// past the right edge, -2 only 2 past the left.
bool collision_horizontal_platform(Instance& self, const TileKind& kind, double dx) {
    using namespace terrain_detail;
    auto probe = [&](double px, double py) { return tile_at(self, px, py, kind); };
    if (real_gt(dx, 0)) {
        if (!side_rows(self, self.bbox_right() + dx + 1, probe)) return false;
        snap_right(self);
        return true;
    }
    if (real_lt(dx, 0)) {
        if (!side_rows(self, self.bbox_left() + dx, probe)) return false;
        snap_left(self);
        return true;
    }
    return false;
}

// Gives the id of a half block near the feet, or 0 when there is none.
int onground_get(const Instance& self) {
    if (!instance_exists<oBlockHalf>()) return 0;
    Instance* b =
        collision_rectangle<oBlockHalf>(self.x - 8, self.y - 1, self.x + 8, self.y + 8, &self);
    return b ? b->id : 0;
}

} // namespace kv
