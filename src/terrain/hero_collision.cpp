// Ring release at solid terrain, the hurt sweep and the ice jump.
#include "terrain/hero_collision.h"

#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "hero/player.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {

constexpr double kRingReach = 8;       // the ring's probes lie this far beside x
constexpr double kRingHeadRoom = 48;   // and this far above the feet
constexpr double kIceJumpRightDivisor = 2.5;  // uphill to the right on slopdir -2
constexpr double kIceJumpLeftDivisor = 3.5;   // uphill to the left on slopdir 2
constexpr double kIceJumpMinSpeed = 2;

}  // namespace

void collision_ring_tile(oPlayer& self) {
    double B = self.bbox_bottom();
    auto solid = [&](double px, double py) { return tile_at(self, px, py, "solid"); };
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
           terrain_detail::side_rows(self, L + self.xspeed, probe) ||
           probe(L, B + self.yspeed) || probe(R, B + self.yspeed) ||
           probe(L, T + self.yspeed) || probe(R, T + self.yspeed);
}

void icejump(oPlayer& self) {
    if (real_eq(self.slopdir, -2) && real_gt(self.xspeed, kIceJumpMinSpeed))
        self.yspeed = -(self.jumpspeed + abs(self.xspeed) / kIceJumpRightDivisor);
    else if (real_eq(self.slopdir, 2) && real_lt(self.xspeed, -kIceJumpMinSpeed))
        self.yspeed = -(self.jumpspeed + abs(self.xspeed) / kIceJumpLeftDivisor);
    else
        self.yspeed = -self.jumpspeed;
}

}  // namespace kv
