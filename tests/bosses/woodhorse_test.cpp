// The wooden horse: its crossings and braking, the bar it makes, the hoplites it lets out and
// its pupils.
//
// Alarm numbers as the runtime counts them: alarm 0 sets alarm 2 = 1, which fires in the same
// step, and alarm 1 = 600, which fires 599 steps later; alarm 1 sets alarm 3 = 120, fired 119
// steps after it.
#include <gtest/gtest.h>

#include "engine/core/maths.h"
#include "romama_fixture.h"

namespace kv::test {
namespace {

class Woodhorse : public RomamaStage {
  protected:
    oWoodhorse* h = nullptr;
    void begin(float x, double difficulty = 0, float hero_x = 100) {
        stage(hero_x, difficulty);
        h = make<oWoodhorse>(x, kHorseY);
    }
    // Steps until the horse has stopped; the steps taken.
    int until_stopped() {
        return until([&] { return real_eq(h->move, 0); }, 2000);
    }
};

// A crossing runs at 0.5 a step, brakes by 0.01 from the step that finds the horse past its
// line, and stops 50 steps later, 12.25 px on, with `side` reversed.
TEST_F(Woodhorse, CrossesBrakesAndStops) {
    struct Case {
        float x;
        double side;
        int steps;
        double stop_x;
    };
    const Case cases[] = {
        {100, 1, 313 + 50, 256.5 + 12.25}, // 313 steps to pass x 256
        {300, 1, 50, 300 + 12.25},         // beyond the line already: brakes at once
        {200, -1, 273 + 50, 63.5 - 12.25},
        {40, -1, 50, 40 - 12.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        begin(c.x);
        h->side = c.side;
        h->alarm[2] = 1;
        EXPECT_EQ(until_stopped(), c.steps);
        EXPECT_NEAR(h->x, c.stop_x, 0.01);
        EXPECT_DOUBLE_EQ(h->side, -c.side);
        EXPECT_NEAR(h->hspeed, 0, 1e-5); // 0 by the tolerance, single precision
        steps(30);
        EXPECT_NEAR(h->x, c.stop_x, 0.01); // it waits for the next alarm 2
    }
}

// Alarm 2 while braking puts the speed back to 0.5 the same way, and braking resumes at once;
// while resting it starts the crossing the other way.
TEST_F(Woodhorse, AlarmTwoWhileBrakingOrResting) {
    begin(300);
    h->alarm[2] = 1;
    steps(20);
    h->alarm[2] = 1;
    EXPECT_EQ(until_stopped(), 50);
    EXPECT_DOUBLE_EQ(h->side, -1);
    h->alarm[2] = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(h->move, 1);
    EXPECT_FLOAT_EQ(h->hspeed, -0.5f);
}

// Alarm 0 makes one bar (6 points, face 8) and starts the first crossing in the same step; a
// second alarm 0 neither makes another bar nor refills it. The first release begins 599 steps
// later.
TEST_F(Woodhorse, AlarmZeroMakesOneBarAndStartsTheFight) {
    begin(100);
    h->alarm[0] = 1;
    steps(1);
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 6);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hpmax, 6);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 8);
    EXPECT_DOUBLE_EQ(h->move, 1);
    EXPECT_FLOAT_EQ(h->hspeed, 0.5f);
    EXPECT_EQ(until([&] { return real_eq(h->hoplite, 1); }), 599);
    set_bar_hp(3);
    h->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 3);
}

// One plain hoplite in the normal fight; with bossdifficulty 1 a hard one 120 steps after the
// first release began. Each comes out in the release's 24th step, where the horse then stands.
TEST_F(Woodhorse, ReleasesOneHopliteOrTwo) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        begin(100, difficulty);
        h->alarm[1] = 1;
        h->alarm[2] = 1; // crossing as it lets them out
        float before = h->x;
        int n = 0;
        while (instance_number<oHiplite>() == 0 && n < 100) {
            before = h->x;
            steps(1);
            ++n;
        }
        EXPECT_EQ(n, 24);
        const oHiplite* first_out = first<oHiplite>();
        ASSERT_NE(first_out, nullptr);
        EXPECT_FLOAT_EQ(first_out->x, before - 72);
        EXPECT_FLOAT_EQ(first_out->y, kHorseY + 12);
        EXPECT_DOUBLE_EQ(h->hoplite, 0);
        steps(500);
        EXPECT_EQ(instance_number<oHiplite>(), 1);
        EXPECT_EQ(instance_number<oHiplite_hard>(), difficulty == 1 ? 1 : 0);
        EXPECT_DOUBLE_EQ(h->hardhoplite, difficulty);
    }
}

// Once the hard hoplite is ordered, every release brings out a hard one.
TEST_F(Woodhorse, AfterTheHardOrderEveryReleaseIsHard) {
    begin(100, 1);
    h->alarm[3] = 1;
    steps(30);
    h->alarm[1] = 1;
    steps(30);
    EXPECT_EQ(instance_number<oHiplite_hard>(), 2);
    EXPECT_EQ(instance_number<oHiplite>(), 0);
}

// The pupils sit 2 px from their centres towards the hero's (x, y - 24), or on the centres with
// no hero; the climbing-out figure is drawn only during a release.
TEST_F(Woodhorse, PupilsLookAtTheHero) {
    begin(100, 0, 300);
    auto pupils = drawing(*h, "draw_sprite");
    ASSERT_EQ(pupils.size(), 2u);
    const double d = point_direction(100 + 43, kHorseY - 30, hero()->x, hero()->y - 24);
    EXPECT_NEAR(pupils[0].args[2], 143 + lengthdir_x(2, d), 1e-3);
    EXPECT_NEAR(pupils[0].args[3], kHorseY - 30 + lengthdir_y(2, d), 1e-3);
    EXPECT_EQ(pupils[0].args[0], 440);
    EXPECT_EQ(pupils[0].args[1], 1);
    begin(100, 0, -1);
    pupils = drawing(*h, "draw_sprite");
    ASSERT_EQ(pupils.size(), 2u);
    EXPECT_NEAR(pupils[0].args[2], 143, 1e-3);
    EXPECT_NEAR(pupils[1].args[2], 150, 1e-3);
    EXPECT_NEAR(pupils[1].args[3], kHorseY - 29, 1e-3);
}

} // namespace
} // namespace kv::test
