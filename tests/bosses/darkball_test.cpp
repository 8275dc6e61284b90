// The dark ball: its hits on the hero and on the ground, its trail and its end outside the room.
#include "gloomkin_fixture.h"
#include "ids/sounds.h"
#include "terrain/blocks.h"

namespace kv::test {
namespace {

constexpr int kTrail = 191, kBurst = 1077;

TEST_F(GloomkinTest, ADarkBallHurtsTheHeroAndBurstsOnHim) {
    level(arena(), std::pair<float, float>{100, kArenaFloor});
    auto* ball = make<oDarkball>(100, 200);
    const int id = ball->id;
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_EQ(instance_find<oDarkball>(id), nullptr);
    EXPECT_EQ(effects(kBurst), 1);
    EXPECT_EQ(voices(snd_burst), 1);
}

TEST_F(GloomkinTest, ADarkBallFliesOnThroughAHeroWhoCannotBeHurt) {
    level(arena(), std::pair<float, float>{100, kArenaFloor});
    hero()->inviTimer = 30;
    auto* ball = make<oDarkball>(100, 200);
    ball->hspeed = 1;
    steps(2);
    EXPECT_FLOAT_EQ(ball->x, 102);
    EXPECT_EQ(effects(kBurst), 0);
}

// Only the solid tiles (1, 9 and 17) stop a ball; a block object does not either.
TEST_F(GloomkinTest, OnlySolidTilesBurstADarkBall) {
    struct Case {
        char tile;
        bool bursts;
    };
    for (const Case c : {Case{'#', true}, Case{'I', true}, Case{'B', true}, Case{'=', false},
                         Case{'i', false}, Case{'b', false}, Case{'~', false}, Case{'.', false}}) {
        std::vector<std::string> rows = arena();
        rows[5][5] = c.tile;
        level(rows);
        auto* ball = make<oDarkball>(88, 88);
        const int id = ball->id;
        steps(1);
        EXPECT_EQ(instance_find<oDarkball>(id) == nullptr, c.bursts) << "tile " << c.tile;
        EXPECT_EQ(effects(kBurst), c.bursts ? 1 : 0) << "tile " << c.tile;
    }
    level(arena());
    make<oBlock>(80, 80);
    auto* ball = make<oDarkball>(88, 88);
    const int id = ball->id;
    steps(1);
    EXPECT_NE(instance_find<oDarkball>(id), nullptr) << "a block";
}

// Both hit tests run in the step: the hero is hurt once, the burst puff and sound come twice.
TEST_F(GloomkinTest, ADarkBallOnTheHeroAndASolidTileAtOnceHurtsOnceAndBurstsTwice) {
    level(arena(), std::pair<float, float>{100, kArenaFloor});
    const double health = global.healthCurrent + global.healthBonus;
    make<oDarkball>(100, 225); // in the floor, touching the hero's feet
    steps(1);
    EXPECT_EQ(global.healthCurrent + global.healthBonus, health - 1);
    EXPECT_EQ(effects(kBurst), 2);
    EXPECT_EQ(voices(snd_burst), 2);
}

TEST_F(GloomkinTest, ADarkBallLeavesATrailEveryThreeStepsAndGoesOutsideTheRoom) {
    level(arena());
    auto* ball = make<oDarkball>(240, 60);
    const int id = ball->id;
    ball->vspeed = -2;
    std::vector<int> trails;
    for (int i = 1; i <= 9; ++i) {
        steps(1);
        trails.push_back(effects(kTrail));
    }
    EXPECT_EQ(trails, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_FLOAT_EQ(ball->image_speed, 1);
    EXPECT_FLOAT_EQ(ball->depth, -11);
    EXPECT_EQ(step_until(w(), [&] { return instance_find<oDarkball>(id) == nullptr; }),
              24); // from y 42 at 2 a step, until its box is above the room
}

} // namespace
} // namespace kv::test
