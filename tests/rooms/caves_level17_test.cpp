// The rooms of level 17 as their files lay them out: the dark cave's ropes, whose cut lowers the
// slabs hung over its pits, and the plates over its chasm, which sink under the hero and turn
// at their markers instead of dropping out of the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "level/devices/rope_stones.h"
#include "platforms/moving_platforms.h"
#include "rides/flat_stones.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class CavesLevel17 : public test::LevelRoomsTest {
  protected:
    oPlayer& hero() { return *first<oPlayer>(); }
    std::vector<float> slab_heights() {
        std::vector<float> ys;
        for (oFlatstoneRope* s : with<oFlatstoneRope>())
            ys.push_back(static_cast<float>(s->y));
        return ys;
    }
};

// Walking the main way touches every trigger but the gallery's; none of them moves a slab. A
// rope cut by hovering under it then lowers all three, at 1 pixel a step: the gallery's slab
// comes down to the gallery's floor (y 192) and the chasm's to its ledges' (y 432).
TEST_F(CavesLevel17, ARopeCutLowersTheSlabsAndNoTriggerDoes) {
    enter_room("Caves2_2");
    const std::vector<float> hung = slab_heights();
    ASSERT_EQ(hung.size(), 3u);
    for (int gen : {2, 1, 3, 4, 5, 10})
        touch_trigger(gen);
    steps(100);
    EXPECT_EQ(slab_heights(), hung) << "a trigger lowered the slabs";

    oRopestone* rope = nullptr;
    for (oRopestone* r : with<oRopestone>())
        if (real_eq(r->x, 1952)) rope = r;
    ASSERT_NE(rope, nullptr);
    // The hero stands on the gallery under the rope and hovers there, jump after jump.
    hero().x = rope->x;
    hero().y = 191;
    hero().xspeed = hero().yspeed = 0;
    steps(5);
    const int jump = static_cast<int>(global.key_jump);
    auto run = [&](int n) {
        for (int i = 0; i < n && rope->cut < 0.5; ++i)
            steps(1);
    };
    for (int hover = 0; hover < 30 && rope->cut < 0.5; ++hover) {
        input().key_down(jump);
        run(8);
        input().key_up(jump);
        run(2);
        input().key_down(jump);
        run(130);
        input().key_up(jump);
        run(3);
    }
    input().key_up(jump);
    ASSERT_GT(rope->cut, 0.5) << "500 steps of hovering did not cut the rope: hp " << rope->hp;
    EXPECT_DOUBLE_EQ(global.gendoor, 6);
    const std::vector<float> at_cut = slab_heights();
    bool bridged_gallery = false, bridged_chasm = false;
    for (int i = 1; i <= 400; ++i) {
        steps(1);
        if (i == 60) {
            const std::vector<float> lowered = slab_heights();
            for (size_t k = 0; k < at_cut.size(); ++k)
                EXPECT_NEAR(lowered[k], at_cut[k] + 60, 2) << "slab " << k;
        }
        for (oFlatstoneRope* s : with<oFlatstoneRope>()) {
            const bool over_chasm = real_eq(s->xstart, 2240);
            if (over_chasm && real_eq(s->ystart, 160) && std::abs(s->y + 1 - 192) < 1)
                bridged_gallery = true;
            if (over_chasm && real_eq(s->ystart, 272) && std::abs(s->y + 1 - 432) < 1)
                bridged_chasm = true;
        }
    }
    EXPECT_TRUE(bridged_gallery);
    EXPECT_TRUE(bridged_chasm);
}

// Each chasm plate stands until the hero lands on it, sinks, and then shuttles between its two
// markers: none leaves the band over the chasm's deadly floor.
TEST_F(CavesLevel17, TheChasmPlatesSinkUnderTheHeroAndShuttle) {
    enter_room("Caves2_2");
    std::vector<oDarkPlat*> plates;
    for (oDarkPlat* p : with<oDarkPlat>())
        plates.push_back(p);
    ASSERT_EQ(plates.size(), 4u);
    for (oDarkPlat* p : plates) {
        steps(30);
        EXPECT_FLOAT_EQ(p->y, p->ystart) << "it moved before the hero stood on it";
        hero().x = p->x + 24;
        hero().y = p->y;
        hero().xspeed = hero().yspeed = 0;
        steps(3);
        hero().x = 1888; // back on the lower floor
        hero().y = 431;
    }
    float lowest = 0, highest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        for (oDarkPlat* p : plates) {
            lowest = std::max(lowest, static_cast<float>(p->y));
            highest = std::min(highest, static_cast<float>(p->y));
        }
    }
    EXPECT_GT(lowest, 431 + 48) << "the plates do not sink";
    EXPECT_LT(lowest, 32 * 16) << "a plate passed its lower marker";
    EXPECT_LT(highest, 431) << "the plates do not come back up";
    EXPECT_GT(highest, 24 * 16 - 16) << "a plate passed its upper marker";
}

} // namespace
} // namespace kv
