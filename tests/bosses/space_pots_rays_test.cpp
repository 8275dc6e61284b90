// The space pots, their halves and the space rays.
#include <cmath>

#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "theatre_fixture.h"

namespace kv::test {
namespace {

// Drives the space pots, their halves and the space rays through short staged scenes. A test calls
// stage() first, places its objects, then advances with steps() or until() and reads back instance
// state, the voices playing and the effects left behind. Alarms and flags are written directly to
// reach a moment without waiting for it. Tests that read hurt() pass true as the third argument of
// stage(); the others leave it out.
class SpacePots : public TheatreTest {};

TEST_F(SpacePots, AHiddenPotIgnoresTheFistAndStillBursts) {
    stage(100);
    spacepot(160, 100, 30);
    oSpacepot* pot = first<oSpacepot>();
    EXPECT_FALSE(pot->visible);
    oFist* f = fist_at(160, 100, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->used, 0);
    EXPECT_EQ(voices(snd_fist_bounce), 0);
    EXPECT_EQ(voices(snd_pot), 0);
    // An alarm at 1 fires in the very next step, so the burst comes while the pot is still hidden.
    pot->alarm[1] = 1;
    steps(1);
    EXPECT_EQ(instance_number<oSpacepot>(), 0);
    EXPECT_EQ(effects(1077), 1);
    ASSERT_EQ(instance_number<oSpacepot_part>(), 2);
    // Two halves flying apart along the pot's axis at 3 px a step.
    oSpacepot_part* a = nullptr;
    oSpacepot_part* b = nullptr;
    // Nothing here relies on the order in which the halves are visited: the sprite decides which
    // is which. Two halves with the same sprite would leave one pointer null and stop the test at
    // the assertion below.
    for (oSpacepot_part* h : with<oSpacepot_part>())
        (h->sprite_index == spr_spacepot_half1 ? a : b) = h;
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->visible && b->visible);
    EXPECT_FLOAT_EQ(a->image_angle, 30);
    EXPECT_NEAR(a->hspeed, -b->hspeed, 1e-5);
    EXPECT_NEAR(a->vspeed, -b->vspeed, 1e-5);
    EXPECT_NEAR(std::hypot(a->hspeed, a->vspeed), 3, 1e-5);
    // 30 + 90 = 120; the first half has the opposite velocity, so it heads for 300.
    EXPECT_NEAR(b->direction, 120, 1e-4); // the second flies toward the angle + 90
}

TEST_F(SpacePots, AShowIsMadeOnceAndTheShownPotBouncesAndHurts) {
    stage(100, 0, true);
    spacepot(300, 150, 0);
    oSpacepot* pot = first<oSpacepot>();
    // Orbwidow's pass reveals it; a second touch changes nothing.
    auto* o = make<oOrbwidow>(300, 200);
    // With alarm 0 off, its event cannot run during the two steps below.
    o->alarm[0] = -1;
    o->freeze = 1;
    // The second step keeps the two in contact, so counts of 1 show that the reveal is not
    // repeated.
    steps(2);
    EXPECT_TRUE(pot->visible);
    EXPECT_EQ(effects(1074), 1);
    EXPECT_EQ(voices(snd_pot), 1);
    o->instance_destroy();
    // Used fists pass; a fresh one bounces.
    oFist* used = fist_at(300, 150, 1);
    used->used = 1;
    steps(1);
    EXPECT_EQ(voices(snd_fist_bounce), 0);
    used->instance_destroy();
    oFist* f = fist_at(300, 150, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    // The shown pot's step hurts on contact, and it never moves.
    hero()->x = 300;
    hero()->y = 180;
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_FLOAT_EQ(pot->x, 300);
    // Either sprite will do, since the appearing animation may still be running.
    EXPECT_EQ(pot->sprite_index == spr_spacepot || pot->sprite_index == spr_spacepot_appear, true);
}

TEST_F(SpacePots, TheHeroRevealsAPotAndRoomEndStopsItsSound) {
    stage(100);
    spacepot(100, kStageFloor - 10, 0);
    steps(1);
    EXPECT_TRUE(first<oSpacepot>()->visible);
    EXPECT_EQ(voices(snd_pot), 1);
    EXPECT_GT(until([] { return first<oSpacepot>()->sprite_index == spr_spacepot; }, 100), 0);
    level(theatre_stage());
    EXPECT_EQ(voices(snd_pot), 0);
}

TEST_F(SpacePots, HalvesHurtAndGoFarOutsideTheView) {
    stage(100, 0, true);
    auto* h = make<oSpacepot_part>(100, kStageFloor - 20);
    h->sprite_index = spr_spacepot_half1;
    h->direction = 0;
    h->speed = 3;
    steps(1);
    EXPECT_TRUE(hurt());
    // At 3 px a step, 400 steps allow 1200 px of travel before the half must be gone.
    EXPECT_GT(until([] { return instance_number<oSpacepot_part>() == 0; }, 400), 0);
}

class SpaceRays : public TheatreTest {
  protected:
    oSpaceray* ray(double x, double y, double facing, double length) {
        // The sign of `facing` sets the way the ray travels. `length` counts steps of growth, not
        // pixels: 3 gives a body of 9 px.
        auto* r = make<oSpaceray>(x, y);
        r->image_xscale = static_cast<float>(facing);
        r->length = length;
        return r;
    }
};

TEST_F(SpaceRays, TheRayGrowsFromWhereItWasFiredThenTravels) {
    stage(-1);
    oSpaceray* r = ray(100, 100, 1, 3);
    EXPECT_DOUBLE_EQ(r->depth, -10);
    EXPECT_FLOAT_EQ(r->gravity, 0); // the base's create does not run
    oSpaceray* none = ray(200, 60, -1, 0);
    steps(3);
    EXPECT_DOUBLE_EQ(r->len, 9);
    EXPECT_FLOAT_EQ(r->x, 109);
    EXPECT_FLOAT_EQ(r->x - r->len, 100); // the tail stays put
    // Fully grown, the ray now moves as a whole: the head reaches 115 and the tail 115 - 9 = 106.
    steps(2);
    EXPECT_DOUBLE_EQ(r->len, 9);
    EXPECT_FLOAT_EQ(r->x, 115);
    EXPECT_DOUBLE_EQ(none->len, 0); // no body
    // Five steps of 3 px to the left: 200 - 15 = 185.
    EXPECT_FLOAT_EQ(none->x, 185);
}

TEST_F(SpaceRays, ARayInASolidTileFizzlesAtOnce) {
    stage(-1);
    ray(100, 230, 1, 5);
    steps(1);
    EXPECT_EQ(instance_number<oSpaceray>(), 0);
    EXPECT_EQ(effects(1077), 1);
}

TEST_F(SpaceRays, TwoRaysStopEachOtherAndFallAndStillHurt) {
    stage(150, 0, true);
    oSpaceray* a = ray(120, 100, 1, 0);
    oSpaceray* b = ray(140, 100, -1, 0);
    // Only the first ray is waited for, so the check on the second shows that both stop in the
    // same step.
    EXPECT_GT(until([&] { return real_eq(a->collided, 1); }, 20), 0);
    EXPECT_DOUBLE_EQ(b->collided, 1);
    EXPECT_FLOAT_EQ(a->vspeed, 4);
    EXPECT_FLOAT_EQ(b->vspeed, 4);
    EXPECT_FLOAT_EQ(a->hspeed, 0);
    const float ax = a->x;
    // The hero is put in the column of the falling ray, which must come down without drifting
    // sideways.
    hero()->x = ax;
    EXPECT_GT(until([&] { return hurt(); }, 60), 0);
    EXPECT_FLOAT_EQ(a->x, ax);
    // They fizzle on the floor.
    EXPECT_GT(until([] { return instance_number<oSpaceray>() == 0; }, 60), 0);
}

TEST_F(SpaceRays, ARayLeavingTheRoomIsGone) {
    stage(-1);
    ray(470, 100, 1, 0);
    EXPECT_GT(until([] { return instance_number<oSpaceray>() == 0; }, 60), 0);
    // Effect 1077 marks a fizzle, as in the solid tile; leaving the room makes none.
    EXPECT_EQ(effects(1077), 0);
}

} // namespace
} // namespace kv::test
