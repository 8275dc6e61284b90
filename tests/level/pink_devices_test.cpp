/*
 * These tests drive the pink spring, the pink pole and the full ring through the fixture.
 * floor_with_hero() builds the scene, make() adds the device, and steps() and drawn() run it while
 * its fields, sounds and draw calls are read. The spring and the pole take their unlock flags from
 * global.pink, so each test sets its flag before the device is made. The ring tests call
 * collide_fist() directly and then follow the spin, the release and the chain.
 */
#include "core/globals.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/devices.h"
#include "level/devices_fixture.h"
#include "level/rings/full_ring.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class PinkDevicesTest : public DevicesTest {
  protected:
    // The hero on the floor, then a spring made with the spring flag given.
    oPinkspring& spring_under_hero(double granted, float x = kHeroX) {
        floor_with_hero(kHeroX);
        // The flag has to be in place before make(): the locked sprite is expected straight after
        // creation, with no step in between.
        global.pink[1] = granted;
        return *make<oPinkspring>(x, kFloorY);
    }
};

TEST_F(PinkDevicesTest, ALockedSpringIgnoresTheHeroAndShowsAsAGhost) {
    oPinkspring& s = spring_under_hero(0);
    EXPECT_EQ(s.sprite_index, spr_devices_locked);
    EXPECT_EQ(s.image_speed, 0);
    s.image_index = 3;
    const std::vector<DrawCall> ghost = drawn("draw_sprite_ext", spr_devices_locked);
    ASSERT_EQ(ghost.size(), 1u);
    // For draw_sprite_ext, args[1] is the frame and the last argument is the alpha: the ghost
    // keeps the spring's own frame at half opacity.
    EXPECT_EQ(ghost[0].args[1], 3);
    EXPECT_EQ(ghost[0].args.back(), 0.5);
    EXPECT_EQ(hero()->yspeed, 0);
    EXPECT_EQ(playing(snd_devices_bounce), 0);
}

TEST_F(PinkDevicesTest, AnActiveSpringThrowsTheHeroEveryStepButSoundsOncePerBounce) {
    oPinkspring& s = spring_under_hero(1);
    // Set beforehand so that the 0 expected below proves that the throw clears it.
    hero()->ledge = 1;
    steps(1);
    EXPECT_EQ(s.sprite_index, spr_pinkspring_action);
    EXPECT_EQ(s.spring, 1);
    EXPECT_EQ(playing(snd_devices_bounce), 1);
    EXPECT_EQ(hero()->sprite_index, spr_player_jump_run);
    EXPECT_EQ(hero()->running, 1);
    EXPECT_EQ(hero()->ledge, 0);
    // Held on the spring: thrown again every step, no second sound during the bounce.
    for (int i = 0; i < 5; ++i) {
        // The throw lifts the hero off, so it is put back each time to touch the spring again.
        hero()->y = kFloorY;
        steps(1);
        EXPECT_EQ(hero()->yspeed, -6);
    }
    EXPECT_EQ(playing(snd_devices_bounce), 1);
    // The bounce ends: idle again, and the next touch sounds again.
    s.animation_end();
    EXPECT_EQ(s.sprite_index, spr_spring_idle);
    EXPECT_EQ(s.spring, 0);
    hero()->y = kFloorY;
    steps(1);
    EXPECT_EQ(playing(snd_devices_bounce), 2);
}

TEST_F(PinkDevicesTest, AnActiveSpringOutOfViewIsNotDrawnButStillBounces) {
    oPinkspring& s = spring_under_hero(1);
    EXPECT_FALSE(
        drawn("draw_sprite_ext", spr_pinkspring_parts).empty()); // the animation's parts, in view
    // Spring and hero move together, so contact goes on while both are out of view. No steps()
    // follows: drawn() itself runs the step that throws the hero.
    s.x = 2000;
    hero()->x = 2000;
    hero()->y = kFloorY;
    EXPECT_TRUE(drawn("draw_sprite_ext", spr_pinkspring_parts).empty());
    EXPECT_EQ(hero()->yspeed, -6);
}

TEST_F(PinkDevicesTest, ThePoleOpensItsEyesAndMakesAnEffectOnlyAfter100StepsOfContact) {
    // The hero starts 100 to the side, so contact begins only when the test moves it onto the
    // pole.
    floor_with_hero(kHeroX + 100);
    global.pink[2] = 1;
    oPinkpole& p = *make<oPinkpole>(kHeroX, kFloorY - 60);
    p.image_yscale = 4;
    hero()->x = kHeroX;
    steps(1);
    EXPECT_EQ(p.eyes, 1);
    // With the step above this makes 99 steps of contact, one short of the effect.
    steps(98);
    hero()->x = kHeroX + 100; // leaves before the 100th step
    steps(1);
    EXPECT_EQ(p.eyes, 0);
    EXPECT_EQ(p.alarm[0], -1);
    EXPECT_TRUE(level_effects(1095).empty());
    hero()->x = kHeroX;
    // The wait starts over after the break: 101 steps in one stretch give a single effect.
    steps(101);
    EXPECT_EQ(level_effects(1095).size(), 1u);
    const std::vector<DrawCall> parts = drawn("draw_sprite_ext", spr_pinkpole);
    ASSERT_EQ(parts.size(), 9u);        // 4 + 4 segments and the head
    EXPECT_EQ(parts.back().args[1], 4); // eyes open
}

