// Resolving an instance's box against the collision tiles, one direction at a time.
//
// The scripts look one step ahead: they run after the caller has set this step's `xspeed` and
// `yspeed` and before it adds them to its position. They test the pixels the box is about to
// reach and either leave the caller against the terrain with that speed at 0, or change
// nothing. The probe points are uneven on purpose (the right-hand probes lie one pixel beyond
// R + xspeed, the left-hand ones exactly at L + xspeed; landing probes one pixel beyond
// B + yspeed, ceiling probes exactly at T + yspeed): levels are built around them.
//
// Every probe goes through tile_at as the caller, so with the bounce or hurt category each probe
// that hits also acts on the hero: the number and order of the probes matter.
#pragma once

#include <concepts>

#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "terrain/tiles.h"

namespace kv {

// What a kind must carry to move over the terrain with these scripts: its own speeds and
// ground flags, reals as the game keeps them. The hero has them; a walking enemy declares them
// in its class (its create event gives them their values).
template <class T>
concept TerrainMover = std::derived_from<T, Instance> && requires(T& t) {
    t.xspeed = 0.0;
    t.yspeed = 0.0;
    t.onGround = 0.0;
    t.onSlope = 0.0;
    t.onIce = 0.0;
};

// Whether terrain of the kind lies dy + 1 pixels below the feet under either bottom corner.
// The right corner is asked only when the left one misses.
bool onground_tile(Instance& self, double dy, const TileKind& kind);

// Lands a falling caller on terrain of the kind. Never pass TileCategory::open or tile_outside:
// the lift out of the terrain ends only at rows not of the kind (it stops above the map in any
// case).
template <TerrainMover T> void collision_down_tile(T& self, const TileKind& kind);

// Stops a rising caller under terrain of the kind (the position is not changed).
template <TerrainMover T> void collision_up_tile(T& self, const TileKind& kind);

// Walls while on flat ground, and the step from flat ground onto the foot of a slope.
template <TerrainMover T> void collision_horizontal_tile(T& self, const TileKind& kind);

// ---- shared pieces ----
namespace terrain_detail {

// Moves the caller's x so that its right (left) box edge lies on the last (first) pixel
// column of the cell that holds x.
inline void snap_right(Instance& self) {
    double x = self.x;
    self.x = static_cast<float>(cell_start(x) + (kCell - 1) - (self.bbox_right() - x));
}
inline void snap_left(Instance& self) {
    double x = self.x;
    self.x = static_cast<float>(cell_start(x) - (self.bbox_left() - x));
}

// Probes the column at each 16-pixel row of the box from its top while the row is inside the
// box, then at its bottom row; returns at the first probe for which `hit` is true.
template <class Hit> bool side_rows(const Instance& self, double column, Hit hit) {
    double top = self.bbox_top(), bottom = self.bbox_bottom();
    double h = (bottom - top) / kCell;
    for (int i = 0; real_lt(i, h); ++i) {
        if (hit(column, top + kCell * i)) return true;
    }
    return hit(column, bottom);
}

// Raises the caller while a bottom corner lies in terrain of the kind.
inline void lift_out(Instance& self, const TileKind& kind) {
    while (at_or_below_map_top(self.bbox_bottom()) &&
           (tile_at(self, self.bbox_left(), self.bbox_bottom(), kind) ||
            tile_at(self, self.bbox_right(), self.bbox_bottom(), kind))) {
        self.y -= 1;
    }
}

// Ground values at the foot of a slope: solid or stood-on ground of the three looks.
inline bool foot_of_slope_ground(int t) {
    return t == tile_solid || t == tile_ice_solid || t == tile_bounce_solid || t == tile_platform ||
           t == tile_ice_platform || t == tile_bounce_platform;
}

} // namespace terrain_detail

template <TerrainMover T> void collision_down_tile(T& self, const TileKind& kind) {
    if (real_lt(self.yspeed, 0)) return;
    auto probe = [&](double px, double py) { return tile_at(self, px, py, kind); };
    double L = self.bbox_left(), R = self.bbox_right(), B = self.bbox_bottom();
    if (!(probe(L, B + self.yspeed + 1) || probe(R, B) || probe(L, B) ||
          probe(R, B + self.yspeed + 1)))
        return;
    self.y = static_cast<float>(cell_last_unless_aligned(self.y));
    bool bounce = kind.is(TileCategory::bounce);
    // A bounce keeps the launch speed its probes have just given the hero.
    if (!flag(self.onSlope) && !bounce) self.yspeed = 0;
    if (kind.is(TileCategory::ice))
        self.onIce = 1;
    else if (!bounce)
        self.onIce = 0;
    terrain_detail::lift_out(self, kind);
}

template <TerrainMover T> void collision_up_tile(T& self, const TileKind& kind) {
    if (real_gt(self.yspeed, 0)) return;
    double row = self.bbox_top() + self.yspeed;
    if (tile_at(self, self.bbox_left(), row, kind) || tile_at(self, self.bbox_right(), row, kind))
        self.yspeed = 0;
}

template <TerrainMover T> void collision_horizontal_tile(T& self, const TileKind& kind) {
    using namespace terrain_detail;
    double B = self.bbox_bottom();
    double cx = cell_left_at(self.x, B), cy = cell_top_at(self.x, B);
    int t0 = tile_value_at(cx, cy), t1 = tile_value_at(cx, cy - kCell),
        t2 = tile_value_at(cx, cy - 2 * kCell);
    if (!flag(self.onSlope) && foot_of_slope_ground(t0) && (is_slope(t1) || is_slope(t2))) {
        // Walking from flat ground into a slope that starts one or two cells up: stand on
        // the cell above, where the slope script takes over.
        self.y = static_cast<float>(cy - 1);
        self.onSlope = 1;
        return;
    }
    auto probe = [&](double px, double py) { return tile_at(self, px, py, kind); };
    if (real_gt(self.xspeed, 0)) {
        if (side_rows(self, self.bbox_right() + self.xspeed + 1, probe)) {
            snap_right(self);
            self.xspeed = 0;
        }
    } else if (real_lt(self.xspeed, 0)) {
        if (side_rows(self, self.bbox_left() + self.xspeed, probe)) {
            snap_left(self);
            self.xspeed = 0;
        }
    }
}

} // namespace kv
