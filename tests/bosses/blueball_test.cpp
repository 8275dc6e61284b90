// The blue ball: homing on the hero, following his out-flying fist, coasting on; its speed, its
// bursts and the particles it scatters however it ends.
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "kragg_fixture.h"

namespace kv::test {
namespace {

constexpr int kBurst = 1080;

using Blueball = KraggTest;

TEST_F(Blueball, ItHomesOnTheHeroFollowsAnOutFlyingFistAndCoastsWhenItReturns) {
    level(kragg_arena(), std::pair<float, float>{100, kFloor});
    auto* b = make<oBlueball>(300, 60);
    EXPECT_DOUBLE_EQ(b->depth, -11);
    steps(1);
    EXPECT_NEAR(b->direction,
                point_direction(b->xprevious, b->yprevious, hero()->x, hero()->y - 24), 1e-3);
    EXPECT_NEAR(b->speed, 1.1, 1e-5);

    oFist* f = fist_at(250, 150, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(b->fist, 1);
    EXPECT_NEAR(b->direction, point_direction(b->xprevious, b->yprevious, 250, 150), 1e-3);

    f->returning = 1;
    const float dir = b->direction;
    hero()->x = 400; // the hero moves; the coasting ball does not turn
    steps(3);
    EXPECT_FLOAT_EQ(b->direction, dir);

    // Once that fist is gone the ball never follows again, nor homes on the hero.
    f->instance_destroy();
    steps(1);
    EXPECT_DOUBLE_EQ(b->canFollow, 0);
    fist_at(b->x - 40, b->y + 40, -1);
    steps(2);
    EXPECT_FLOAT_EQ(b->direction, dir);
}

TEST_F(Blueball, AFistAlreadyReturningCapturesNothingAndOneThrownLaterStillDoes) {
    level(kragg_arena(), std::pair<float, float>{100, kFloor});
    oFist* f = fist_at(300, 100, 1);
    f->returning = 1;
    auto* b = make<oBlueball>(300, 60);
    steps(1);
    EXPECT_DOUBLE_EQ(b->fist, 0);
    EXPECT_NEAR(b->direction,
                point_direction(b->xprevious, b->yprevious, hero()->x, hero()->y - 24), 1e-3);
    f->instance_destroy();

    // After 100 steps it stops homing, but a first fist thrown then still takes it.
    auto* late = make<oBlueball>(240, 20);
    EXPECT_EQ(late->alarm[1], 100);
    late->alarm[1] = 1; // its homing over at once
    steps(1);
    EXPECT_DOUBLE_EQ(late->stopmove, 1);
    const float dir = late->direction;
    steps(1);
    EXPECT_FLOAT_EQ(late->direction, dir);
    fist_at(late->x + 50, late->y, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(late->fist, 1);
    EXPECT_NEAR(late->direction, 0, 1e-3);
}

TEST_F(Blueball, ItsSpeedGrowsByATenthAStepToFour) {
    level(kragg_arena());
    auto* b = make<oBlueball>(240, 60);
    EXPECT_DOUBLE_EQ(b->mspeed, 1);
    std::vector<double> speeds;
    for (int i = 0; i < 32; ++i) {
        steps(1);
        speeds.push_back(b->mspeed);
    }
    EXPECT_NEAR(speeds[0], 1.1, 1e-9);
    EXPECT_NEAR(speeds[9], 2.0, 1e-9);
    EXPECT_NEAR(speeds[28], 3.9, 1e-9);
    EXPECT_NEAR(speeds[29], 4, 1e-9);
    EXPECT_DOUBLE_EQ(speeds[30], speeds[29]);
    EXPECT_DOUBLE_EQ(speeds[31], speeds[29]);
    EXPECT_NEAR(b->speed, 4, 1e-5);
}

TEST_F(Blueball, WithoutAHeroItSetsOffTowardsTheLeftEdge) {
    level(kragg_arena());
    auto* b = make<oBlueball>(300, 100);
    EXPECT_NEAR(b->speed, 1, 1e-6);
    EXPECT_NEAR(b->direction, point_direction(300, 100, 0, 240), 1e-3);
    steps(5);
    EXPECT_NEAR(b->direction, point_direction(300, 100, 0, 240), 1e-3);
}

TEST_F(Blueball, ItHurtsTheHeroAndBurstsButPassesAnInvincibleOne) {
    level(kragg_arena(), std::pair<float, float>{100, kFloor});
    hero()->inviTimer = 50;
    auto* b = make<oBlueball>(100, kFloor - 20);
    steps(2);
    EXPECT_FALSE(b->destroyed());
    EXPECT_EQ(effects(kBurst), 0);
    hero()->inviTimer = 0;
    const double health = global.healthCurrent + global.healthBonus;
    steps(1);
    EXPECT_EQ(instance_number<oBlueball>(), 0);
    EXPECT_EQ(global.healthCurrent + global.healthBonus, health - 1);
    EXPECT_EQ(effects(kBurst), 1);
    EXPECT_EQ(voices(snd_burst), 1);
    EXPECT_EQ(effects(spr_fx_particle), 8);
}

// The destroy does not end the step: on the hero over a solid tile the ball hurts once and
// bursts twice, and scatters its particles once.
TEST_F(Blueball, OnTheHeroOverASolidTileItBurstsTwice) {
    level(kragg_arena(), std::pair<float, float>{100, kFloor});
    const double health = global.healthCurrent + global.healthBonus;
    make<oBlueball>(100, 226); // in the floor, touching the hero's feet
    steps(1);
    EXPECT_EQ(global.healthCurrent + global.healthBonus, health - 1);
    EXPECT_EQ(effects(kBurst), 2);
    EXPECT_EQ(voices(snd_burst), 2);
    EXPECT_EQ(effects(spr_fx_particle), 8);
}

// However it ends, eight particles with the table's speeds; outside the room no burst or sound.
TEST_F(Blueball, ItScattersEightParticlesAndOutsideTheRoomNothingElse) {
    level(kragg_arena());
    auto* b = make<oBlueball>(5, 100);
    b->direction = 180;
    b->mspeed = 3;
    ASSERT_GT(until([] { return instance_number<oBlueball>() == 0; }), 0);
    EXPECT_EQ(effects(kBurst), 0);
    EXPECT_EQ(voices(snd_burst), 0);
    std::vector<std::pair<float, float>> speeds;
    for (oEffect* e : with<oEffect>()) {
        if (e->sprite_index != spr_fx_particle || !real_eq(e->depth, -12)) continue;
        speeds.emplace_back(e->hspeed, e->vspeed);
    }
    std::sort(speeds.begin(), speeds.end());
    const std::vector<std::pair<float, float>> expected = {{-4, 0}, {-2, -2}, {-2, 2}, {0, -4},
                                                           {0, 4},  {2, -2},  {2, 2},  {4, 0}};
    EXPECT_EQ(speeds, expected);
}

TEST_F(Blueball, ItLeavesAPuffEveryFiveSteps) {
    level(kragg_arena());
    make<oBlueball>(300, 60);
    std::vector<int> puffs;
    for (int i = 1; i <= 10; ++i) {
        steps(1);
        puffs.push_back(effects(spr_fx_particle));
    }
    EXPECT_EQ(puffs, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
}

} // namespace
} // namespace kv::test
