// The stone pile: the fist at its top, the side the stones fall to, the cooldown and its wobble.
// Alarm 0 is set in the step: it fires 300 steps later.
#include "bosses/bouldrek/bouldrek.h"
#include "bouldrek_fixture.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

constexpr int kIdle = spr_stonepile, kRight = spr_stonepile_right1, kLeft = spr_stonepile_left1,
              kWobbleRight = spr_stonepile_right2, kWobbleLeft = spr_stonepile_left2;
constexpr double kTopX = kPileX + 8, kTopY = kArenaFloorY - 206;

class Pile : public BouldrekTest {
  protected:
    void SetUp() override {
        BouldrekTest::SetUp();
        arena(true, 120, 95);
    }
    oFist* fist_on_top(double x = kTopX, double y = kTopY) { return fist_at(x, y, 1); }
    bool bounced(const oFist* f) {
        return real_eq(f->used, 1) && real_eq(f->returning, 1) && real_eq(f->noring, 1);
    }
};

TEST_F(Pile, OnlyTheCircleAtItsTopTakesAFreshFistWhileIdle) {
    // The fist's box measured once, to place its nearest edge just inside and just outside the
    // circle of radius 32.
    oFist* probe = fist_on_top();
    const double left_of_origin = probe->x - probe->bbox_left();
    probe->instance_destroy();
    steps(1);
    pile->sprite_index = kIdle;
    pile->alarm[0] = -1;
    pile->cooldown = 0;

    struct Case {
        const char* what;
        double x, y, used;
        int sprite;
        bool bounces;
    };
    for (const Case c :
         {Case{"the centre", kTopX, kTopY, 0, kIdle, true},
          Case{"just inside the edge", kTopX + 31 + left_of_origin, kTopY, 0, kIdle, true},
          Case{"just outside the edge", kTopX + 33 + left_of_origin, kTopY, 0, kIdle, false},
          Case{"the lower part", kTopX, kArenaFloorY - 100, 0, kIdle, false},
          Case{"a used fist", kTopX, kTopY, 1, kIdle, false},
          Case{"a pile still throwing", kTopX, kTopY, 0, kRight, false}}) {
        pile->sprite_index = c.sprite;
        pile->image_index = 0;
        pile->cooldown = 0;
        pile->alarm[0] = -1;
        audio_reset();
        oFist* f = fist_on_top(c.x, c.y);
        f->used = c.used;
        const int before = effects(1073);
        steps(1);
        EXPECT_EQ(bounced(f), c.bounces) << c.what;
        EXPECT_EQ(voices(snd_fist_bounce), c.bounces ? 1 : 0) << c.what;
        EXPECT_EQ(effects(1073) - before, c.bounces ? 1 : 0) << c.what;
        EXPECT_EQ(pile->sprite_index, c.bounces ? kRight : c.sprite) << c.what;
        EXPECT_DOUBLE_EQ(pile->cooldown, c.bounces ? 1 : 0) << c.what;
        f->instance_destroy();
    }
}

TEST_F(Pile, TheHerosFacingAndTheCooldownPickTheThrowAndEachPlaysOutToIdle) {
    struct Case {
        double dirx, cooldown;
        std::vector<int> sprites; // from the hit until idle again
    };
    for (const Case& c :
         {Case{1, 0, {kRight, kWobbleRight, kIdle}}, Case{1, 1, {kWobbleLeft, kIdle}},
          Case{-1, 0, {kLeft, kWobbleLeft, kIdle}}, Case{-1, 1, {kWobbleRight, kIdle}}}) {
        pile->sprite_index = kIdle;
        pile->cooldown = c.cooldown;
        hero()->dirx = c.dirx;
        oFist* f = fist_on_top();
        steps(1);
        f->instance_destroy();
        std::vector<int> seen{pile->sprite_index};
        ASSERT_GT(step_until(
                      w(),
                      [&] {
                          if (pile->sprite_index != seen.back()) seen.push_back(pile->sprite_index);
                          return pile->sprite_index == kIdle;
                      },
                      100),
                  0);
        EXPECT_EQ(seen, c.sprites) << "dirx " << c.dirx << " cooldown " << c.cooldown;
    }
}

TEST_F(Pile, AWobbleRestartsTheCooldownAndTheSmallFormStopsIt) {
    oFist* f = fist_on_top();
    steps(1);
    f->instance_destroy();
    EXPECT_EQ(pile->alarm[0], 300);
    ASSERT_GT(step_until(
                  w(), [&] { return pile->sprite_index == kIdle; }, 100),
              0);
    steps(10);
    f = fist_on_top();
    steps(1); // a wobble, and 300 steps again from here
    f->instance_destroy();
    EXPECT_EQ(pile->sprite_index, kWobbleLeft);
    steps(299);
    EXPECT_DOUBLE_EQ(pile->cooldown, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(pile->cooldown, 0);

    // Once the small form is out, no hit starts the cooldown; one already running still ends.
    ASSERT_GT(step_until(
                  w(), [&] { return pile->sprite_index == kIdle; }, 100),
              0);
    pile->smallTime = 1;
    pile->cooldown = 1;
    pile->alarm[0] = 20;
    f = fist_on_top();
    steps(1);
    f->instance_destroy();
    EXPECT_EQ(pile->sprite_index, kWobbleLeft);
    EXPECT_LT(pile->alarm[0], 20);
    steps(20);
    EXPECT_DOUBLE_EQ(pile->cooldown, 0);
    ASSERT_GT(step_until(
                  w(), [&] { return pile->sprite_index == kIdle; }, 100),
              0);
    f = fist_on_top();
    steps(1);
    EXPECT_EQ(pile->sprite_index, kRight);
    EXPECT_DOUBLE_EQ(pile->cooldown, 0);
    EXPECT_EQ(pile->alarm[0], -1);
}

// A fist left behind by a hero gone in the same step still bounces and starts the cooldown, but
// picks no side.
TEST_F(Pile, WithoutAHeroTheFistBouncesButTheStonesStay) {
    oFist* f = fist_on_top();
    hero()->instance_destroy();
    pile->step();
    EXPECT_TRUE(bounced(f));
    EXPECT_EQ(pile->sprite_index, kIdle);
    EXPECT_DOUBLE_EQ(pile->cooldown, 1);
    EXPECT_EQ(pile->alarm[0], 300);
}

} // namespace
} // namespace kv::test