TEST_F(PinkDevicesTest, ALockedPoleWaitsOutsideTheRoomAndDrawsItsGhostAtItsStart) {
    floor_with_hero(kHeroX);
    global.pink[2] = 0;
    oPinkpole& p = *make<oPinkpole>(kHeroX, kFloorY - 40);
    steps(3);
    // The waiting pole has left its place, yet the ghost's x below is still kHeroX: drawing uses
    // the start position.
    EXPECT_EQ(p.x, -64);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.eyes, 0);
    const std::vector<DrawCall> parts = drawn("draw_sprite_ext", spr_pinkpole);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.back().args[1], 5);
    EXPECT_EQ(parts.back().args[2], kHeroX);
    EXPECT_EQ(parts.back().args.back(), 0.5);
}

class FullRingTest : public DevicesTest {
  protected:
    oFullRing& ring_over_hero(float ring_x) {
        floor_with_hero(kHeroX);
        return *make<oFullRing>(ring_x, kFloorY - 100);
    }
    void catch_with_fist(oFullRing& r) {
        auto* f = make<oFist>(r.x, r.y);
        // The fist is gone after this call, so f must not be used again.
        r.collide_fist(*f);
    }
};

TEST_F(FullRingTest, TheCatchStartsTheSpinByTheHerosSide) {
    struct Case {
        float ring_x;
        double dir;
    };
    // Equal x counts as from the right.
    for (const Case c : {Case{kHeroX + 20, 1}, Case{kHeroX - 20, -1}, Case{kHeroX, -1}}) {
        fresh();
        oFullRing& r = ring_over_hero(c.ring_x);
        catch_with_fist(r);
        EXPECT_EQ(r.dir, c.dir) << c.ring_x;
        EXPECT_EQ(r.tp, 2 * c.dir) << c.ring_x;
        EXPECT_EQ(hero()->ring, 1);
        EXPECT_EQ(hero()->ringId, r.id);
        EXPECT_EQ(hero()->sprite_index, spr_player_jump_run);
        EXPECT_EQ(instance_number<oFist>(), 0);
        EXPECT_EQ(playing(snd_catch), 1);
        EXPECT_NEAR(r.dis, point_distance(r.x, r.y, hero()->x, hero()->y), 1e-3);
    }
}

TEST_F(FullRingTest, TheSpinCarriesTheHeroRoundAndWrapsWithASound) {
    // High enough that the circle of radius 64 around 24 below the ring stays above the floor.
    floor_with_hero(kHeroX);
    oFullRing& r = *make<oFullRing>(kHeroX + 20, 30);
    hero()->y = 60;
    catch_with_fist(r);
    int wraps = 0;
    for (int i = 0; i < 400; ++i) {
        const double before = r.t;
        // Silenced before each step, so a sound found afterwards was started by that step.
        audio_stop_all();
        steps(1);
        // A step turns at most 5 degrees, so a larger jump can only be the wrap: from 358, a turn
        // of 5 would pass 360, and t drops back near 0.
        if (std::abs(r.t - before) > 300) {
            ++wraps;
            EXPECT_EQ(playing(snd_full_ring_turn), 1);
        } else {
            EXPECT_EQ(playing(snd_full_ring_turn), 0);
        }
        ASSERT_GT(r.t, -360.0);
        ASSERT_LT(r.t, 360.0);
        ASSERT_LE(std::abs(r.tp), 5.0);
    }
    EXPECT_EQ(r.sprite_index, spr_full_ring_holding);
    EXPECT_EQ(hero()->sprite_index, spr_player_jump_spin);
    EXPECT_GE(r.dis, 64);
    EXPECT_LT(r.dis, 66);
    // The hero hangs at the angle from before this step's turn: with t at 90 after a turn of 5, it
    // is placed at 85.
    EXPECT_NEAR(hero()->x, r.x + r.dis * dsin(r.t - r.tp), 1e-2);
    // About 1900 degrees at up to 5 a step: five turns, each with its sound.
    EXPECT_GE(wraps, 4);
    // Let go: the speed is reset and the ring is free again.
    hero()->ring = 0;
    // The ring notices the release only in its own step.
    steps(1);
    EXPECT_EQ(r.tp, 0);
    EXPECT_EQ(r.playerhere, 0);
    EXPECT_EQ(r.sprite_index, spr_full_ring_free);
}

TEST_F(FullRingTest, TheChainHasNoLinkAtDistanceZeroAndOneLinkUnder8) {
    struct Case {
        float head_dy; // the point 24 above the hero, below the ring's origin
        size_t links;
    };
    for (const Case c : {Case{0, 0}, Case{5, 1}, Case{20, 3}}) {
        fresh();
        oFullRing& r = ring_over_hero(kHeroX);
        // The hold is set by hand and no step runs, so the hero stays exactly where it is put for
        // the draw.
        hero()->ring = 1;
        hero()->ringId = r.id;
        r.image_index = 0;
        // The box of sprite spr_full_ring_holding is 32 by 32 about its origin: distance 0 inside
        // it.
        const float edge = static_cast<float>(r.bbox_bottom());
        // The chain ends 24 above the hero's origin, hence the 24 added. One link is drawn for
        // each started 8 pixels: 20 below the edge gives links at 0, 8 and 16, so three.
        hero()->y = c.head_dy == 0 ? r.y + 24 : edge + c.head_dy + 24;
        hero()->x = r.x;
        std::vector<DrawCall> links;
        draw_record_clear();
        draw_record_enable(true);
        r.draw();
        draw_record_enable(false);
        for (const DrawCall& d : draw_record())
            if (d.function == "draw_sprite" && d.args[0] == spr_fx_sparkle) links.push_back(d);
        EXPECT_EQ(links.size(), c.links) << c.head_dy;
        // The case at distance 0 has no first link to read.
        if (!links.empty()) {
            EXPECT_EQ(links[0].args[2], r.x);
            EXPECT_EQ(links[0].args[3], r.y);
        }
    }
}

} // namespace
} // namespace kv::test
