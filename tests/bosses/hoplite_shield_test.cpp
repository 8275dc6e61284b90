// The hoplite's shield and the platform a punch makes of it.
#include <gtest/gtest.h>

#include "ids/sounds.h"
#include "romama_fixture.h"

namespace kv::test {
namespace {

class HopliteShield : public RomamaStage {};

// Flung at -3 upward and 5 sideways it rises for 30 steps and drifts for 50, spinning by
// 10 x dirx a step; then it hangs still. With dirx 0 it does not spin.
TEST_F(HopliteShield, RisesDriftsAndHangsSpinning) {
    for (double dirx : {-1.0, 0.0}) {
        SCOPED_TRACE(dirx);
        stage(-1);
        auto* s = make<oHoplite_shield>(100, 191);
        s->dirx = dirx;
        s->hspeed = 5;
        steps(30);
        EXPECT_NEAR(s->vspeed, 0, 1e-5);
        EXPECT_NEAR(s->y, 191 - 43.5, 0.05); // its own step slows it before its first move
        steps(20);
        EXPECT_NEAR(s->hspeed, 0, 1e-5);
        EXPECT_NEAR(s->x, 100 + 122.5, 0.05);
        const float x = s->x, y = s->y;
        steps(20);
        EXPECT_FLOAT_EQ(s->x, x);
        EXPECT_FLOAT_EQ(s->y, y);
        EXPECT_NEAR(s->image_angle, 70 * 10 * dirx, 1e-3);
    }
}

// The step holds it between x 0 and 320.
TEST_F(HopliteShield, StaysOverTheStage) {
    stage(-1);
    auto* s = make<oHoplite_shield>(400, 150);
    steps(1);
    EXPECT_FLOAT_EQ(s->x, 320);
    s->x = -40;
    steps(1);
    EXPECT_FLOAT_EQ(s->x, 0);
}

// A fresh fist on a fresh shield: two sounds, the puff at the fist, the fist back, and a
// platform at the shield's exact place in the same step. A returning shield only bounces it;
// a used fist does nothing.
TEST_F(HopliteShield, APunchMakesAPlatform) {
    for (double unpunch : {0.0, 1.0}) {
        SCOPED_TRACE(unpunch);
        stage(60);
        auto* s = make<oHoplite_shield>(100, 150);
        s->unpunch = unpunch;
        s->vspeed = 0;
        const int id = s->id;
        oFist* f = fist_at(100, 150, 1);
        steps(1);
        EXPECT_DOUBLE_EQ(f->used, 1);
        EXPECT_DOUBLE_EQ(f->returning, 1);
        EXPECT_EQ(voices(snd_fist_bounce), 1);
        EXPECT_EQ(voices(snd_magic), 1);
        EXPECT_EQ(effects(1073), 1);
        EXPECT_EQ(instance_exists(id), unpunch == 1);
        EXPECT_EQ(instance_number<oHoplite_shieldplat>(), unpunch == 0 ? 1 : 0);
        if (unpunch == 0) {
            EXPECT_FLOAT_EQ(first<oHoplite_shieldplat>()->x, 100);
            EXPECT_FLOAT_EQ(first<oHoplite_shieldplat>()->y, 150);
        }
    }
    stage(60);
    make<oHoplite_shield>(100, 150)->vspeed = 0;
    oFist* f = fist_at(100, 150, 1);
    f->used = 1;
    steps(1);
    EXPECT_EQ(instance_number<oHoplite_shieldplat>(), 0);
    EXPECT_EQ(voices(snd_magic), 0);
}

// Called back, a returning shield flies at 3 a step to 32 px in front of and above the first
// plain hoplite and gives every plain hoplite its shield once closer than 8 px; with no
// hoplite it stays.
TEST_F(HopliteShield, FliesBackWhenCalled) {
    stage(-1);
    auto* h = standing<oHiplite>(100, 1, 452);
    h->shield = 0;
    h->canAttack = 0;
    auto* s = make<oHoplite_shield>(100 + 32 + 8, kStageFloor - 32);
    s->unpunch = s->move = 1;
    s->vspeed = 0;
    const int id = s->id;
    steps(1); // exactly 8 px away: it flies on
    EXPECT_TRUE(instance_exists(id));
    EXPECT_FLOAT_EQ(s->speed, 3);
    steps(1);
    EXPECT_FALSE(instance_exists(id));
    EXPECT_DOUBLE_EQ(h->shield, 1);
    h->instance_destroy();
    auto* alone = make<oHoplite_shield>(200, 100);
    alone->unpunch = alone->move = 1;
    alone->speed = 0;
    steps(10);
    EXPECT_FLOAT_EQ(alone->x, 200);
    EXPECT_FLOAT_EQ(alone->y, 100);
}

// The platform springs level from -19 degrees, and the hero stands on it.
TEST_F(HopliteShield, ThePlatformSpringsLevelAndHoldsTheHero) {
    stage(-1);
    auto* p = make<oHoplite_shieldplat>(160, 150);
    steps(1);
    EXPECT_FLOAT_EQ(p->image_angle, -19);
    EXPECT_FLOAT_EQ(p->image_xscale, -1);
    steps(19);
    EXPECT_FLOAT_EQ(p->image_angle, 0);
    steps(5);
    EXPECT_FLOAT_EQ(p->image_angle, 0);
    make<oPlayer>(160, 110);
    steps(60);
    EXPECT_FLOAT_EQ(hero()->y, 150);
    EXPECT_DOUBLE_EQ(hero()->onGround, 1);
}

} // namespace
} // namespace kv::test
