// The motion variables: every write of hspeed, vspeed, speed or direction updates the other pair
// at once, so later writes and reads in the same handler build on the new motion.
#include <gtest/gtest.h>

#include <functional>

#include "engine/runner/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

// Runs the handler under test in its step.
struct tMover : Instance {
    // Must be set before the first step after creation: calling an empty std::function throws.
    std::function<void(tMover&)> code;
    void step() override { code(*this); }
};
KindRegistration<tMover> reg_tMover("tMover", [](auto& k) {
    k.props({9800, -1, -1, 0, false, true, false});
});

struct Motion {
    // The direction is in degrees, counterclockwise, with y growing downwards: 90 is up (negative
    // v) and 270 is down.
    float h, v, s, d;
};

struct WriteCase {
    const char* name;
    std::function<void(tMover&)> code; // run in a step, starting from speed 2 to the right
    Motion expect;
};

TEST(MotionTest, EachWriteUpdatesThePartnersAtOnce) {
    test::ensure_kinds();
    const WriteCase cases[] = {
        {"speed, then hspeed turned",
         [](tMover& i) {
             // The speed goes from 2 to 3 and takes hspeed with it, so the next line turns 3 and
             // not the old 2.
             i.speed += 1;
             i.hspeed = -i.hspeed;
         },
         {-3, 0, 3, 180}},
        {"hspeed and vspeed, then speed",
         [](tMover& i) {
             i.hspeed = 3;
             i.vspeed = 4;
             // 3 and 4 make speed 5; doubling it to 10 keeps the heading and scales the components
             // to 6 and 8.
             i.speed = 10;
         },
         {6, 8, 10, 306.869898f}},
        {"direction, then vspeed",
         [](tMover& i) {
             i.direction = 90;
             i.vspeed = 2;
         },
         {0, 2, 2, 270}},
        {"stopped by speed, then hspeed",
         [](tMover& i) {
             i.speed = 0;
             i.hspeed = 0.5f;
         },
         {0.5f, 0, 0.5f, 0}},
        {"a read right after a write",
         [](tMover& i) {
             // The speed is sqrt(4 + 2.25) = 2.5 at once, and that is the value hspeed receives.
             i.vspeed = -1.5f;
             i.hspeed = i.speed;
         },
         {2.5f, -1.5f, 2.915476f, 30.963757f}},
        {"compound writes, direction past a turn",
         [](tMover& i) {
             i.hspeed += 1;
             i.vspeed -= 4;
             // The components are 3 and -4, so the speed goes from 5 to 10. The heading 53.13 +
             // 450 = 503.13 is then brought back into one turn: 143.13.
             i.speed *= 2;
             i.direction += 450;
         },
         {-8, -6, 10, 143.130102f}},
        {"increments",
         [](tMover& i) {
             i.hspeed++;
             i.vspeed--;
             i.speed--;
         },
         {2.051317f, -0.683772f, 2.162278f, 18.434949f}},
        {"a negative direction", [](tMover& i) { i.direction = -90; }, {0, 2, 2, 270}},
        {"a standstill keeps its heading",
         [](tMover& i) {
             i.hspeed = -3;
             // With both components 0 there is no heading to compute, so the last one, 180, is
             // kept. The new speed of 1 therefore points left.
             i.hspeed = 0;
             i.speed = 1;
         },
         {-1, 0, 1, 180}},
        {"by name",
         [](tMover& i) {
             // Setting by name goes through the same updates: 3 down and then 4 left make speed 5.
             instance_set(i, "direction", Value(270.0));
             instance_set(i, "speed", Value(3.0));
             instance_set(i, "hspeed", Value(-4.0));
         },
         {-4, 3, 5, 216.869898f}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.start(0);
        auto* i = instance_create_layer<tMover>(100, 100, "Instances");
        // Also sets speed 2 and direction 0, the start from which each case is worked out.
        i->hspeed = 2;
        i->code = c.code;
        w.run_step();
        EXPECT_NEAR(i->hspeed, c.expect.h, 1e-4);
        EXPECT_NEAR(i->vspeed, c.expect.v, 1e-4);
        EXPECT_NEAR(i->speed, c.expect.s, 1e-4);
        EXPECT_NEAR(i->direction, c.expect.d, 1e-4);
        // The position moved by the final components.
        EXPECT_NEAR(i->x, 100 + c.expect.h, 1e-4);
        EXPECT_NEAR(i->y, 100 + c.expect.v, 1e-4);
    }
}

} // namespace
} // namespace kv
