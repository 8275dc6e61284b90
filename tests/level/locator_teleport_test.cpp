/*
 * Checks the locator's arrow and the boss-rush teleport. The locator tests place a marker at a
 * known distance level with the hero's head, so that the length, angle, frame and arrow position
 * can be worked out by hand. The teleport test moves the hero onto the pad while it is still and
 * then while it animates, and follows the take through the hero, the controller's alarm and the
 * sparkles.
 */
#include "bonus/bonus.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "ids/sprites.h"
#include "items/locator.h"
#include "level/devices/teleport.h"
#include "level/devices_fixture.h"
#include "level/scenery/scenery_props.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class LocatorTest : public DevicesTest {
  protected:
    // A locator pointing at a marker instance straight right of the hero's head at `dist`.
    std::pair<oLocator*, Instance*> pointing(double dist) {
        floor_with_hero(kHeroX);
        // The 16 added here cancels out in the measurement: the locator aims 16 above the marker's
        // y, which gives an angle of 0 and a length of exactly `dist`.
        Instance* t = make<oTorch>(static_cast<float>(kHeroX + dist), kFloorY - 24 + 16);
        auto* l = make<oLocator>(0, 0);
        l->target = t->id;
        return {l, t};
    }
};

TEST_F(LocatorTest, TheFrameFollowsTheDistanceBandsAtTheirExactEdges) {
    struct Case {
        double dist;
        double frame;
    };
    // Each 240 pixels takes one off the frame, and the edge belongs to the farther band: 239 gives
    // 4 and 240 gives 3. From 960 on it stays at 0.
    const Case cases[] = {{239, 4}, {240, 3}, {479, 3}, {480, 2},
                          {720, 1}, {959, 1}, {960, 0}, {2000, 0}};
    for (const Case& c : cases) {
        fresh();
        auto [l, t] = pointing(c.dist);
        steps(1);
        EXPECT_NEAR(l->cageLen, c.dist, 1e-3) << c.dist;
        EXPECT_EQ(l->cageImage, c.frame) << c.dist;
        EXPECT_NEAR(l->cageAngle, 0, 1e-6) << c.dist;
    }
}

TEST_F(LocatorTest, TheArrowCirclesTheHeadAt48OrNearer) {
    for (double dist : {20.0, 300.0}) {
        fresh();
        pointing(dist);
        steps(1);
        const std::vector<DrawCall> arrow = drawn("draw_sprite_ext", spr_locator);
        ASSERT_EQ(arrow.size(), 1u) << dist;
        // At 20 the arrow sits on the target, at x 120; at 300 it is held at 48 from the head, at
        // x 148.
        EXPECT_NEAR(arrow[0].args[2], kHeroX + std::min(dist, 48.0), 1e-3) << dist;
        EXPECT_NEAR(arrow[0].args[3], kFloorY - 24, 1e-3) << dist;
    }
}

TEST_F(LocatorTest, WithTheShopBonusesOffItIsHiddenButStillFollowsAndGoes) {
    auto [l, t] = pointing(300);
    global.shop_bonuses = 0;
    // Kept because the locator removes itself once its target is gone, and its pointer is then no
    // use.
    const int lid = l->id;
    steps(1);
    EXPECT_FALSE(l->visible);
    EXPECT_TRUE(drawn("draw_sprite_ext", spr_locator).empty());
    t->x += 300;
    steps(1);
    EXPECT_NEAR(l->cageLen, 600, 1e-3);
    t->instance_destroy();
    steps(1);
    EXPECT_TRUE(gone(lid));
}

TEST_F(LocatorTest, TheTeleportTakesTheHeroOnceAndOnlyWhileItAnimates) {
    floor_with_hero(kHeroX, {placed("oTeleport", kHeroX + 40, kFloorY)});
    oTeleport& pad = *first<oTeleport>();
    // The take reports to this controller by setting its alarm, so one has to exist.
    auto* boss = make<oBossrushController>(0, 0);
    pad.image_speed = 0;
    hero()->x = pad.x;
    steps(3);
    EXPECT_EQ(pad.tele, 0);
    EXPECT_EQ(hero()->freeze, 0);
    pad.image_speed = 1;
    // One pixel off centre, to show that the take also pulls the hero onto the pad's x.
    hero()->x = pad.x + 1;
    steps(1);
    EXPECT_EQ(pad.tele, 1);
    EXPECT_EQ(hero()->freeze, 1);
    EXPECT_EQ(hero()->x, pad.x);
    EXPECT_EQ(boss->alarm[0], 10);
    // Cleared by hand, so that a second take would show up as a new 10.
    boss->alarm[0] = -1;
    steps(1);
    EXPECT_EQ(boss->alarm[0], -1);             // taken once
    EXPECT_EQ(level_effects(1072).size(), 2u); // a sparkle every step since the take
    const oEffect* s = level_effects(1072).back();
    EXPECT_EQ(s->vspeed, -2);
    EXPECT_EQ(s->depth, -9);
}

} // namespace
} // namespace kv::test
