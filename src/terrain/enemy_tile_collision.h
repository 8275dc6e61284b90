// A walking enemy's vertical movement against the collision tiles. Where these look beside the
// feet they probe 8 pixels left and right of the origin x, not at the box edges as the hero's
// scripts do; the slope script puts the origin y itself on the surface.
#pragma once

#include "engine/core/value.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

// Lands a falling enemy on ground of the category below its feet (callers pass
// TileCategory::onground).
template <TerrainMover T> void collision_down_tile_enemy(T& self, const TileKind& category);

// Sets the enemy onto the slope tile under it, keeps it on a slope falling away under it, and
// puts it back on solid ground when it walks off.
template <TerrainMover T> void collision_slope_tile_enemy(T& self);

namespace terrain_detail {

constexpr double kEnemyFootReach = 8;

// Raises the enemy while the bottom row lies in terrain of the category at either foot probe.
template <TerrainMover T> void push_out_enemy(T& self, const TileKind& c) {
    while (at_or_below_map_top(self.bbox_bottom()) &&
           (tile_at(self, self.x - kEnemyFootReach, self.bbox_bottom(), c) ||
            tile_at(self, self.x + kEnemyFootReach, self.bbox_bottom(), c))) {
        self.y -= 1;
    }
}

template <TerrainMover T> void set_on_slope(T& self, int tile, double top, double column) {
    self.y = static_cast<float>(top + slope_height(*slope_table_of_tile(tile), column));
    self.yspeed = 0;
    self.onSlope = 1;
}

} // namespace terrain_detail

template <TerrainMover T> void collision_down_tile_enemy(T& self, const TileKind& category) {
    using namespace terrain_detail;
    if (real_lt(self.yspeed, 0)) return;
    double p = self.bbox_bottom() + self.yspeed + 1;
    if (!tile_at(self, self.x - kEnemyFootReach, p, category) &&
        !tile_at(self, self.x + kEnemyFootReach, p, category))
        return;
    self.y = static_cast<float>(cell_last_unless_aligned(self.y));
    if (!flag(self.onSlope) && !category.is(TileCategory::bounce)) self.yspeed = 0;
    push_out_enemy(self, category);
}

template <TerrainMover T> void collision_slope_tile_enemy(T& self) {
    using namespace terrain_detail;
    double B = self.bbox_bottom();
    double left = cell_left_at(self.x, B), top = cell_top_at(self.x, B);
    int t = tile_value_at(left, top), below = tile_value_at(left, top + kCell);
    double column = self.x - left;
    bool falling = real_ge(self.yspeed, 0);
    if (t != tile_empty && falling && is_slope(t)) {
        set_on_slope(self, t, top, column);
    } else if (below != tile_empty && (flag(self.onSlope) || flag(self.onGround)) && falling &&
               is_slope(below)) {
        // Keeps an enemy that walks down a slope, or off flat ground onto one, on the surface.
        set_on_slope(self, below, top + kCell, column);
    } else if (flag(self.onSlope)) {
        self.onSlope = 0;
        double under = self.bbox_bottom() + kCell;
        if (tile_at(self, self.x - kEnemyFootReach, under, TileCategory::solid) ||
            tile_at(self, self.x + kEnemyFootReach, under, TileCategory::solid)) {
            self.y = static_cast<float>(cell_last_unless_aligned(self.y));
            self.onGround = 1;
        }
        push_out_enemy(self, TileCategory::solid);
    }
}

} // namespace kv
