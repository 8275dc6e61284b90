#include "terrain/tile_collision.h"

#include "hero/player.h"

namespace kv {

bool onground_tile(Instance& self, double dy, const TileKind& kind) {
    double row = self.bbox_bottom() + 1 + dy;
    return tile_at(self, self.bbox_left(), row, kind) || tile_at(self, self.bbox_right(), row, kind);
}

namespace {

bool solid_wall_value(int t) { return t == tile_solid || t == tile_ice_solid; }

// Whether solid ground stands in the column `n` beside the foot cell: one cell above the foot
// row always counts; two and three cells above only for the hero at full size and standing,
// which is that tall. Bouncy solid ground (17) never makes a wall here.
bool slope_wall(const oPlayer& self, double n) {
    double cy = cell_top_at(self.x, self.bbox_bottom() - 1);
    int a = tile_value_at(n, cy - kCell), b = tile_value_at(n, cy - 2 * kCell), c = tile_value_at(n, cy - 3 * kCell);
    if (solid_wall_value(a)) return true;
    bool tall = !flag(self.duck) && real_eq(self.tiny, 1);
    return tall && (solid_wall_value(b) || solid_wall_value(c));
}

}  // namespace

void collision_horizontal_slope_tile(oPlayer& self, const TileKind& kind) {
    using namespace terrain_detail;
    double T = self.bbox_top();
    // Under terrain of the kind one cell above the head no wall is tested.
    if (tile_at(self, self.bbox_left(), T - kCell, kind) || tile_at(self, self.bbox_right(), T - kCell, kind))
        return;
    if (real_gt(self.xspeed, 0)) {
        bool wall = side_rows(self, self.bbox_right() + self.xspeed + 1, [&](double px, double py) {
            return tile_at(self, px, py, kind) &&
                   slope_wall(self, cell_left_at(self.x, self.bbox_bottom() - 1) + kCell);
        });
        if (wall) {
            snap_right(self);
            self.xspeed = 0;
        }
    } else if (real_lt(self.xspeed, 0)) {
        bool wall = side_rows(self, self.bbox_left() + self.xspeed, [&](double px, double py) {
            return tile_at(self, px, py, kind) &&
                   slope_wall(self, cell_left_at(self.x, self.bbox_bottom() - 1) - kCell);
        });
        if (wall) {
            snap_left(self);
            self.xspeed = 0;
        }
    }
}

}  // namespace kv
