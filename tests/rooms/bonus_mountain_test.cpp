// The Mountain bonus rooms as their files lay them out, played by their walkthroughs.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class BonusMountain : public test::LevelRoomsTest {};

// The cliff's walkthrough, played from a new game (which holds no pink spring, as the room's
// save does not), rings its four bells fast enough for the achievement the room shows on entry,
// and the clear is kept as the level's best time.
TEST_F(BonusMountain, TheCliffhangerWalkthroughEarnsItsAchievement) {
    connect_walkthroughs();
    w().rng.seed_with(1);
    start(load_room_file("BonusMountain2"));
    play_walkthroughs({"BonusMountain2"}, 128 /* the magician's room, after the results */);
    EXPECT_EQ(global.magician[7], 2);
    EXPECT_GT(global.magicianTime[7], 0);
    EXPECT_LE(global.magicianTime[7], 2400);
    EXPECT_EQ(global.achievement[28], 2);
}

} // namespace
} // namespace kv
