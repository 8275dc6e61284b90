// The chasing mosquito: its own start, the leash and the height easing, the hurt zone with its
// shove and ledge drop, the fist bounce, and the leave at the marker into its parking place.
#include "bosses/mosquito/mosquito.h"
#include "level/devices/magic_block.h"
#include "mosquito_fixture.h"

namespace kv {
namespace {

using test::MosquitoTest;

class ChaseTest : public MosquitoTest {
  protected:
    oGnatrixChace& chaser(float x, float y) {
        arena1(400);
        steps(1);
        return *make<oGnatrixChace>(x, y);
    }
};

TEST_F(ChaseTest, ItWaitsSixtyStepsThenCreepsRightLeashedAndEasingToNinetySixAboveTheHero) {
    oGnatrixChace& c = chaser(100, 500);
    oPlayer& hero = *first<oPlayer>();
    mark();
    run(1);
    EXPECT_FLOAT_EQ(c.x, hero.x - 160); // dragged along
    EXPECT_NEAR(c.y, 500 + (hero.y - 96 - 500) * 0.05, 1e-3);
    EXPECT_FLOAT_EQ(c.hspeed, 0);
    run(58);
    EXPECT_FLOAT_EQ(c.hspeed, 0);
    run(1);
    EXPECT_FLOAT_EQ(c.hspeed, 1);
    EXPECT_EQ(starts(46), 1);
    // Without the hero only its own motion goes on.
    hero.instance_destroy();
    const float x = c.x, y = c.y;
    run(10);
    EXPECT_FLOAT_EQ(c.x, x + 10);
    EXPECT_FLOAT_EQ(c.y, y);
}

TEST_F(ChaseTest, AHeroNoMoreThan58PixelsAheadIsHurtAndShovedAlsoBehindItAndWhileInvincible) {
    struct Case {
        const char* what;
        float dx;
        double invi, ledge;
        bool in_zone, hurt;
    };
    const Case cases[] = {
        {"58 ahead", 58, 0, 0, true, true},     {"59 ahead", 59, 0, 0, false, false},
        {"behind it", -100, 0, 0, true, true},  {"invincible", 20, 50, 0, true, false},
        {"on a ledge", 20, 50, 1, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        oGnatrixChace& c = chaser(300, 600);
        oPlayer& hero = *first<oPlayer>();
        hero.x = c.x + k.dx;
        hero.inviTimer = k.invi;
        hero.ledge = k.ledge;
        hero.alarm[4] = -1;
        hero.onIce = 0;
        hero.xspeed = 0;
        const double health = global.healthCurrent;
        c.step();
        EXPECT_DOUBLE_EQ(hero.xspeed, k.in_zone ? 3 : 0);
        EXPECT_DOUBLE_EQ(hero.onIce, k.in_zone ? 1 : 0);
        EXPECT_EQ(global.healthCurrent < health, k.hurt);
        if (k.ledge > 0.5) {
            EXPECT_DOUBLE_EQ(hero.ledge, 0);
            EXPECT_EQ(hero.alarm[4], 10);
        }
    }
}

TEST_F(ChaseTest, TheFistBouncesOffItsZoneOnceAndASpentFistPassesThrough) {
    oGnatrixChace& c = chaser(300, 600);
    first<oPlayer>()->x = c.x + 200;
    mark();
    oFist* inside = fist_on(c);
    inside->x = c.x + 40;
    inside->y = c.y + 100;
    c.step();
    note_sounds();
    EXPECT_DOUBLE_EQ(inside->used, 1);
    EXPECT_DOUBLE_EQ(inside->returning, 1);
    EXPECT_EQ(starts(45), 1);
    mark();
    c.step(); // spent now
    note_sounds();
    EXPECT_EQ(starts(45), 0);
    inside->instance_destroy();
    steps(1);
    oFist* outside = fist_on(c);
    outside->x = c.x + 70;
    outside->used = 0;
    c.step();
    EXPECT_DOUBLE_EQ(outside->used, 0);
}

TEST_F(ChaseTest, AtTheMarkerItLeavesUpAndToTheRightAndStaysParkedAboveTheRoom) {
    oGnatrixChace& c = chaser(300, 600);
    oPlayer& hero = *first<oPlayer>();
    make<oBlockMagic>(300, 600);
    run(1);
    EXPECT_DOUBLE_EQ(c.out, 1);
    const float x = c.x, y = c.y;
    run(1);
    EXPECT_FLOAT_EQ(c.x, x + 1);
    EXPECT_FLOAT_EQ(c.y, y - 2);
    // Nothing of the chase runs while it leaves: no hurt, no shove, no leash, no bounce.
    hero.x = c.x + 10;
    hero.xspeed = 0;
    oFist* fist = fist_on(c);
    const double health = global.healthCurrent;
    run(1);
    EXPECT_DOUBLE_EQ(fist->used, 0);
    EXPECT_DOUBLE_EQ(global.healthCurrent, health);
    for (int i = 0; i < 1000 && c.y >= -320; ++i)
        run(1);
    ASSERT_LT(c.y, -320);
    run(1);
    EXPECT_FLOAT_EQ(c.y, -320);
    const float parked_x = c.x;
    run(20); // every other step 1 right and 2 up, then back to -320
    EXPECT_NEAR(c.x, parked_x + 10, 1);
    EXPECT_GE(c.y, -322);
    EXPECT_LE(c.y, -320);
}

} // namespace
} // namespace kv
