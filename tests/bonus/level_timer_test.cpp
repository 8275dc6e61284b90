// The level timer: it counts whether shown or not, stops for the room once the level's time is
// kept, counts once per timer, and is drawn above a boss's health bar while one is shown.
#include <gtest/gtest.h>

#include "bonus/level_timer.h"
#include "bonus_fixture.h"
#include "bosses/boss_stats.h"
#include "core/globals.h"
#include "save/best_times.h"

namespace kv {
namespace {

using namespace test;

class LevelTimerTest : public BonusTest {
  protected:
    void timer_room(int timers) {
        std::vector<PlacedInstance> others;
        for (int i = 0; i < timers; ++i)
            others.push_back(placed("oLevelTimer", 16, 16));
        flat_room(10, 40, kFloorY, others);
        game()->noHud = 1;
        global.levelTimer = 0;
    }
};

TEST_F(LevelTimerTest, ItCountsUnseenWithTheOptionOffAndOncePerTimer) {
    struct Case {
        int timers;
        double mode;
        double after_10;
        bool drawn;
    };
    const Case cases[] = {{1, 0, 10, false}, {1, 1, 10, true}, {2, 0, 20, false}};
    for (const Case& c : cases) {
        timer_room(c.timers);
        global.timer_mode = c.mode;
        steps(9);
        const std::vector<std::string> texts = drawn_texts();
        EXPECT_EQ(global.levelTimer, c.after_10) << c.timers << " " << c.mode;
        EXPECT_EQ(!texts.empty(), c.drawn) << c.timers << " " << c.mode;
    }
    global.timer_mode = 0;
}

TEST_F(LevelTimerTest, KeepingTheLevelsTimeStopsItForTheRoom) {
    timer_room(1);
    global.levelTime[2] = 0;
    steps(30);
    save_leveltime(2);
    EXPECT_EQ(global.levelTime[2], 30);
    steps(30);
    EXPECT_EQ(global.levelTimer, 30);
    // The next room of the level counts on.
    enter(11);
    make<oLevelTimer>(16, 16);
    steps(5);
    EXPECT_EQ(global.levelTimer, 35);
}

TEST_F(LevelTimerTest, ABossBarLiftsTheTextsBy32Pixels) {
    for (bool boss : {false, true}) {
        timer_room(1);
        global.timer_mode = 1;
        global.timer_decimals = 2;
        if (boss) make<oBossStats>(0, 0);
        global.levelTimer = 3929;
        drawn_texts();
        const float vh = camera_get_view_height(view_camera0), vy = camera_get_view_y(view_camera0);
        const DrawCall* label = drawn_text("TIME");
        const DrawCall* time = drawn_text("1:5.50");
        ASSERT_TRUE(label && time) << boss;
        EXPECT_EQ(label->args[1], vy + vh - (boss ? 74 : 42));
        EXPECT_EQ(time->args[1], vy + vh - (boss ? 58 : 26));
    }
    global.timer_mode = 0;
    global.timer_decimals = 0;
}

} // namespace
} // namespace kv
