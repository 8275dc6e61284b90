// The rooms of level 21, the Playhouse, the time trial: a finish within 210 seconds of the level's
// time earns achievement 27, which the first room only reveals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class ToysLevel21 : public test::LevelRoomsTest {
  protected:
    const std::vector<std::string> names_ = {"Toys2_1", "Toys2_2", "Toys2_3"};

    // The level's three rooms played one after another by their walkthroughs from a new game, as
    // the level's chain plays them (seed 1). `extra_seconds` are added to the level's time once
    // the first room is left, as a player who dawdled there would have them.
    void play_level(double extra_seconds) {
        connect_walkthroughs();
        w().rng.seed_with(1);
        start(load_room_file(names_[0]));
        ASSERT_EQ(global.levelTimer, 0);
        play_walkthroughs(names_, 3 /* the world map, where the last exit leads */, [&](size_t i) {
            if (i == 0) {
                EXPECT_EQ(global.achievement[27], 1) << "the first room reveals the trial";
                global.levelTimer += extra_seconds * 60;
            }
        });
    }
};

// Played as their walkthroughs play them, the three rooms take well under the trial's time, every
// step of them counted by the rooms' level timers, and the last exit earns 27.
TEST_F(ToysLevel21, TheChainedWalkthroughsFinishInTimeAndEarnTwentySeven) {
    play_level(0);
    EXPECT_GT(global.levelTimer / 60, 60) << "the rooms' level timers did not count";
    EXPECT_LE(global.levelTimer / 60, 210);
    EXPECT_EQ(global.achievement[27], 2);
    EXPECT_EQ(global.levelcompleted[21], 1);
}

// The same run with two minutes lost in the first room ends past 210 seconds: the level is
// completed, the achievement stays only revealed.
TEST_F(ToysLevel21, ASlowRunOnlyRevealsTwentySeven) {
    play_level(120);
    EXPECT_GT(global.levelTimer / 60, 210);
    EXPECT_EQ(global.achievement[27], 1);
    EXPECT_EQ(global.levelcompleted[21], 1);
}

} // namespace
} // namespace kv
