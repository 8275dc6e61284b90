/*
 * Drives boulders and boards through their hits and the steps that follow. Most cases hand a fist
 * straight to collide_fist or set hp by hand, then run a step, because a hit only changes the
 * block's state and the bursting and flying pieces come with the next step. The fist's power comes
 * from its own storepower and from the global fistType, so both have to be set before the hit.
 * Table cases call fresh first, which keeps the counts of instances and sounds from adding up
 * across rows.
 */
#include "bosses/bouldrek/bouldrek_chase.h"
#include "core/globals.h"
#include "cutscenes/story_actors.h"
#include "effects/effect.h"
#include "ids/sounds.h"
#include "level/devices/board_block.h"
#include "level/devices/boulder.h"
#include "level/devices_fixture.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 60, kRockX = 200, kRockY = 96;

class BreakablesTest : public DevicesTest {
  protected:
    // Makes a fist with its charge and used flag already set; the caller passes it to collide_fist
    // itself, so a hit does not depend on the fist's flight.
    oFist& fist(float x, float y, double storepower = 10, double used = 0) {
        auto* f = make<oFist>(x, y);
        f->storepower = storepower;
        f->used = used;
        return *f;
    }
};

TEST_F(BreakablesTest, BoulderHitsCountByFistKindAndItBurstsInTheNextStep) {
    struct Case {
        double fistType, storepower;
        int hits;
    };
    // Normal 4 hits, charged 2, gold 2, charged gold 2 (3 points, then 3 more: hp below 0).
    for (const Case c : {Case{0, 10, 4}, Case{0, 30, 2}, Case{1, 10, 2}, Case{1, 30, 2}}) {
        fresh();
        floor_with_hero(kHeroX);
        global.fistType = c.fistType;
        oBoulder& b = *make<oBoulder>(kRockX, kRockY);
        const int id = b.id;
        for (int i = 0; i < c.hits; ++i) {
            // The boulder has to survive up to each hit, and even after the last one it is still
            // there: reaching zero hp marks it, and the next step removes it.
            ASSERT_FALSE(gone(id));
            b.collide_fist(fist(kRockX, kRockY, c.storepower));
            EXPECT_EQ(b.image_speed, 1);
        }
        // Not every kind of fist lands on zero: a charged gold one takes hp from 4 to 1 and then
        // to -2.
        EXPECT_LE(b.hp, 0);
        steps(1);
        EXPECT_TRUE(gone(id)) << c.fistType << " " << c.storepower;
        EXPECT_EQ(instance_number<oFlyPart>(), 5);
        EXPECT_EQ(level_effects(1078).size(), 1u);
        EXPECT_EQ(playing(snd_break), 1);
    }
    // A used fist does nothing.
    fresh();
    floor_with_hero(kHeroX);
    oBoulder& b = *make<oBoulder>(kRockX, kRockY);
    b.collide_fist(fist(kRockX, kRockY, 30, 1));
    EXPECT_EQ(b.hp, 4);
    EXPECT_EQ(playing(snd_stone_hit), 0);
}

TEST_F(BreakablesTest, TheChasingBossBurstsABoulderWithin8Pixels) {
    floor_with_hero(kHeroX);
    const int near = make<oBoulder>(kRockX, kRockY)->id;
    const int far = make<oBoulder>(kRockX + 200, kRockY)->id;
    // The boss's box (mask mask_bouldrek) is 56 wide from x - 28; the boulder's from x - 32.
    make<oBouldrekChase>(kRockX + 32 + 28 + 8 + 1, kRockY + 60);
    steps(1);
    EXPECT_FALSE(gone(near));
    // The boss's left edge stands at 241, 9 pixels from the boulder's right edge at 232. One pixel
    // to the left makes the gap 8, which is the first distance that counts. The far boulder,
    // centred at 400, stays out of reach.
    first<oBouldrekChase>()->x -= 1;
    steps(1);
    EXPECT_TRUE(gone(near));
    EXPECT_FALSE(gone(far));
}

