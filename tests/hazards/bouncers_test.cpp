// The bouncing, falling and medium prickly fruits, the stone head and the paint blob.
#include "hazard_fixture.h"
#include "hazards/bouncers.h"
#include "ids/sounds.h"

namespace kv::test {
namespace {

// Drives each hazard through small rooms built from text grids and checks its motion, sounds and
// end step by step. A test that tries several cases calls fresh() before building each room, so no
// instance or sound of one case reaches the next. Within a room the hazard is made, its fields are
// set to the situation wanted, and the world is stepped. The bounces() helper does the stepping
// itself and gathers the speeds after each bounce. An instance may be destroyed during a step, so
// its id is copied early and asked before the reference is read again.
class Bouncers : public HazardTest {
  protected:
    // The xspeeds (and upward speeds) a bouncer leaves its bounces with, over `limit` steps.
    template <class T>
    std::vector<double> bounces(T& b, int limit, std::vector<double>* up = nullptr);
};

template <class T> std::vector<double> Bouncers::bounces(T& b, int limit, std::vector<double>* up) {
    std::vector<double> xs;
    const int id = b.id;
    // Starting from the present speed means a bouncer that is already rising is not counted as
    // having bounced.
    double last = b.yspeed;
    for (int i = 0; i < limit && instance_exists(id); ++i) {
        steps(1);
        // The step may have destroyed the bouncer, so this comes before b is read.
        if (!instance_exists(id)) break;
        // A bounce shows as a change from falling or resting to rising between two steps.
        if (b.yspeed < 0 && last >= 0) {
            xs.push_back(b.xspeed);
            if (up) up->push_back(b.yspeed + b.grav); // gravity comes first in the next step
        }
        last = b.yspeed;
    }
    return xs;
}

TEST_F(Bouncers, ABouncingFruitWearsItsSpeedDownAndThenFallsThrough) {
    level(open_room(), 500, 207);
    auto& f = make<oPricklyBounce>(100, 150);
    f.xspeed = 2;
    f.yspeed = -2;
    const int id = f.id;
    // Each bounce takes half a pixel from the speed of 2, so the fourth leaves 0 and the fruit
    // then passes through the floor. The rise it starts with adds no entry.
    EXPECT_EQ(bounces(f, 400), (std::vector<double>{1.5, 1, 0.5, 0}));
    EXPECT_FALSE(alive(id)) << "fell through the floor and out of the room";
}

TEST_F(Bouncers, ABouncingFruitWithoutSpeedFallsStraightThrough) {
    level(open_room(), 500, 207);
    auto& f = make<oPricklyBounce>(100, 150);
    const int id = f.id;
    steps(1);
    // With no sideways speed there is nothing to wear down, so it is done after one step and the
    // floor gives no bounce.
    EXPECT_EQ(f.done, 1);
    EXPECT_TRUE(bounces(f, 300).empty());
    EXPECT_FALSE(alive(id));
}

TEST_F(Bouncers, TheWallSoundPlaysOnlyInView) {
    // The view goes with the hero: from x 80 the wall at 720 is out of sight, from x 900 it is in
    // view. The fruit turns back in both cases.
    for (float hx : {80.f, 900.f}) {
        SCOPED_TRACE(hx);
        fresh();
        std::vector<std::string> g = open_room(80);
        put(g, 45, 10, "#"); // a wall at x 720..735, y 160..175
        level(g, hx, 207);
        auto& f = make<oPricklyBounce>(706, 168);
        f.xspeed = 2;
        f.yspeed = -1;
        steps(1);
        EXPECT_EQ(f.xspeed, -2);
        EXPECT_EQ(playing(snd_wall), hx == 900 ? 1 : 0);
    }
}

TEST_F(Bouncers, TheCeilingStopsTheRiseOfEachAndTheFallOfTheBouncingFruitOnly) {
    std::vector<std::string> g = open_room();
    put(g, 0, 5, std::string(40, '#')); // a ceiling along y 80..95
    struct Case {
        int kind; // 0 bouncing fruit, 1 falling fruit, 2 stone head
        double yspeed;
        bool stopped;
    };
    for (Case c : {Case{0, -3, true}, Case{0, 1, true}, Case{1, -3, true}, Case{1, 1, false},
                   Case{2, -3, true}, Case{2, 1, false}}) {
        // Kind times ten plus speed gives each case its own label, such as 7 for the falling fruit
        // at -3.
        SCOPED_TRACE(c.kind * 10 + c.yspeed);
        fresh();
        level(g, 250, 207); // near enough for the stone head to stay in view
        Instance* b = nullptr;
        double* ys = nullptr;
        if (c.kind == 0) {
            auto& f = make<oPricklyBounce>(100, 100);
            f.xspeed = 1;
            b = &f, ys = &f.yspeed;
        } else if (c.kind == 1) {
            auto& f = make<oPricklyFall>(100, 100);
            // These flags put the fruit past its waiting and shaking, so it moves at once.
            f.stuck = 0, f.fall = 1;
            b = &f, ys = &f.yspeed;
        } else {
            auto& f = make<oStoneheadBounce>(100, 100);
            b = &f, ys = &f.yspeed;
        }
        *ys = c.yspeed;
        steps(1);
        EXPECT_EQ(*ys == 0, c.stopped);
        if (c.stopped) {
            // A stopped one is set a pixel down from where it was made, at 101 instead of 100.
            EXPECT_EQ(b->y, 101);
        }
    }
}

TEST_F(Bouncers, WaterOfKind19EndsAFruitWithASplashButTheOtherWatersDoNot) {
    for (char water : {'~', 'w', 'v', 'z'}) {
        SCOPED_TRACE(water);
        fresh();
        std::vector<std::string> g = open_room();
        // Row 13 is y 208 to 223. The row below is opened so that a fruit the water spares can
        // fall on.
        put(g, 0, 13, std::string(40, water));
        put(g, 0, 14, std::string(40, '.'));
        level(g, 300, 100);
        auto& f = make<oPricklyBounce>(100, 150);
        const int id = f.id;
        bool splashed = false;
        // The loop ends at y 224, the foot of the water's row, so a missing fruit was ended in the
        // water and not by leaving the room. The splash is looked for after every step because it
        // may not last.
        for (int i = 0; i < 60 && alive(id) && f.y < 224; ++i) {
            steps(1);
            splashed = splashed || effects(1082) > 0;
        }
        EXPECT_EQ(splashed, water == '~');
        EXPECT_EQ(alive(id), water != '~') << "gone in the water's row";
    }
}

TEST_F(Bouncers, AFallingFruitWaitsShakesFallsAndBouncesTwice) {
    level(open_room(), 117, 207); // 17 pixels to its side, below it
    auto& f = make<oPricklyFall>(100, 120);
    steps(20);
    EXPECT_EQ(f.fall, 0) << "the hero is more than 16 pixels to its side";
    // Exactly 16 pixels to the side is near enough; 17 was not.
    hero()->x = 116;
    steps(1);
    EXPECT_EQ(f.fall, 1);
    EXPECT_EQ(f.x, 101);
    std::vector<float> shake;
    for (int i = 0; i < 6; ++i) {
        steps(1);
        shake.push_back(f.x);
    }
    // It shakes a pixel to either side of 100, two steps on each side; the 101 seen above was the
    // first of its pair.
    EXPECT_EQ(shake, (std::vector<float>{101, 99, 99, 101, 101, 99}));
    // Once the shaking has begun, the hero's going away does not stop it.
    hero()->x = 400;
    const int released = step_until(
        w(), [&] { return f.stuck == 0; }, 60);
    // The shaking lasts 50 steps from its start, and six of them have already run.
    EXPECT_EQ(released, 50 - 6);
    const int id = f.id;
    EXPECT_EQ(bounces(f, 400).size(), 2u) << "then it falls through";
    EXPECT_FALSE(alive(id));
}

TEST_F(Bouncers, AFruitDroppedByGnatrixFallsAtOnceWithoutShaking) {
    level(open_room(), 400, 207);
    auto& f = make<oPricklyFall>(100, 60);
    f.image_xscale = -1;
    // With both flags set by hand the fruit skips its wait, so its x stays at 100 and alarm 1 is
    // never set.
    f.grav = 0.2, f.stuck = 0, f.fall = 1;
    float y0 = f.y;
    steps(5);
    EXPECT_GT(f.y, y0);
    EXPECT_EQ(f.x, 100);
    EXPECT_EQ(f.alarm[1], -1);
}

TEST_F(Bouncers, TheMediumFruitHopsOverPlainGroundOnly) {
    for (char ground : {'#', 'I', 'B', '/'}) {
        SCOPED_TRACE(ground);
        fresh();
        std::vector<std::string> g = open_room();
        // Both rows take the ground being tried, so no plain ground lies just under it to give a
        // hop.
        put(g, 0, 13, std::string(40, ground));
        put(g, 0, 14, std::string(40, ground));
        level(g, 400, 100);
        auto& f = make<oPricklyMedium>(100, 100);
        std::vector<double> up;
        bounces(f, 400, &up);
        if (ground == '#') {
            // Without this an empty list would pass the loop below unchecked. Each hop starts at
            // -4.5, and bounces() adds the gravity of 0.1, giving -4.4.
            ASSERT_GE(up.size(), 3u);
            for (double u : up)
                EXPECT_NEAR(u, -4.5 + 0.1, 1e-6);
        } else {
            EXPECT_TRUE(up.empty());
        }
    }
}

// Its hop is taken by a fruit that falls or stands still, also within the tolerance of the game's
// real comparisons below 0; one still rising passes.
TEST_F(Bouncers, TheMediumFruitHopsFromASpeedNotBelowRest) {
    struct Case {
        double yspeed;
        bool hops;
    };
    for (const Case c :
         {Case{1, true}, Case{0, true}, Case{-0.000005, true}, Case{-0.001, false}}) {
        SCOPED_TRACE(c.yspeed);
        fresh();
        level(open_room(), 400, 100);
        auto& f = make<oPricklyMedium>(100, 165); // the floor within its reach
        // Without gravity the speed tested is exactly the one set, and a fruit that does not hop
        // keeps it unchanged.
        f.grav = 0;
        f.yspeed = c.yspeed;
        steps(1);
        EXPECT_EQ(f.yspeed, c.hops ? -4.5 : c.yspeed);
    }
}

TEST_F(Bouncers, TheStoneHeadBouncesEightTimesEachHalfAPixelLower) {
    level(open_room(), 300, 207);
    auto& s = make<oStoneheadBounce>(100, 150);
    const int id = s.id;
    std::vector<double> heights;
    for (int i = 0; i < 600 && alive(id); ++i) {
        const double before = s.bounceHeight;
        steps(1);
        // The height is noted as it was before each drop, so the last entry, 1, stands for the
        // bounce that lowers it to 0.5. Asking alive first keeps a destroyed head from being read.
        if (alive(id) && s.bounceHeight < before) heights.push_back(before);
    }
    EXPECT_EQ(heights, (std::vector<double>{4.5, 4, 3.5, 3, 2.5, 2, 1.5, 1}));
}

TEST_F(Bouncers, ThePaintBlobHurtsThroughItsParentAndLivesOneRunOfItsAnimation) {
    level(open_room(), 300, 207);
    auto& b = make<oPaintblob>(200, 180);
    b.xspeed = 1;
    const int id = b.id;
    const int life = step_until(
        w(), [&] { return !alive(id); }, 200);
    EXPECT_NEAR(life, 60, 2);
    // The first blob is gone, so a new room puts another on the hero; an inviTimer of 80 is what a
    // hit leaves.
    fresh();
    level(open_room(), 300, 207);
    make<oPaintblob>(300, 190);
    steps(1);
    EXPECT_EQ(hero()->inviTimer, 80) << "hurt in this step";
}

} // namespace
} // namespace kv::test
