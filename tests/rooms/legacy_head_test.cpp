// The first two rooms of DARK LEGACY, the level to be played through without a hit, as their
// files lay them out, and the whole level played through by its walkthroughs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/achi_tracker.h"
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class LegacyHead : public test::LevelRoomsTest {};

// A hit in the first room spoils the damage record at once, and the death and the room's restart
// that follow keep it spoiled; a death by a fall into the deadly chasm, which hurts nothing,
// leaves the record clean through the restart.
TEST_F(LegacyHead, AHitSpoilsTheRecordAndAFallDoesNot) {
    for (const bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "hit" : "fall");
        enter_room("Legacy1");
        ASSERT_TRUE(instance_exists<oAchiTracker>());
        global.achiTracker = 0;
        global.healthCurrent = 5;
        if (hit) {
            hurtplayer();
            steps(1);
            EXPECT_EQ(global.achiTracker, 1);
            global.healthCurrent = 1;
            first<oPlayer>()->inviTimer = 0;
            hurtplayer();
        } else {
            oPlayer* hero = first<oPlayer>();
            ASSERT_NE(hero, nullptr);
            hero->x = 2500; // over the chasm between the relays
            hero->y = 700;
            hero->xspeed = hero->yspeed = 0;
        }
        ASSERT_TRUE(run_until_room_entered(1000)) << "the death did not restart the room";
        EXPECT_EQ(room(), 162);
        steps(2);
        EXPECT_EQ(global.achiTracker, hit ? 1 : 0);
    }
}

// The two rooms played one after another by their walkthroughs from a new game, as the level's
// chain plays them (seed 1): the run takes no hit, so the damage record stays clean into the
// third room, token 36 is taken, and the achievement is shown, not yet earned.
// The whole level by its walkthroughs, as its chain plays it: no room takes a hit, the token and
// the gift are taken, and the exit to the world map earns achievement 34, which Legacy1 revealed.
TEST_F(LegacyHead, TheWholeLevelWithoutAHitEarnsThirtyFour) {
    const std::vector<std::string> names = {"Legacy1", "Legacy2", "Legacy3", "Legacy4", "Legacy5"};
    connect_walkthroughs();
    w().rng.seed_with(1);
    start(load_room_file(names[0]));
    global.achiTracker = 0;
    const double health = global.healthCurrent;
    play_walkthroughs(names, 3 /* the world map */, [&](size_t i) {
        EXPECT_EQ(global.achiTracker, 0) << "a hit was taken in " << names[i];
        EXPECT_EQ(global.healthCurrent, health) << names[i];
        if (i == 1) {
            EXPECT_EQ(global.achievement[34], 1) << "revealed by Legacy1, not yet earned";
        }
    });
    EXPECT_EQ(global.token[36], 1);
    EXPECT_EQ(global.present[36], 1);
    EXPECT_EQ(global.levelcompleted[36], 1);
    EXPECT_EQ(global.achievement[34], 2);
}

} // namespace
} // namespace kv
