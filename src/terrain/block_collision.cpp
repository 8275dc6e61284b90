#include "terrain/block_collision.h"

#include "core/globals.h"
#include "hero/player.h"

namespace kv {

namespace {
constexpr int kMaskNormal = 52;  // the hero's collision mask at normal size
constexpr int kMaskSmall = 54;   // and in the small form
constexpr double kRingReach = 8;
}  // namespace

bool onground(const Instance& self, double w, int kind, double d) {
    if (!instance_exists(kind)) return false;
    return block_detail::meets(self, self.x - w, self.bbox_bottom(), self.x + w - 1, self.bbox_bottom() + 2 + d, kind);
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
    if (meets(self, self.x + kRingReach, self.y + 1, self.x + kRingReach + self.xspeed + 1 + 4, self.y + 24, kind))
        let_go();
    if (meets(self, self.x - kRingReach, self.y + 1, self.x - kRingReach + self.xspeed - 4, self.y + 24, kind))
        let_go();
    if (collision_line(self.x - kRingReach, self.y + kRingDrop, self.x + kRingReach, self.y + kRingDrop, kind, &self))
        let_go();
}

namespace block_detail {

bool is_plain_hero(const Instance& self) { return self.object_index == kind_of<oPlayer>(); }

void take_block_ice(Instance& self) {
    if (!is_plain_hero(self) || !instance_exists<oBlockParent>()) return;
    auto* b = self.instance_place<oBlockParent>(self.x, self.y + 1);
    // The bouncy blocks are left out: landing on them keeps the ice state.
    if (!b || b->object_index == kind_of<oBlockbouncy>() || b->object_index == kind_of<oBlockbouncyHalf>()) return;
    static_cast<oPlayer&>(self).onIce = b->ice;
}

void take_slope_ice(Instance& self, const oBlockSlopeParent& s) {
    if (!is_plain_hero(self)) return;
    auto& hero = static_cast<oPlayer&>(self);
    if (real_eq(s.ice, 1)) {
        hero.onIce = 1;
        hero.xspeed += s.angle;
    } else {
        hero.onIce = 0;
    }
}

// The half-slope kinds read the table of the other digit: a lower half (suffix 1) reads the
// table of the lower rows (suffix 2), and the other way round.
const SlopeTable* slope_table_of_block(int k) {
    if (k == kind_of<oBlockSlopeLeft>() || k == kind_of<oBlockIceSlopeLeft>()) return &global.slopeLeft;
    if (k == kind_of<oBlockSlopeRight>() || k == kind_of<oBlockIceSlopeRight>()) return &global.slopeRight;
    if (k == kind_of<oBlockSlopeLeft1>() || k == kind_of<oBlockIceSlopeLeft1>()) return &global.slopeLeft2;
    if (k == kind_of<oBlockSlopeLeft2>() || k == kind_of<oBlockIceSlopeLeft2>()) return &global.slopeLeft1;
    if (k == kind_of<oBlockSlopeRight1>() || k == kind_of<oBlockIceSlopeRight1>()) return &global.slopeRight2;
    if (k == kind_of<oBlockSlopeRight2>() || k == kind_of<oBlockIceSlopeRight2>()) return &global.slopeRight1;
    return nullptr;
}

}  // namespace block_detail

}  // namespace kv
