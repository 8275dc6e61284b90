// The best level times and the level timer that measures them.
#include <cmath>

#include "bonus/level_timer.h"
#include "save/best_times.h"
#include "save_fixture.h"

namespace kv {
namespace {

using test::SaveTest;

TEST_F(SaveTest, AFinishKeepsTheTimeWhenItIsTheFirstOrFaster) {
    const struct {
        const char* what;
        // A stored 0 stands for no time yet, so 123456 is kept although it is the larger number.
        double stored, timer, kept;
    } cases[] = {
        {"first finish", 0, 123456, 123456},
        {"slower", 500, 600, 500},
        {"faster", 500, 400, 400},
        {"equal", 500, 500, 500},
        {"equal within the tolerance", 500, 499.999995, 500},
    };
    for (const auto& c : cases) {
        global.levelTime[7] = c.stored;
        global.levelTimer = c.timer;
        // Cleared for each case, so that the 1 expected below can only come from this call.
        global.stopTimer = 0;
        save_leveltime(7);
        // Exact to a few units in the last place, so it tells 500 from 499.999995: a gain of
        // 0.000005 does not replace the stored time.
        EXPECT_DOUBLE_EQ(global.levelTime[7], c.kept) << c.what;
        EXPECT_DOUBLE_EQ(global.stopTimer, 1) << c.what;
    }
}

TEST_F(SaveTest, ALevelIdOutsideTheLevelsStopsTheTimerOnly) {
    global.levelTimer = 50;
    // A copy of the whole array, so that a write to any element shows, whichever index a bad id
    // might turn into.
    const auto before = global.levelTime;
    for (double level : {-1.0, 37.0, 2.5, std::nan("")}) {
        global.stopTimer = 0;
        debug_log_clear();
        save_leveltime(level);
        EXPECT_DOUBLE_EQ(global.stopTimer, 1) << level;
        EXPECT_EQ(debug_log_lines().size(), 1u) << level;
    }
    EXPECT_EQ(global.levelTime, before);
}

TEST_F(SaveTest, TheTimerStopsForTheRestOfTheRoomAndCountsAgainInTheNext) {
    rooms[10] = test::game_room(10, {test::placed("oLevelTimer", 0, 0)});
    rooms[11] = test::game_room(11, {test::placed("oLevelTimer", 0, 0)});
    enter(10);
    global.levelTimer = 0;
    steps(30);
    EXPECT_DOUBLE_EQ(global.levelTimer, 30);
    save_leveltime(0);
    EXPECT_DOUBLE_EQ(global.levelTime[0], 30);
    // These 20 steps must add nothing: the save above has stopped the timer at 30.
    steps(20);
    EXPECT_DOUBLE_EQ(global.levelTimer, 30);
    enter(11);
    // Taken after entering, so that only the 5 steps that follow are measured.
    const double at_entry = global.levelTimer;
    steps(5);
    EXPECT_DOUBLE_EQ(global.levelTimer, at_entry + 5);
}

} // namespace
} // namespace kv