TEST_F(BreakablesTest, OnlyTheLastMarkedBoulderToBurstGivesTheGuitar) {
    struct Case {
        bool first_marked, second_marked, same_step;
        int guitars;
    };
    const Case cases[] = {
        {true, false, false, 0}, // the marked one bursts while another stands
        {false, true, false, 1}, // the marked one is the last
        {true, true, true, 1},   // both in one step: the later step no longer counts the first
    };
    for (const Case& c : cases) {
        fresh();
        floor_with_hero(kHeroX);
        oBoulder& a = *make<oBoulder>(kRockX, kRockY);
        oBoulder& b = *make<oBoulder>(kRockX + 100, kRockY);
        a.guitar = c.first_marked;
        b.guitar = c.second_marked;
        // Emptying hp by hand bursts the boulder in the next step without any fist, so the test
        // decides which boulders go in the same step.
        a.hp = 0;
        if (c.same_step) b.hp = 0;
        steps(1);
        if (!c.same_step) {
            b.hp = 0;
            steps(1);
        }
        EXPECT_EQ(instance_number<oCS_guitar>(), c.guitars);
        EXPECT_EQ(playing(snd_golden), c.guitars);
    }
}

TEST_F(BreakablesTest, TheBoardShakesAwayFromTheFistAndBreaksOnlyOnACharge) {
    struct Case {
        float fist_dx;
        double storepower, fistType;
        double shake;
        bool breaks;
    };
    const Case cases[] = {
        {20, 10, 0, 4, false},
        {21, 10, 0, -4, false}, // x + 21 counts as from the right
        {10, 30, 0, 4, true},
        {30, 10, 1, -4, true},
    };
    for (const Case& c : cases) {
        fresh();
        floor_with_hero(kHeroX);
        global.fistType = c.fistType;
        oBoardBlock& b = *make<oBoardBlock>(kRockX, 80);
        const int id = b.id;
        // The board stands at x 200, so a fist at 220 still counts as from the left and pushes it
        // by 4, while one at 221 pushes it by -4.
        b.collide_fist(fist(kRockX + c.fist_dx, 100, c.storepower));
        EXPECT_EQ(b.xoffset, c.shake) << c.fist_dx;
        EXPECT_EQ(b.destroyed(), c.breaks) << c.fist_dx;
        EXPECT_EQ(level_effects(1073).size(), 1u);
        if (c.breaks) {
            steps(1);
            EXPECT_TRUE(gone(id));
            std::vector<oFlyPart*> pieces = effects<oFlyPart>(1099);
            ASSERT_EQ(pieces.size(), 4u);
            // Dividing the shake by 4 leaves just its sign: the second piece flies at 1.2 or -1.2,
            // the same way the board was pushed.
            EXPECT_NEAR(pieces[1]->hspeed, 1.2 * c.shake / 4, 1e-6);
        }
    }
    // Many uncharged hits never break it; a hit while shaking restarts the shake.
    fresh();
    floor_with_hero(kHeroX);
    oBoardBlock& b = *make<oBoardBlock>(kRockX, 80);
    // Each round ends with the offset halved from 4 to 2, so finding 4 after the next hit shows
    // that the shake began again.
    for (int i = 0; i < 10; ++i) {
        b.collide_fist(fist(kRockX, 100));
        EXPECT_EQ(b.xoffset, 4);
        steps(2);
        EXPECT_EQ(b.xoffset, 2);
    }
    EXPECT_FALSE(b.destroyed());
    b.collide_fist(fist(kRockX, 100, 30, 1));
    EXPECT_EQ(b.xoffset, 2); // a used fist does nothing
}

TEST_F(BreakablesTest, BoulderAndBoardAreBlocksThatStopTheHero) {
    floor_with_hero(kHeroX);
    make<oBoardBlock>(kHeroX + 40, kFloorY - 47);
    hold(kRight);
    steps(60);
    // The board's own x is the limit here; a hero who walked through it would end up beyond that.
    EXPECT_LT(hero()->x, kHeroX + 40);
    EXPECT_TRUE(object_is_ancestor(kind_of<oBoulder>(), kind_of<oBlockParent>()));
    EXPECT_TRUE(object_is_ancestor(kind_of<oBoardBlock>(), kind_of<oBlockParent>()));
}

} // namespace
} // namespace kv::test
