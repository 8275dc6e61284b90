// The lava balls, their parts, and the snowballs with their sender.
#include "hazard_fixture.h"

#include "core/globals.h"
#include "effects/effect.h"
#include "hazards/snowballs.h"
#include "ids/sounds.h"

namespace kv::test {
namespace {

class Balls : public HazardTest {};

TEST_F(Balls, ABallBreaksAtAWallAtNoBouncesLeftAndInsideAWallStillHurtingAndMoving) {
    struct Case {
        const char* what;
        float x, y;
        double dirx, hp;
        int breaks_in; // steps until it breaks
    };
    for (Case c :
         {Case{"bounces in place without end", 100, 190, 0, -1, -1},
          Case{"no bounces to begin with", 100, 200, 0, 0, 1},
          Case{"one bounce", 100, 200, 0, 1, 2}, Case{"inside a wall", 8, 216, 0, -1, 1}}) {
        SCOPED_TRACE(c.what);
        fresh();
        level(open_room(), 400, 207);
        auto& b = make<oLavaball>(c.x, c.y);
        b.hp = c.hp;
        b.dirx = c.dirx;
        const int id = b.id;
        const int broke = step_until(
            w(), [&] { return !alive(id); }, 120);
        EXPECT_EQ(broke, c.breaks_in);
        if (broke > 0) {
            EXPECT_EQ(instance_number<oLavapart>(), 6);
            EXPECT_EQ(effects(1077), 1);
        }
    }
    // Breaking on the hero: it still hurts, and moves once more.
    fresh();
    level(open_room(), 300, 207);
    auto& b = make<oLavaball>(300, 190);
    b.hp = 0;
    b.yspeed = 3;
    steps(1);
    EXPECT_EQ(hero()->inviTimer, 80);
}

TEST_F(Balls, ABallAheadOfAWallBreaks) {
    std::vector<std::string> g = open_room();
    put(g, 12, 11, "#"); // x 192..207, y 176..191
    level(g, 400, 207);
    auto& b = make<oLavaball>(186, 184);
    b.dirx = 1;
    b.grav = 0;
    const int id = b.id;
    // At 1.5 pixels a step it reaches x 191, one pixel short of the wall, in its fourth step.
    EXPECT_EQ(step_until(
                  w(), [&] { return !alive(id); }, 20),
              5);
}

TEST_F(Balls, TheMediumBallTakesFistPointsByTheFistAndChargeUnlessItHasABounceCount) {
    struct Case {
        double hp, fistType, storepower;
        std::vector<double> fisthp; // after each punch
    };
    for (Case c : {Case{-1, 0, 10, {4, 3, 2, 1, 0}}, Case{-1, 0, 30, {3, 1, -1}},
                   Case{-1, 1, 30, {2, -1}}, Case{1, 0, 30, {5, 5}}}) {
        SCOPED_TRACE(c.storepower + c.hp);
        fresh();
        level(open_room(), 400, 207);
        global.fistType = c.fistType;
        auto& b = make<oLavaballMedium>(100, 100);
        b.hp = c.hp;
        std::vector<double> left;
        for (size_t i = 0; i < c.fisthp.size(); ++i) {
            b.on_fist(fist_at(100, 100, 1, c.storepower));
            left.push_back(b.fisthp);
        }
        EXPECT_EQ(left, c.fisthp);
        EXPECT_EQ(b.image_speed, c.hp < 0 ? 1 : 0) << "the hurt animation plays";
        steps(1);
        EXPECT_EQ(instance_number<oLavaballMedium>(), c.hp < 0 ? 0 : 1);
        global.fistType = 0;
    }
}

TEST_F(Balls, OnIcySlopesTheSmallBallTurnsAndTheMediumBallDoesNot) {
    for (int size : {0, 1}) {
        SCOPED_TRACE(size);
        fresh();
        std::vector<std::string> g = open_room();
        put(g, 0, 13, std::string(40, '}')); // icy slopes rising to the right
        level(g, 400, 100);
        double *dirx = nullptr, *yspeed = nullptr;
        if (size == 0) {
            auto& b = make<oLavaball>(100, 180);
            dirx = &b.dirx, yspeed = &b.yspeed;
        } else {
            auto& b = make<oLavaballMedium>(100, 160);
            dirx = &b.dirx, yspeed = &b.yspeed;
        }
        // The first bounce on the slope sets the direction, or for the medium ball keeps it.
        ASSERT_GT(step_until(
                      w(), [&] { return *yspeed < 0; }, 40),
                  0)
            << "the ball never bounced";
        EXPECT_EQ(*yspeed, -4.5);
        EXPECT_EQ(*dirx, size == 0 ? -1 : 0);
    }
}

TEST_F(Balls, TheBigBallLosesHalfAPixelPerFlatBounceAndIsPushedAwayFromTheFist) {
    level(open_room(), 400, 100);
    auto& b = make<oLavaballBig>(100, 150);
    b.xspeed = 0.3;
    const int steps_to_bounce = step_until(
        w(), [&] { return b.yspeed < -2; }, 100);
    ASSERT_GT(steps_to_bounce, 0);
    EXPECT_EQ(b.yspeed, -3) << "the big ball bounces at 3 pixels a step";
    EXPECT_NEAR(b.xspeed, -0.2, 1e-9);
    // A speed within the tolerance of 0 counts as none: the bounce leaves it, not passing 0.
    for (double hair : {0.000004, -0.000004}) {
        b.xspeed = hair;
        b.yspeed = 1;
        ASSERT_GT(step_until(
                      w(), [&] { return b.yspeed < -2; }, 100),
                  0);
        EXPECT_EQ(b.xspeed, hair);
    }
    // A punch from its right while it moves right sets its speed, leftward.
    b.xspeed = 2;
    b.on_fist(fist_at(b.x + 10, b.y, -1, 10));
    EXPECT_EQ(b.xspeed, -1);
    b.on_fist(fist_at(b.x - 10, b.y, 1, 30));
    EXPECT_EQ(b.xspeed, 1.5);
}

TEST_F(Balls, ASenderReleasesASnowballEvery240StepsThatBouncesInPlace) {
    level(open_room(), 150, 207);
    make<oSnowballsender>(100, 120);
    steps(239);
    EXPECT_EQ(instance_number<oSnowball>(), 0);
    steps(1);
    ASSERT_EQ(instance_number<oSnowball>(), 1);
    steps(240);
    EXPECT_EQ(instance_number<oSnowball>(), 2);
    for (oSnowball* s : with<oSnowball>()) {
        EXPECT_EQ(s->dirx, 0);
        EXPECT_EQ(s->x, 100);
    }
}

TEST_F(Balls, ASnowballBurstsAndIsPunchedWithItsSoundOnlyInView) {
    std::vector<std::string> g = open_room(120);
    put(g, 12, 11, "#"); // walls around the balls' places
    put(g, 92, 11, "#");
    for (float at : {200.f, 1480.f}) { // in view, far out of it
        for (bool punch : {false, true}) {
            SCOPED_TRACE(std::to_string(at) + (punch ? " punched" : " burst"));
            fresh();
            level(g, 60, 207);
            auto& s = make<oSnowball>(at, 184);
            s.dirx = 1;
            s.grav = 0;
            if (punch) {
                s.dirx = 0;
                s.on_fist(fist_at(at, 184));
            }
            steps(1);
            EXPECT_EQ(instance_number<oSnowball>(), 0);
            EXPECT_EQ(playing(snd_break), at < 500 ? 1 : 0);
            EXPECT_EQ(instance_number<oFlyPart>(), punch ? 0 : 10);
            EXPECT_EQ(effects(1081), 1);
        }
    }
}

} // namespace
} // namespace kv::test
