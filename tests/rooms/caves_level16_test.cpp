// The rooms of level 16, the crystal palace, as their files lay them out: the platforms that wait
// for the hero, the sinking stones that carry him down to the next floor, the pricklies running
// their squares and the trap groups that several triggers wake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "hazards/prickly_paths.h"
#include "hero/player.h"
#include "level/spawners/spawners.h"
#include "platforms/moving_platforms.h"
#include "rides/flat_stones.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class CavesLevel16 : public test::LevelRoomsTest {
  protected:
    oPlayer& hero() { return *first<oPlayer>(); }
    // The hero standing still with his feet on the top of `p` (a platform whose top is y + 1).
    void stand_on(const Instance& p) {
        hero().x = p.x;
        hero().y = p.y;
        hero().xspeed = hero().yspeed = 0;
        steps(1);
    }
    template <class T> T* nearest(double x, double y) {
        T* best = nullptr;
        for (T* t : with<T>())
            if (!best || std::hypot(t->xstart - x, t->ystart - y) <
                             std::hypot(best->xstart - x, best->ystart - y))
                best = t;
        return best;
    }
};

// The platform that waits at the chasm of Caves1_1 stays until the hero stands on it, then
// carries him right at 2 a step and stops for good short of the far wall, where he can grab
// its top.
TEST_F(CavesLevel16, TheChasmPlatformWaitsCarriesAndStopsAtTheWall) {
    enter_room("Caves1_1");
    oSpikeplatform* p = nearest<oSpikeplatform>(1644, 223);
    ASSERT_NE(p, nullptr);
    steps(60);
    EXPECT_FLOAT_EQ(p->x, 1644) << "it moved before the hero stood on it";
    stand_on(*p);
    steps(10);
    EXPECT_GT(p->x, 1644 + 15);
    steps(200);
    const float stopped = p->x;
    steps(60);
    EXPECT_FLOAT_EQ(p->x, stopped) << "it did not stop";
    EXPECT_DOUBLE_EQ(p->movespeed, 0);
    EXPECT_LT(p->bbox_right(), 119 * 16) << "it runs into the far wall";
    EXPECT_GT(p->bbox_right(), 119 * 16 - 16) << "it stops too far from the wall to step over";
    EXPECT_NEAR(hero().x, p->x, 30) << "the hero was not carried";
}

// Either trigger of the shaft wakes the lift once; the other, touched after it, makes nothing.
TEST_F(CavesLevel16, EitherShaftTriggerWakesTheLiftOnce) {
    for (const bool nearer_first : {true, false}) {
        SCOPED_TRACE(nearer_first ? "the nearer trigger first" : "the further trigger first");
        enter_room("Caves1_1");
        const int before = instance_number<oSpikeplatform>();
        std::vector<std::pair<float, float>> doors; // each trigger's left edge and bottom
        for (oGendoor* d : with<oGendoor>())
            if (real_eq(d->gen, 2)) doors.emplace_back(d->bbox_left(), d->bbox_bottom());
        ASSERT_EQ(doors.size(), 2u);
        if ((doors[0].first < doors[1].first) != nearer_first) std::swap(doors[0], doors[1]);
        for (const auto& [left, bottom] : doors) {
            hero().x = left + 8;
            hero().y = bottom;
            hero().xspeed = hero().yspeed = 0;
            steps(2);
            EXPECT_EQ(instance_number<oSpikeplatform>(), before + 1);
        }
    }
}

// Each sinking stone that the way down rides carries a hero waiting at its end down to the floor
// the room goes on from: as it comes level with that floor, he walks off onto it.
TEST_F(CavesLevel16, EachSinkingStoneSetsTheHeroDownOnTheNextFloor) {
    struct Case {
        const char* room;
        double x, y;
    };
    const Case cases[] = {{"Caves1_2", 1736, 207}, {"Caves1_3", 408, 191}, {"Caves1_3", 1352, 559}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " stone at " << c.x << ", " << c.y);
        enter_room(c.room);
        oFlatstone_down* stone = nearest<oFlatstone_down>(c.x, c.y);
        ASSERT_NE(stone, nullptr);
        const double limit = stone->ylimit;
        stand_on(*stone);
        hero().x = stone->bbox_right() - 8; // waiting at the end nearer the way on
        for (int i = 0; i < 2000 && stone->y < c.y + limit - 12; ++i)
            steps(1);
        ASSERT_GE(stone->y, c.y + limit - 12);
        input().key_down(global.key_right);
        steps(16);
        input().key_up(global.key_right);
        steps(20);
        EXPECT_TRUE(flag(hero().onGround));
        EXPECT_NEAR(hero().y, c.y + limit, 2) << "the hero is not on the floor the stone sank to";
        EXPECT_GT(hero().x, stone->bbox_right());
    }
}

// The pricklies of Caves1_2's top corridor each run a closed square round their markers: they
// stay near their start, cover both ways, and pass again where they were once round.
TEST_F(CavesLevel16, TheCorridorPricklesRunClosedSquares) {
    enter_room("Caves1_2");
    std::vector<oPrickly*> square;
    for (oPrickly* p : with<oPrickly>())
        if (flag(p->square)) square.push_back(p);
    ASSERT_EQ(square.size(), 3u);
    std::vector<std::pair<float, float>> mark(square.size());
    std::vector<bool> back(square.size(), false);
    for (int i = 0; i < 800; ++i) {
        steps_undrawn(1);
        for (size_t k = 0; k < square.size(); ++k) {
            const oPrickly* p = square[k];
            ASSERT_LE(std::fabs(p->x - p->xstart), 5 * 16) << k;
            ASSERT_LE(std::fabs(p->y - p->ystart), 5 * 16) << k;
            if (i == 200) mark[k] = {p->x, p->y};
            if (i > 200 && p->x == mark[k].first && p->y == mark[k].second) back[k] = true;
        }
    }
    for (size_t k = 0; k < square.size(); ++k)
        EXPECT_TRUE(back[k]) << "prickly " << k << " never came round";
}

// The spiked platform of code 30 in Caves1_3 gets no motion from its spawner: it stands where it
// appears, low in the first pit, for a hero who falls with the sinking stone.
TEST_F(CavesLevel16, TheLowPlatformOfTheFirstPitStandsStill) {
    enter_room("Caves1_3");
    const int before = instance_number<oSpikeplatform>();
    touch_trigger(3);
    ASSERT_EQ(instance_number<oSpikeplatform>(), before + 2);
    oSpikeplatform* low = nearest<oSpikeplatform>(1688, 1215);
    ASSERT_NE(low, nullptr);
    ASSERT_FLOAT_EQ(low->xstart, 1688);
    steps_undrawn(300);
    EXPECT_FLOAT_EQ(low->x, 1688);
    EXPECT_FLOAT_EQ(low->y, 1215);
    EXPECT_DOUBLE_EQ(low->movespeed, 0);
}

} // namespace
} // namespace kv
