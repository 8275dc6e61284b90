// The breakout mini-game played through by the scripts of its chain from a new game in its first
// screen: each screen leads to the next, and only the last one's win earns achievement 35 and
// returns to the world map.
#include "rooms/level_rooms.h"

#include "save/achievements.h"

namespace kv {
namespace {

class BreakoutChain : public test::LevelRoomsTest {};

TEST_F(BreakoutChain, TheEightScreensWonInARowEarnThirtyFive) {
    std::vector<std::string> names;
    for (int i = 1; i <= 8; ++i)
        names.push_back("Breakout" + std::to_string(i));
    connect_walkthroughs();
    w().rng.seed_with(1);
    start(load_room_file(names[0]));
    play_walkthroughs(
        names, 3 /* the world map */,
        [&](size_t i) {
            EXPECT_EQ(global.achievement[35] == 2, i == names.size() - 1) << "after " << names[i];
        },
        "walkthroughs/breakout");
}

} // namespace
} // namespace kv
