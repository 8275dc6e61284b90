// Standing on the slope tiles of the collision layer.
#include "hero/hero_collision.h"

#include "engine/core/value.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "terrain/blocks.h"

namespace kv {

namespace {

constexpr double kFullIcePush = 0.15;
constexpr double kHalfIcePush = 0.1;

// What an ice slope does to the hero standing on it: the input that holds it uphill (no push
// then), the push per step (always downhill) and the downhill direction it records.
struct IceSlope {
    int tile;
    double uphill;
    double push;
    double slopdir;
};
constexpr IceSlope kIceSlopes[] = {
    {11, 1, -kFullIcePush, -2}, {12, -1, kFullIcePush, 2}, {13, 1, -kHalfIcePush, -1},
    {14, 1, -kHalfIcePush, -1}, {15, -1, kHalfIcePush, 1}, {16, -1, kHalfIcePush, 1},
};

void snap_onto(oPlayer& self, int tile, double top, double column) {
    self.y = static_cast<float>(top + slope_height(*slope_table_of_tile(tile), column));
    self.yspeed = 0;
    self.onSlope = 1;
    self.onIce = tile >= tile_ice_slope_first ? 1 : 0;
    for (const IceSlope& s : kIceSlopes) {
        if (s.tile != tile) continue;
        if (!real_eq(self.movx, s.uphill)) self.xspeed += s.push;
        self.slopdir = s.slopdir;
    }
}

void leave_slope(oPlayer& self) {
    if (!flag(self.onSlope)) return;
    self.onSlope = 0;
    self.slopdir = 0;
    double below = self.bbox_bottom() + kCell;
    if (tile_at(self, self.bbox_left(), below, TileCategory::onground) ||
        tile_at(self, self.bbox_right(), below, TileCategory::onground)) {
        self.y = static_cast<float>(cell_last_unless_aligned(self.y));
        self.onGround = 1;
    }
    while (tile_at(self, self.bbox_left(), self.bbox_bottom(), TileCategory::onground) ||
           tile_at(self, self.bbox_right(), self.bbox_bottom(), TileCategory::onground)) {
        self.y -= 1;
    }
}

} // namespace

void collision_slope_tile(oPlayer& self) {
    // Slopes are ignored while the hero stands on a half block.
    if (onground_instance(self, 0, kind_of<oBlockHalf>())) {
        leave_slope(self);
        return;
    }
    double B = self.bbox_bottom();
    double L = cell_left_at(self.x, B), T = cell_top_at(self.x, B);
    int foot = tile_value_at(L, T), above = tile_value_at(L, T - kCell),
        below = tile_value_at(L, T + kCell);
    double column = self.x - L;
    bool falling = real_ge(self.yspeed, 0);
    bool standing = flag(self.onSlope) || flag(self.onGround);
    if (falling && is_slope(foot)) {
        snap_onto(self, foot, T, column);
    } else if (standing && falling && is_slope(above)) {
        snap_onto(self, above, T - kCell, column); // walking up
    } else if (standing && falling && is_slope(below)) {
        snap_onto(self, below, T + kCell, column); // walking down
    } else {
        leave_slope(self);
    }
}

} // namespace kv
