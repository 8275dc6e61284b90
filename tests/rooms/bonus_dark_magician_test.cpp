// The dark magician's challenge as its file lays it out, played by its walkthrough.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class BonusDarkMagician : public test::LevelRoomsTest {};

// The walkthrough, played as its save's player plays it (the pink ring, spring and pole held, so
// the room is entered again once they are, as the walkthrough tool does after a save), clears
// the course fast enough for the achievement the room shows on entry, takes the dark magician's
// skin and records the win.
TEST_F(BonusDarkMagician, TheWalkthroughEarnsTheAchievementAndTheSkin) {
    connect_walkthroughs();
    w().rng.seed_with(1);
    const int room = load_room_file("BonusDarkMagician");
    start(room);
    for (double& p : global.pink)
        p = 1;
    room_goto(room);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_EQ(global.achievement[30], 1) << "shown on entry";
    play_walkthroughs({"BonusDarkMagician"}, 128 /* the magician's room, after the results */);
    EXPECT_EQ(global.magician[21], 2);
    EXPECT_GT(global.magicianTime[21], 0);
    EXPECT_EQ(global.unlock_skin[22], 1);
    EXPECT_EQ(global.achievement[30], 2);
}

} // namespace
} // namespace kv
