/*
 * Drives a statue through its two meetings: being touched, where the game mode decides between a
 * life, flying tings and neither, and being hit by a fist, which sends it flying back to the hero.
 * Most tests build a floor with a hero, place a statue and run whole steps; the fist rules call
 * on_fist directly so that a single hit can be watched. Settings live in the shared global state,
 * so the tables call fresh() before each case.
 */
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "items/items_fixture.h"
#include "items/oneup.h"
#include "items/tings.h"
#include "level/rings/furniture.h"
#include "rides/mosquito_ride.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
constexpr float kBodyY = kFloorY - 32;

class OneupTest : public ItemsTest {};

// Health starts at 1, so 3 in health_after is a full refill, 1 is untouched and 0 is a point lost.
struct ModeCase {
    double gamemode;
    bool victory_pose; // touched by the victory pose instead of the hero
    double cheat6;
    double lives_gained;
    int flying_tings;
    double health_after; // from 1 of 3
    int sheet;
};

TEST_F(OneupTest, WhatTouchingTheStatueGivesByModeAndToucher) {
    const ModeCase cases[] = {
        {0, false, 0, 0, 8, 3, 999}, {1, false, 0, 1, 0, 3, 999}, {2, false, 0, 0, 0, 0, 1000},
        {0, true, 0, 0, 8, 3, 999},  {1, true, 0, 1, 0, 3, 999},  {2, true, 0, 0, 0, 1, 1000},
        {1, false, 1, 1, 0, 1, 999}, // the code page's flag stops the refill
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.gamemode << (c.victory_pose ? " pose" : " hero") << " cheat6 "
                     << c.cheat6);
        fresh();
        floor_with_hero(kHeroX);
        global.gamemode = c.gamemode;
        global.cheat[kCheatOneHp] = c.cheat6;
        global.healthCurrent = 1;
        // Compared as a difference, so the test holds for whatever count a fresh game starts with.
        const double lives = global.lives;
        if (c.victory_pose) {
            // The floor helper brings a hero; it has to go, or it would touch the statue at the
            // same spot as the pose.
            remove_hero();
            make<oPlayerWin>(kHeroX, kFloorY);
        }
        auto* statue = make<oOneup>(kHeroX, kBodyY);
        EXPECT_EQ(statue->spriteParts, c.sheet);
        // The statue is gone after the step, so its id is kept and its sheet is read beforehand.
        const int id = statue->id;
        steps(1);
        EXPECT_TRUE(gone(id));
        EXPECT_EQ(global.lives - lives, c.lives_gained);
        EXPECT_EQ(instance_number<oTing_special>(), c.flying_tings);
        EXPECT_EQ(global.healthCurrent, c.health_after);
        EXPECT_EQ(playing(snd_confirm), 1);
        auto flash = hud_effects(1074);
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0]->x, 64);
        EXPECT_EQ(flash[0]->y, 16);
        EXPECT_EQ(level_effects(1074).size(), 1u);
    }
}

TEST_F(OneupTest, TheRefillLeavesBonusHealth) {
    floor_with_hero(kHeroX);
    global.gamemode = 1;
    global.healthCurrent = 2;
    global.healthBonus = 2;
    make<oOneup>(kHeroX, kBodyY);
    steps(1);
    EXPECT_EQ(global.healthCurrent, 3);
    EXPECT_EQ(global.healthBonus, 2);
}

TEST_F(OneupTest, AFistHitCountsOnceAndOnlyForTheHerosFist) {
    floor_with_hero(kHeroX);
    auto* statue = make<oOneup>(kHeroX + 200, kBodyY);
    auto* fist = make<oFist>(statue->x, statue->y);
    // 3 here and 9 on the second fist tell the two apart: the statue must take the first fist's
    // speed and keep it.
    fist->spdReturn = 3;
    statue->on_fist(*fist);
    EXPECT_EQ(statue->moving, 1);
    EXPECT_EQ(statue->spdReturn, 3);
    EXPECT_EQ(fist->used, 1);
    EXPECT_EQ(fist->returning, 1);
    EXPECT_EQ(level_effects(1073).size(), 1u);

    // Already flying: a second fist changes nothing and is not used up.
    auto* second = make<oFist>(statue->x, statue->y);
    second->spdReturn = 9;
    statue->on_fist(*second);
    EXPECT_EQ(statue->spdReturn, 3);
    EXPECT_EQ(second->used, 0);

    // A spent fist and the ride's shot leave a standing statue alone.
    auto* other = make<oOneup>(kHeroX + 300, kBodyY);
    auto* spent = make<oFist>(other->x, other->y);
    spent->used = 1;
    other->on_fist(*spent);
    auto* shot = make<oVimbo_shot>(other->x, other->y);
    other->on_fist(*shot);
    EXPECT_EQ(other->moving, 0);
    EXPECT_EQ(shot->used, 0);
    EXPECT_EQ(shot->returning, 0);
}

TEST_F(OneupTest, TheThrownFistReachesTheStatueInTheCollisionStage) {
    floor_with_hero(kHeroX);
    auto* statue = make<oOneup>(kHeroX + 40, kFloorY - 26);
    const int id = statue->id;
    tap(kFist);
    // Hit, it flies back to the hero and is collected.
    bool hit = false;
    // gone(id) is tested before moving is read, because the pointer is no use once the statue is
    // collected.
    for (int i = 0; i < 20 && !gone(id) && !hit; ++i) {
        steps(1);
        hit = !gone(id) && statue->moving == 1;
    }
    EXPECT_TRUE(hit);
}

struct AimCase {
    double tiny;
    bool ducking;
    double aim; // from the hero's origin
};

TEST_F(OneupTest, AFlyingStatueAimsByTheHerosSizeAndDuckingAndSpeedsUpByOne) {
    const AimCase cases[] = {{2, false, -8}, {1, true, 8}, {1, false, -32}};
    for (const AimCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tiny " << c.tiny << " ducking " << c.ducking);
        fresh();
        oPlayer& h = floor_with_hero(kHeroX);
        if (c.ducking) hold(kDown);
        steps(2);
        h.tiny = c.tiny;
        auto* statue = make<oOneup>(kHeroX + 200, kBodyY - 60);
        statue->moving = 1;
        for (int k = 0; k < 3; ++k) {
            // The aim is taken from where the statue stood before it moved, so the position is
            // saved first. Speeds run 0, 1, 2 while spdReturn ends at 3: each step uses the value,
            // then raises it.
            const float sx = statue->x, sy = statue->y;
            steps(1);
            EXPECT_FLOAT_EQ(statue->speed, k); // the fist's return speed 0, then one more a step
            EXPECT_NEAR(statue->direction, point_direction(sx, sy, h.x, h.y + c.aim), 1e-3);
        }
        EXPECT_EQ(statue->spdReturn, 3);
        // The key must come up again, or the next case would start with a ducking hero.
        if (c.ducking) let_go(kDown);
    }
}

} // namespace
} // namespace kv::test
