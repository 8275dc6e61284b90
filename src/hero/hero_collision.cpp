// Ring release at solid terrain and at blocks, the walls beside a slope, the hurt sweep, the ice
// jump, and the hero's answers to the terrain scripts: the tiles that act on it and the ice it
// takes from blocks.
#include "hero/hero_collision.h"

#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/block_collision.h"
#include "terrain/blocks.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {

constexpr double kRingReach = 8;              // the ring's probes lie this far beside x
constexpr double kRingHeadRoom = 48;          // and this far above the feet
constexpr int kMaskNormal = mask_player;      // the hero's collision mask at normal size
constexpr int kMaskSmall = mask_player_small; // and in the small form
constexpr double kIceJumpRightDivisor = 2.5;  // uphill to the right on slopdir -2
constexpr double kIceJumpLeftDivisor = 3.5;   // uphill to the left on slopdir 2
constexpr double kIceJumpMinSpeed = 2;

bool solid_wall_value(int t) {
    return t == tile_solid || t == tile_ice_solid;
}

// Whether solid ground stands in the column `n` beside the foot cell: one cell above the foot
// row always counts; two and three cells above only for the hero at full size and standing,
// which is that tall. Bouncy solid ground (17) never makes a wall here.
bool slope_wall(const oPlayer& self, double n) {
    double cy = cell_top_at(self.x, self.bbox_bottom() - 1);
    int a = tile_value_at(n, cy - kCell), b = tile_value_at(n, cy - 2 * kCell),
        c = tile_value_at(n, cy - 3 * kCell);
    if (solid_wall_value(a)) return true;
    bool tall = !flag(self.duck) && real_eq(self.tiny, 1);
    return tall && (solid_wall_value(b) || solid_wall_value(c));
}

} // namespace

void collision_ring_tile(oPlayer& self) {
    double B = self.bbox_bottom();
    auto solid = [&](double px, double py) { return tile_at(self, px, py, TileCategory::solid); };
    double x = self.x;
    if (solid(x + kRingReach, B - kRingHeadRoom) || solid(x + kRingReach, B)) {
        // The probe column x + 8 ends on pixel column 14 of the hero's cell.
        self.x = static_cast<float>(cell_start(x) + kCell - 1 - kRingReach - 1);
    } else if (solid(x - kRingReach, B - kRingHeadRoom) || solid(x - kRingReach, B)) {
        // The probe column x - 8 ends on pixel column 1 of the hero's cell.
        self.x = static_cast<float>(cell_start(x) + kRingReach + 1);
    } else {
        return;
    }
    self.xspeed = 0;
    self.ring = 0;
    self.image_angle = 0;
}

bool collision_all(oPlayer& self, const TileKind& kind) {
    auto probe = [&](double px, double py) { return tile_at(self, px, py, kind); };
    double L = self.bbox_left(), R = self.bbox_right(), T = self.bbox_top(), B = self.bbox_bottom();
    return terrain_detail::side_rows(self, R + self.xspeed, probe) ||
           terrain_detail::side_rows(self, L + self.xspeed, probe) || probe(L, B + self.yspeed) ||
           probe(R, B + self.yspeed) || probe(L, T + self.yspeed) || probe(R, T + self.yspeed);
}

void icejump(oPlayer& self) {
    if (real_eq(self.slopdir, -2) && real_gt(self.xspeed, kIceJumpMinSpeed))
        self.yspeed = -(self.jumpspeed + abs(self.xspeed) / kIceJumpRightDivisor);
    else if (real_eq(self.slopdir, 2) && real_lt(self.xspeed, -kIceJumpMinSpeed))
        self.yspeed = -(self.jumpspeed + abs(self.xspeed) / kIceJumpLeftDivisor);
    else
        self.yspeed = -self.jumpspeed;
}

void collision_ring(oPlayer& self, int kind) {
    using namespace block_detail;
    if (!instance_exists(kind) || !flag(self.ring)) return;
    auto let_go = [&] {
        self.xspeed = 0;
        self.ring = 0;
        self.image_angle = 0;
        self.y += static_cast<float>(kRingDrop);
        self.mask_index = real_eq(self.tiny, 1) ? kMaskNormal : kMaskSmall;
    };
    // Three independent tests, each from the position and speed as they are by then.
    if (meets(self, self.x + kRingReach, self.y + 1, self.x + kRingReach + self.xspeed + 1 + 4,
              self.y + 24, kind))
        let_go();
    if (meets(self, self.x - kRingReach, self.y + 1, self.x - kRingReach + self.xspeed - 4,
              self.y + 24, kind))
        let_go();
    if (collision_line(self.x - kRingReach, self.y + kRingDrop, self.x + kRingReach,
                       self.y + kRingDrop, kind, &self))
        let_go();
}

void collision_horizontal_slope_tile(oPlayer& self, const TileKind& kind) {
    using namespace terrain_detail;
    double T = self.bbox_top();
    // Under terrain of the kind one cell above the head no wall is tested.
    if (tile_at(self, self.bbox_left(), T - kCell, kind) ||
        tile_at(self, self.bbox_right(), T - kCell, kind))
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

namespace {
void hero_hit_by_tile(Instance& caller, int tile, const TileKind& kind) {
    auto* hero = dynamic_cast<oPlayer*>(&caller);
    if (kind.is(TileCategory::bounce)) {
        if (hero) bounceplayer(*hero);
    } else if (kind.is(TileCategory::hurt)) {
        if (tile == tile_hurt)
            hurtplayer();
        else if (hero)
            drownplayer(*hero, tile);
    }
}
const HookSetting set_hero_meets_tile(hero_meets_tile, hero_hit_by_tile);
} // namespace

} // namespace kv
