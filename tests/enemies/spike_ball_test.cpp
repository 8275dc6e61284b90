// The red robot's spike ball: the throw out and back, the catch, the fist sent back, and the
// chain breaking when the robot is gone.
#include <algorithm>
#include <cmath>

#include "effects/effect.h"
#include "enemies/spike_ball.h"
#include "enemy_fixture.h"
#include "engine/core/maths.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

class SpikeBall : public EnemyTest {
  protected:
    // A robot at x 100 and the frozen hero in its throw box to the right, the throw animation
    // run up to the throw.
    oRedrobotSpikeball* thrown() {
        level(std::vector<std::string>(10, std::string(40, '.')), {{250, 60}});
        hero()->freeze = 1;
        robot = make<oRedbot>(100, 127);
        for (int i = 0; i < 30 && !instance_exists<oRedrobotSpikeball>(); ++i)
            steps(1);
        return first<oRedrobotSpikeball>();
    }
    oRedbot* robot = nullptr;
};

TEST_F(SpikeBall, TheBallFliesOutSlowsComesBackAndIsCaughtByTheRobot) {
    oRedrobotSpikeball* b = thrown();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(robot->thrown, 1);
    EXPECT_EQ(robot->image_speed, 0);
    EXPECT_FLOAT_EQ(b->xstart, 148);
    EXPECT_FLOAT_EQ(b->ystart, 83);
    EXPECT_EQ(b->robot, robot->id);
    const int id = b->id;
    float far = b->x;
    int out = 0;
    while (instance_find(id) && out < 200) {
        EXPECT_EQ(robot->thrown, 1);
        far = std::max<float>(far, b->x);
        steps(1);
        ++out;
        if (instance_find(id) && out == 1) {
            EXPECT_EQ(b->returning, 0); // at its start, but going out
        }
    }
    ASSERT_FALSE(instance_find(id));
    // 12 in the step of the throw, then 0.5 less in each of its own steps: it turns 150 pixels
    // out, after 24 steps.
    EXPECT_FLOAT_EQ(far, 148 + 150);
    EXPECT_EQ(out, 49);
    EXPECT_EQ(robot->thrown, 0);
    EXPECT_EQ(robot->hurt, 0);
    EXPECT_EQ(robot->sprite_index, spr_redrobot_attack);
    EXPECT_EQ(robot->image_speed, 1);
    EXPECT_FLOAT_EQ(robot->image_index, 12);
}

TEST_F(SpikeBall, TheFistBouncesOffWhileTheBallFliesOn) {
    oRedrobotSpikeball* b = thrown();
    steps(3);
    const float speed = b->speed;
    oFist* f = fist_at(b->x + 12, b->y, -1);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(first<oEffect>()->sprite_index, spr_fx_hit_puff);
    EXPECT_FLOAT_EQ(b->speed, speed - 0.5f);
    EXPECT_FLOAT_EQ(b->direction, 0);
}

TEST_F(SpikeBall, WithTheRobotGoneTheChainBreaksIntoTenLinksAndTheBall) {
    oRedrobotSpikeball* b = thrown();
    steps(8);
    const float bx = b->x, by = b->y, ax = b->xstart;
    robot->instance_destroy();
    steps(1);
    EXPECT_FALSE(instance_exists<oRedrobotSpikeball>());
    ASSERT_EQ(instance_number<oFlyPart>(), 11);
    std::vector<float> links;
    int balls = 0;
    for (oFlyPart* p : with<oFlyPart>()) {
        EXPECT_NEAR(p->hspeed, 0, 1e-9);
        EXPECT_EQ(p->sprite_index, spr_spikeball);
        EXPECT_EQ(p->depth, -10);
        if (p->image_index == 1)
            links.push_back(p->xstart);
        else
            balls += p->image_index == 0 && p->xstart == bx && p->ystart == by;
    }
    EXPECT_EQ(balls, 1);
    ASSERT_EQ(links.size(), 10u);
    std::sort(links.begin(), links.end());
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(links[9 - i], bx - (bx - ax) * 0.1 * i, 1e-3);
}

TEST_F(SpikeBall, ARobotRemovedAsTheBallComesHomeLeavesABrokenChainThatHurtsNobody) {
    oRedrobotSpikeball* b = thrown();
    const int b_id = b->id;
    steps(48); // the catch would come in the next step
    ASSERT_TRUE(instance_exists(b_id));
    hero()->freeze = 0;
    hero()->x = b->x;
    hero()->y = b->y + 20;
    const double health = global.healthCurrent;
    robot->instance_destroy();
    steps(1);
    EXPECT_FALSE(instance_exists<oRedrobotSpikeball>());
    EXPECT_EQ(instance_number<oFlyPart>(), 11);
    EXPECT_EQ(global.healthCurrent, health);
}

} // namespace
} // namespace kv::test
