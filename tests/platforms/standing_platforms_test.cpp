// The platforms that answer the hero standing on them: void and jail, vanishing cloud and
// cymbal, breaking platforms. The alarm chains run one step shorter where an alarm sets a
// higher one in the same alarm stage.
#include "ids/sprites.h"
#include "platform_fixture.h"
#include "platforms/breaking_platforms.h"
#include "platforms/pressed_platforms.h"
#include "platforms/vanishing_platforms.h"

namespace kv::test {
namespace {

using StandingPlatforms = PlatformTest;

struct PressCase {
    const char* kind;
    int idle, pressed;
    double held_bob; // the rider's platydiff while the animation is held (7: left as it was)
};

TEST_F(StandingPlatforms, VoidAndJailPressHoldReleaseAndIdleAgain) {
    const PressCase cases[] = {{"oVoidPlat", 856, 857, 7}, {"oJailPlat", 858, 859, 2}};
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.kind);
        fresh();
        level(kOpen, 500, 207, {placed(c.kind, 100, 150)});
        auto& plat = *static_cast<PressedPlatform*>(first<oMovingParent>());
        steps(1);
        EXPECT_EQ(plat.respawn, 1);
        stand_on(plat, 116);
        hero()->platydiff = 7;
        steps(1); // pressing
        EXPECT_EQ(plat.sprite_index, c.pressed);
        EXPECT_EQ(plat.image_speed, 1);
        steps(20); // held on the last frame
        EXPECT_EQ(plat.image_speed, 0);
        const int frames = plat.image_number();
        EXPECT_EQ(plat.image_index, frames - 1);
        EXPECT_EQ(hero()->platydiff, c.held_bob);
        step_off();
        steps(1); // releasing, back from the last frame at half a frame a step
        EXPECT_EQ(plat.image_speed, -1);
        const int back = step_until(w(), [&] { return plat.sprite_index == c.idle; });
        EXPECT_EQ(back, 2 * (frames - 1));
        EXPECT_EQ(plat.image_speed, 1);
    }
}

TEST_F(StandingPlatforms, AHeroSteppingBackOntoAReleasingPlatformLetsItRunBackFirst) {
    level(kOpen, 500, 207, {placed("oVoidPlat", 100, 150)});
    auto& plat = *first<oVoidPlat>();
    steps(1);
    stand_on(plat, 116);
    steps(4); // pressing, frame 1.5
    step_off();
    steps(1);
    EXPECT_EQ(plat.image_speed, -1);
    stand_on(plat, 116);
    const int idle = step_until(w(), [&] { return plat.sprite_index == spr_void_idle; });
    EXPECT_GT(idle, 0);
    steps(1);
    EXPECT_EQ(plat.sprite_index, spr_void_pressed); // pressing again from frame 0
    EXPECT_EQ(plat.image_index, 0);
}

TEST_F(StandingPlatforms, TheCloudVanishesAfter30StepsAndRunsBackFrom109) {
    level(kOpen, 500, 207, {placed("oCloudDisappear", 100, 150)});
    auto& cloud = *first<oCloudDisappear>();
    steps(1);
    touch_once(cloud);
    EXPECT_EQ(cloud.stepped, 1);
    EXPECT_EQ(step_until(w(), [&] { return cloud.x == -100; }), 30);
    EXPECT_EQ(cloud.sprite_index, spr_fx_cloud_vanish);
    EXPECT_EQ(step_until(w(), [&] { return cloud.image_speed == -1; }), 109 - 30);
    // Held on frame 7, back to frame 0 at half a frame a step, then waiting again.
    EXPECT_EQ(step_until(w(), [&] { return cloud.x == cloud.xstart; }), 14);
    EXPECT_EQ(cloud.sprite_index, spr_cloud_standing);
    EXPECT_EQ(cloud.stepped, 0);
    EXPECT_EQ(cloud.spinning, 0);
}

TEST_F(StandingPlatforms, TheCymbalTurnsWhileGoneAndIsBackUprightAfter104) {
    level(kOpen, 500, 207, {placed("oCymbalPlat2", 100, 150)});
    auto& cymbal = *first<oCymbalPlat2>();
    steps(1);
    touch_once(cymbal);
    EXPECT_EQ(step_until(w(), [&] { return cymbal.spinning == 1; }), 30);
    EXPECT_EQ(cymbal.x, -100);
    EXPECT_EQ(cymbal.sprite_index, spr_cymbal_vanish);
    EXPECT_FLOAT_EQ(cymbal.image_angle, -30); // turning from its first step gone
    std::vector<float> angles;
    const int back = step_until(w(), [&] {
        angles.push_back(cymbal.image_angle);
        return cymbal.spinning == 0;
    });
    EXPECT_EQ(back, 104 - 30);
    EXPECT_FLOAT_EQ(angles[0], -59.45f); // angles[k]: after the (k + 2)th step gone
    // spin falls below 0 after its 55th step: the cymbal turns back from the 56th on.
    EXPECT_LT(angles[53], angles[52]);
    EXPECT_GT(angles[54], angles[53]);
    EXPECT_EQ(cymbal.image_angle, 0);
    EXPECT_EQ(cymbal.x, cymbal.xstart);
    EXPECT_EQ(cymbal.spin, 30);
}

TEST_F(StandingPlatforms, BreakingPlatformsBreakGiveWayAndComeBackUnlessPermanent) {
    for (double permanent : {0.0, 1.0}) {
        SCOPED_TRACE(permanent);
        fresh();
        level(kOpen, 500, 207,
              {with_settings("oStonePlatBreak", 100, 150, {{"permanent", permanent}})});
        auto* plat = first<oStonePlatBreak>();
        const int id = plat->id;
        steps(1);
        touch_once(*plat);
        EXPECT_EQ(step_until(w(), [&] { return plat->spinning == 1; }), 10);
        EXPECT_EQ(plat->sprite_index, spr_stone_plat_broken);
        EXPECT_EQ(plat->x, 100); // still there to stand on
        EXPECT_EQ(step_until(w(), [&] { return plat->x == -100; }), 9);
        const int back =
            step_until(w(), [&] { return !instance_find(id) || plat->x == plat->xstart; });
        EXPECT_EQ(back, 109 - 19);
        if (permanent) {
            EXPECT_EQ(instance_find(id), nullptr);
            EXPECT_EQ(effects(1074), 0);
        } else {
            EXPECT_EQ(plat->sprite_index, spr_stone_plat_break);
            EXPECT_EQ(plat->stepped, 0);
            EXPECT_EQ(effects(1074), 1);
        }
    }
}

TEST_F(StandingPlatforms, ABrokenPlatformWritesNoBobAndStillDrawsItsLastFrameAtTheStart) {
    level(kOpen, 500, 207, {placed("oNougatPlatBreak", 100, 150)});
    auto& plat = *first<oNougatPlatBreak>();
    steps(1);
    stand_on(plat, 116);
    steps(12); // breaking since step 10: the hero still stands on it
    hero()->platydiff = 7;
    plat.step();
    EXPECT_EQ(hero()->platydiff, 7);
    steps(20);
    EXPECT_EQ(plat.x, -100);
    EXPECT_EQ(plat.image_speed, 0);
    auto calls = drawing(plat, "draw_sprite");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], 851);
    EXPECT_EQ(calls[0].args[1], plat.image_number() - 1);
    EXPECT_EQ(calls[0].args[2], 100);
    EXPECT_EQ(calls[0].args[3], 150);
}

} // namespace
} // namespace kv::test
