// The last three rooms of level 36, DARK LEGACY: the spiked platforms of the long crossing, the
// storm climb's starter, and the run through the three rooms to the world map, which earns
// achievement 34 only while no hit was taken since the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "level/liquids/liquids.h"
#include "platforms/moving_platforms.h"
#include "rides/ride_cameras.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class LegacyTail : public test::LevelRoomsTest {
  protected:
    // Legacy3 to Legacy5 played by their walkthroughs from a new game (seed 1), as the level's
    // tail chain plays them, with achievement 34 revealed as Legacy1 reveals it and the damage
    // record left by the rooms before as `tracker`. No room may set the record itself.
    void play_tail(double tracker) {
        const std::vector<std::string> names = {"Legacy3", "Legacy4", "Legacy5"};
        connect_walkthroughs();
        w().rng.seed_with(1);
        start(load_room_file(names[0]));
        global.achievement[34] = 1;
        global.achiTracker = tracker;
        play_walkthroughs(names, 3 /* the world map */, [&](size_t) {
            EXPECT_EQ(global.achiTracker, tracker) << "the walkthrough took a hit";
        });
        EXPECT_EQ(global.levelcompleted[36], 1);
        EXPECT_EQ(global.present[36], 1) << "the gift of the level";
    }
};

TEST_F(LegacyTail, ARunWithoutAHitEarnsThirtyFour) {
    play_tail(0);
    EXPECT_EQ(global.achievement[34], 2);
}

// A hit in an earlier room of the run (Legacy1, say) is kept by the record: the same damage-free
// tail completes the level but leaves the achievement only revealed.
TEST_F(LegacyTail, AHitEarlierInTheRunLeavesThirtyFourRevealed) {
    play_tail(1);
    EXPECT_EQ(global.achievement[34], 1);
}

// Drowning in the lake of the long crossing is a death without a hit: the room starts again and
// the damage record stays clean.
TEST_F(LegacyTail, ADrowningInTheLakeLeavesTheRecordClean) {
    enter_room("Legacy3");
    global.achiTracker = 0;
    oPlayer* hero = first<oPlayer>();
    ASSERT_NE(hero, nullptr);
    hero->x = 1440;
    hero->y = 520;
    ASSERT_TRUE(run_until_room_entered()) << "the hero did not drown";
    ASSERT_NE(first<oPlayer>(), nullptr);
    EXPECT_EQ(first<oPlayer>()->x, 40) << "not back at the start";
    EXPECT_EQ(global.achiTracker, 0);
}

// Each trigger of the long crossing brings out one spiked platform: the one of gen 1 stands still;
// those of 4 to 6 wait for the hero and then run left at 1, right at 1 and left at 4.
TEST_F(LegacyTail, TheCrossingsSpikedPlatformsWaitAndRunAsTheirTriggersSay) {
    struct Case {
        int gen;
        double dirx, movespeed, moveOnContact;
    };
    const Case cases[] = {{1, 0, 0, 0}, {4, -1, 1, 1}, {5, 1, 1, 1}, {6, -1, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gen);
        enter_room("Legacy3");
        ASSERT_EQ(instance_number<oSpikeplatform>(), 0);
        touch_trigger(c.gen);
        ASSERT_EQ(instance_number<oSpikeplatform>(), 1);
        const oSpikeplatform& p = *first<oSpikeplatform>();
        EXPECT_EQ(p.dirx, c.dirx);
        EXPECT_EQ(p.movespeed, c.movespeed);
        EXPECT_EQ(p.moveOnContact, c.moveOnContact);
        const double x = p.x;
        steps(30);
        EXPECT_EQ(p.x, x) << "it moved before the hero stood on it";
    }
}

// The starter at the foot of the storm climb sets the scrolling camera and the lava under the
// floor rising at 45 pixels a second; both hold still until the hero touches it.
TEST_F(LegacyTail, TheStormClimbsStarterSetsTheViewAndTheLavaRising) {
    enter_room("Legacy4");
    const oCamerastarter* starter = first<oCamerastarter>();
    oLava* lava = first<oLava>();
    oMovingcamera* camera = first<oMovingcamera>();
    oPlayer* hero = first<oPlayer>();
    ASSERT_TRUE(starter && lava && camera && hero);
    const double lava_y = lava->y, camera_y = camera->y;
    steps(60);
    EXPECT_EQ(lava->y, lava_y);
    EXPECT_EQ(camera->y, camera_y);
    hero->x = starter->x + 8;
    hero->y = starter->bbox_bottom();
    steps(2);
    EXPECT_EQ(instance_number<oCamerastarter>(), 0);
    const double risen_from = lava->y;
    steps(60);
    EXPECT_NEAR(risen_from - lava->y, 45, 1);
    EXPECT_EQ(camera->yspeed, -0.75);
}

} // namespace
} // namespace kv
