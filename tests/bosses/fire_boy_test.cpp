// The fire boy: its start one step after creation, the bobbing and the hops, the turn past a
// room edge, its end, and its contact hurt.
#include <gtest/gtest.h>

#include "romama_fixture.h"

namespace kv::test {
namespace {

class FireBoy : public RomamaStage {
  protected:
    oFireBoy* boy(double x, double y, double type, double dir = -1) {
        auto* b = make<oFireBoy>(x, y);
        b->type = type;
        b->dir = dir;
        return b;
    }
};

// Its maker's settings take, because it waits one step; then it rises at 2 and travels at 2
// (3 with bossdifficulty 1). A bobbing flame on its line counts as below it: -2 becomes -2.2.
TEST_F(FireBoy, StartsOneStepAfterItsMaker) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        stage(-1, difficulty);
        auto* b = boy(200, 100, 0, 1);
        EXPECT_DOUBLE_EQ(b->yy, 100);
        steps(1);
        EXPECT_FLOAT_EQ(b->hspeed, difficulty == 1 ? 3 : 2);
        EXPECT_FLOAT_EQ(b->vspeed, -2.2f);
        EXPECT_FLOAT_EQ(b->x, 200 + b->spd); // it moves in the step of its alarm
    }
}

// The bobbing flame is pulled back to its line; the hopping one falls and hops off it at -2.
TEST_F(FireBoy, BobsOrHops) {
    stage(-1);
    auto* bob = boy(200, 100, 0);
    auto* hop = boy(200, 100, 1);
    double bob_low = 100, hop_low = 100;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        bob_low = std::max(bob_low, static_cast<double>(bob->y));
        hop_low = std::max(hop_low, static_cast<double>(hop->y));
    }
    EXPECT_LT(bob_low, 100 + 12);
    EXPECT_GT(bob_low, 100);
    EXPECT_FLOAT_EQ(hop->gravity, 0.1f);
    EXPECT_LT(hop_low, 100 + 3);
    EXPECT_GT(hop_low, 100);
}

// The turn comes at 16 px beyond a room edge, the bound included: up 0, the return line, the
// mirror and the way back. The end comes past the other edge, the bound excluded.
TEST_F(FireBoy, TurnsPastTheEdgeAndEndsPastTheOther) {
    struct Case {
        double type, fireheight;
        double line;
    };
    const Case cases[] = {{0, 1, 176}, {0, -1, 208}, {1, 1, 216}, {1, -1, 216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.fireheight);
        stage(-1);
        auto* b = boy(-14, 100, c.type);
        b->fireheight = c.fireheight;
        b->image_xscale = 1;
        steps(1); // its alarm: off at -2 a step, from x -14 to -16 in this step
        EXPECT_DOUBLE_EQ(b->up, 1);
        steps(1); // the step finds x = -16
        EXPECT_DOUBLE_EQ(b->up, 0);
        EXPECT_FLOAT_EQ(b->hspeed, 2);
        EXPECT_FLOAT_EQ(b->image_xscale, -1);
        EXPECT_DOUBLE_EQ(b->yy, c.line);
        if (c.type == 0) {
            EXPECT_FLOAT_EQ(b->vspeed, -3);
        }
        const int id = b->id;
        b->x = static_cast<float>(room_width() + 16);
        b->hspeed = 0;
        steps(1);
        EXPECT_TRUE(instance_exists(id));
        b->x += 1;
        steps(1);
        EXPECT_FALSE(instance_exists(id));
    }
}

// In the return pass the hopping flame hops at -4 for fireheight 1, -3 otherwise.
TEST_F(FireBoy, ReturnHopsByFireheight) {
    for (double height : {1.0, -1.0}) {
        stage(-1);
        auto* b = boy(100, 100, 1);
        b->fireheight = height;
        b->up = 0;
        b->yy = 216;
        steps(1);
        b->y = 220;
        steps(1);
        EXPECT_FLOAT_EQ(b->vspeed, (height == 1 ? -4 : -3) + 0.1f);
    }
}

// It hurts a hero who can be hurt, and goes on; an invincible hero it passes.
TEST_F(FireBoy, HurtsOnContact) {
    stage(160, 0, true);
    auto* b = boy(160, kStageFloor - 20, 0);
    const int id = b->id;
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_TRUE(instance_exists(id));
    const double health = global.healthCurrent;
    steps(1);
    EXPECT_DOUBLE_EQ(global.healthCurrent, health);
}

} // namespace
} // namespace kv::test
