// The swinging flower, the ring of chocolate balls and the bouncing cloud.
#include <cmath>

#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platform_fixture.h"
#include "platforms/choco_balls.h"
#include "platforms/cloud_bounce.h"
#include "platforms/flower_platform.h"

namespace kv::test {
namespace {

using SwingingPlatforms = PlatformTest;

TEST_F(SwingingPlatforms, AnUnloadedUprightFlowerNeverMovesAndATSettingStartsItBent) {
    // A flower placed without settings is upright and stays at its own x and y. Setting t to -60
    // starts the second one 32 to the right of its placed x, so it has somewhere to swing back
    // from.
    level(kOpen, 500, 207,
          {placed("oFlowerPlatform2", 200, 120),
           with_settings("oFlowerPlatform2", 300, 120, {{"t", -60}})});
    auto& upright = *nth<oFlowerPlatform2>(0);
    auto& bent = *nth<oFlowerPlatform2>(1);
    steps(1);
    EXPECT_FLOAT_EQ(bent.x, 300 + 32); // 64 · cos 60°
    steps(99);
    EXPECT_EQ(upright.x, 200);
    EXPECT_EQ(upright.y, 120);
    EXPECT_EQ(upright.tp, 0);
    EXPECT_LT(bent.t, -60); // swung back up towards upright
}

TEST_F(SwingingPlatforms, UnderTheHeroTheFlowerBendsOverSwaysDampedAndCreaksOnTheWayDown) {
    level(kOpen, 500, 207, {placed("oFlowerPlatform2", 200, 120)});
    auto& f = *first<oFlowerPlatform2>();
    steps(1);
    stand_on(f, 200);
    std::vector<double> tps;
    // These flags latch, so one step that meets the condition is enough, however the flower moves
    // afterwards.
    bool damped_before_rest = false, creaked = false, past_rest = false;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        tps.push_back(f.tp);
        past_rest = past_rest || f.t > -10;
        // past_rest is updated first, so a drop of limit in the very step that carries t above -10
        // does not count as early damping.
        damped_before_rest = damped_before_rest || (!past_rest && f.limit < 2);
        creaked = creaked || audio_is_playing(snd_creak);
        EXPECT_EQ(hero()->y, f.y) << "step " << i;
    }
    EXPECT_EQ(f.ontop, 1);
    EXPECT_EQ(tps[0], 0); // the pull comes before the rider test that loads it
    // The pull grows by 0.1 a step from the second sample on, so sample i holds 0.1 · i until it
    // reaches the limit of 2 at i = 20. Unbounded, tps[30] would be 3.
    EXPECT_NEAR(tps[1], 0.1, 1e-9);
    EXPECT_NEAR(tps[5], 0.5, 1e-9);
    EXPECT_NEAR(tps[30], 2, 1e-9); // bounded by limit
    EXPECT_TRUE(past_rest);
    EXPECT_FALSE(damped_before_rest); // the first swing down is not damped
    EXPECT_LT(f.limit, 2);
    EXPECT_TRUE(creaked);

    // One step without a rider must undo both effects: ontop clears and the damped limit returns
    // to 2, ready for the next landing.
    step_off();
    steps(1);
    EXPECT_EQ(f.ontop, 0);
    EXPECT_EQ(f.limit, 2);
}

TEST_F(SwingingPlatforms, TheRingStartsAroundItsHubAndTurnsEitherWay) {
    level(kOpen, 500, 207,
          {placed("oChocoBallMiddle", 200, 150),
           with_settings("oChocoBallMiddle", 400, 150, {{"dir", -1}})});
    steps(1); // placed at t 0, then t moves on
    std::vector<oChocoBall*> balls;
    for (int n = 0; n < 8; ++n)
        balls.push_back(nth<oChocoBall>(n));
    // The ring's centre lies 16 above the hub, at (200, 134), and its radius is 48. dir 0 to 3 are
    // the top, right, bottom and left balls, for example 134 - 48 = 86 for the top one.
    const float expected[4][2] = {{200, 86}, {248, 134}, {200, 182}, {152, 134}};
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(balls[q]->dir, q);
        EXPECT_FLOAT_EQ(balls[q]->x, expected[q][0]);
        EXPECT_FLOAT_EQ(balls[q]->y, expected[q][1]);
    }
    steps(10);
    // Balls 0 to 3 belong to the first hub and 4 to 7 to the second, so balls[4] is the top ball
    // around x 400.
    EXPECT_LT(balls[0]->x, 200); // anticlockwise: the top ball goes left
    EXPECT_GT(balls[4]->x, 400); // clockwise
    // 1 + 10 + 348 = 359 steps have run by now, one degree each, so the next step completes the
    // circle.
    steps(348);
    EXPECT_EQ(balls[0]->t, 359);
    steps(1);
    EXPECT_EQ(balls[0]->t, 0);    // wrapped
    EXPECT_EQ(balls[4]->t, -360); // turning backwards never wraps
}

TEST_F(SwingingPlatforms, ADriftingHubTurnsAtMarkersAndItsRingFollowsInTheSameStep) {
    std::vector<std::string> rows = kOpen;
    rows[9][20] = '!'; // x 320, the hub's row
    level(rows, 500, 207,
          {with_settings("oChocoBallMiddle", 200, 150, {{"dirx", 1}, {"movespeed", 2}})});
    auto& hub = *first<oChocoBallMiddle>();
    steps(1);
    EXPECT_EQ(first<oChocoBall>()->xparent, hub.x);
    const int turned = step_until(w(), [&] { return hub.dirx == -1; });
    // The first step took the hub to 202, and 58 more at 2 a step make 202 + 116 = 318.
    EXPECT_EQ(turned, 58); // x 318: the marker lies 2 ahead
    EXPECT_EQ(first<oChocoBall>()->xparent, hub.x);
}

TEST_F(SwingingPlatforms, ABallCarriesItsRiderSideways) {
    level(kOpen, 500, 207, {placed("oChocoBallMiddle", 200, 150)});
    // After 30 steps the ball has left the top of its circle, so it moves sideways as well as down
    // while the hero stands on it.
    steps(30);
    auto& top = *nth<oChocoBall>(0);
    stand_on(top, top.x);
    for (int i = 0; i < 10; ++i) {
        steps(1);
        EXPECT_EQ(hero()->x, top.x) << "step " << i;
        EXPECT_EQ(hero()->y, top.y);
    }
}

TEST_F(SwingingPlatforms, TheBouncingCloudThrowsUpTheHeroInItsLandingStepAndEndsTheHover) {
    level(kOpen, 120, 100, {placed("oCloudBounce", 100, 150)});
    auto& cloud = *first<oCloudBounce>();
    // The hover is set up by hand, flag and looping sound together, because the bounce has to end
    // both.
    hero()->heli = 1;
    audio_play_sound(snd_heli, 1, true);
    // The wait also ends if the hero is merely standing. A landing whose throw came a step later
    // would therefore stop here with another yspeed and fail the check for -8.
    const int landed = step_until(
        w(), [&] { return hero()->onGround > 0.5 || hero()->yspeed == -8; }, 100);
    ASSERT_GT(landed, 0);
    EXPECT_EQ(hero()->yspeed, -8);
    EXPECT_EQ(hero()->heli, 0);
    EXPECT_FALSE(audio_is_playing(snd_heli));
    EXPECT_TRUE(audio_is_playing(snd_cloud_bounce));
    EXPECT_EQ(cloud.sprite_index, spr_cloud_bounce);
    const float y = hero()->y;
    steps(1);
    EXPECT_LT(hero()->y, y); // rising
}

} // namespace
} // namespace kv::test
