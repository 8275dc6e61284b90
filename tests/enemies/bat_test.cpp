// The bat: it waits until it has been in view, then circles the hero for good on a closing
// circle, hurts on touch once closer than 120, and dies at one hit.
#include <cmath>

#include "effects/effect.h"
#include "enemies/bat.h"
#include "enemies/enemy_dead.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "enemy_fixture.h"
#include "engine/core/maths.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

class Bat : public EnemyTest {
  protected:
    void open(float hx = 100) {
        std::vector<std::string> rows = kOpen;
        for (auto& r : rows)
            r = r + r + r; // 1920 px wide, room to wait out of view
        level(rows, {{hx, 207}});
        hero()->freeze = 1;
    }
    oBat* bat(float x, float y, double t = 90) {
        auto* b = make<oBat>(x, y);
        b->t = t;
        return b;
    }
};

TEST_F(Bat, ItWaitsOutOfViewThenCirclesForGoodTurningToFaceTheHero) {
    open();
    const float right = camera_get_view_x(view_camera0) + 480;
    oBat* b = bat(right + 40, 100);
    steps(5);
    EXPECT_EQ(b->moving, 0);
    EXPECT_FLOAT_EQ(b->x, right + 40);
    EXPECT_EQ(b->image_xscale, -1);
    b->x = right + 32; // at the margin
    steps(1);
    EXPECT_EQ(b->moving, 1);
    steps(1);
    EXPECT_LT(b->x, right + 32);
    // Out of view again it goes on circling.
    b->x = right + 600;
    const float far = b->x;
    steps(2);
    EXPECT_EQ(b->moving, 1);
    EXPECT_LT(b->x, far);
    // Level with the hero it faces right.
    b->x = hero()->x;
    b->step();
    EXPECT_EQ(b->image_xscale, 1);
}

TEST_F(Bat, TheAngleRunsFrom1To360) {
    open();
    struct Case {
        double t, after;
    };
    for (const Case c : {Case{360, 1}, Case{359, 360}, Case{1, 2}}) {
        oBat* b = bat(3000, 100, c.t); // no hero needed for the angle
        b->step();
        EXPECT_EQ(b->t, c.after) << c.t;
        b->instance_destroy();
    }
    for (int i = 0; i < 50; ++i) {
        oBat* b = make<oBat>(100, 100);
        EXPECT_GE(b->t, 1);
        EXPECT_LE(b->t, 360);
        b->instance_destroy();
    }
}

TEST_F(Bat, ItGlidesAFifthOfTheWayAtMost4AndTheRadiusClosesTo50) {
    open();
    const float cy = hero()->y - 24;
    // Far from its orbit point: 4 px a step.
    oBat* b = bat(hero()->x + 300, cy, 89); // t 90 in its step: the point 128 to the right
    steps(1);
    EXPECT_NEAR(b->speed, 4, 1e-5);
    EXPECT_NEAR(b->x, hero()->x + 296, 1e-3);
    // Within 20 px: a fifth of the distance.
    b->x = static_cast<float>(hero()->x + b->dis + 10);
    b->y = cy;
    b->t = 89;
    steps(1);
    EXPECT_NEAR(b->speed, 2, 1e-3);
    // The radius loses 0.1 a circling step until it is no longer above 50, after 780 of them: the
    // sum then lies a hair above 50, which the tolerance counts as 50, so no 781st step takes it
    // to 49.9.
    steps(800);
    EXPECT_NEAR(b->dis, 50, 1e-6);
    const double closest = b->dis;
    steps(10);
    EXPECT_EQ(b->dis, closest);
    // With the hero still the bat runs on that circle about the point 24 above him.
    EXPECT_NEAR(point_distance(b->x, b->y, hero()->x, cy), 50, 3);
}

TEST_F(Bat, ItHurtsOnTouchOnlyOnceCloserThan120) {
    for (double dis : {125.0, 119.0}) {
        SCOPED_TRACE(dis);
        open();
        oBat* b = bat(hero()->x, hero()->y - 10);
        b->moving = 1;
        b->dis = dis;
        hero()->freeze = 0; // a frozen hero is never hurt
        steps(1);
        EXPECT_EQ(hurt(), dis < 120);
    }
}

TEST_F(Bat, OneHitKillsItWithBodyAndEyesThrownTheFistsWay) {
    for (double dir : {-1.0, 1.0}) {
        SCOPED_TRACE(dir);
        open(600);
        oBat* b = bat(300, 100);
        steps(1);
        audio_reset();
        const float bx = b->x, by = b->y;
        const double face = b->image_xscale;
        fist_at(bx, by, dir);
        steps(1);
        EXPECT_EQ(instance_number<oBat>(), 0);
        EXPECT_TRUE(audio_is_playing(snd_knock));
        ASSERT_EQ(instance_number<oEnemyDead>(), 1);
        oEnemyDead* body = first<oEnemyDead>();
        EXPECT_EQ(body->sprite_index, spr_bat_body);
        EXPECT_FLOAT_EQ(body->hspeed, 10 * dir);
        EXPECT_EQ(body->image_xscale, dir);
        ASSERT_EQ(instance_number<oGrumbletEyes>(), 1);
        oGrumbletEyes* eyes = first<oGrumbletEyes>();
        EXPECT_EQ(eyes->sprite_index, spr_bat_eyes);
        EXPECT_EQ(eyes->dirx, dir);
        EXPECT_EQ(eyes->image_xscale, face);
        EXPECT_FLOAT_EQ(eyes->ystart, by - 8);
    }
    // A spent fist passes through.
    open(600);
    oBat* b = bat(300, 100);
    oFist* f = fist_at(300, 100, 1);
    f->used = 1;
    steps(1);
    EXPECT_EQ(instance_number<oBat>(), 1);
    EXPECT_EQ(b->object_index, kind_of<oBat>());
}

} // namespace
} // namespace kv::test
