// Level 22, the chessmaster's lair, played as its chain plays it: Toys3_1 and Toys3_2, the houses
// of coloured doors, then the chess game of Toys3_3, every room by its walkthrough counted from
// the step it was entered, the globals carried over from a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "items/keys.h"
#include "level/devices/door.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

constexpr int kMap = 3, kLevel = 22;
constexpr double kDoorReach = 96; // how near a carried key looks for its door
const std::vector<std::string> kRooms = {"Toys3_1", "Toys3_2", "Toys3_3"};

class ToysLevel22 : public test::LevelRoomsTest {
  protected:
    void SetUp() override {
        test::LevelRoomsTest::SetUp();
        for (const std::string& n : kRooms)
            ASSERT_GE(load_room_file(n), 0) << n;
        connect_walkthroughs();
        // Every step, besides the walkthrough's keys: the most locked doors near one carried
        // key, and how many doors of the room are still locked (its last value is the room's
        // as the hero leaves it).
        const std::function<void(uint64_t)> inner = w().hooks.poll_input.replace(nullptr);
        w().hooks.poll_input.set([this, inner](uint64_t step) {
            inner(step);
            int locked = 0;
            for (oDoor* d : with<oDoor>())
                locked += d->locked > 0.5 ? 1 : 0;
            still_locked_[w().room()] = locked;
            for (oToyKey* k : with<oToyKey>()) {
                if (!(k->collected > 0.5)) continue;
                int near = 0;
                for (oDoor* d : with<oDoor>())
                    if (d->locked > 0.5 && point_distance(k->x, k->y, d->x, d->y) < kDoorReach)
                        ++near;
                most_near_[w().room()] = std::max(most_near_[w().room()], near);
            }
        });
        w().rng.seed_with(1);
        start(load_room_file(kRooms[0]));
    }

    std::map<int, int> still_locked_, most_near_;
};

// The two door houses are crossed without a hit, so that the chess game, whose walkthrough takes
// two, is entered at full health; every door of both opens to its key on the way, no carried key
// ever has two locked doors within its reach, and the won game leaves the master key, the level
// completed with every cage, its token and its gift, and the world map.
TEST_F(ToysLevel22, TheChainOpensEveryDoorAndWinsTheMasterKey) {
    const double full = global.healthMax;
    ASSERT_EQ(global.healthCurrent, full);
    play_walkthroughs(kRooms, kMap, [&](size_t i) {
        if (i < 2) {
            const int room = load_room_file(kRooms[i]);
            EXPECT_EQ(global.healthCurrent, full) << kRooms[i] << " cost health";
            EXPECT_EQ(still_locked_[room], 0) << kRooms[i] << " was left with doors locked";
            EXPECT_EQ(most_near_[room], 1)
                << kRooms[i] << ": a carried key met two locked doors, or none";
        }
    });
    EXPECT_DOUBLE_EQ(global.masterkey, 1);
    EXPECT_EQ(global.levelcompleted[kLevel], 1);
    for (size_t c = 0; c < 6; ++c)
        EXPECT_EQ(global.cage[kLevel][c], 1) << "cage " << c;
    EXPECT_EQ(global.token[kLevel], 1) << "token 22";
    EXPECT_EQ(global.present[kLevel], 1) << "gift 22";
}

} // namespace
} // namespace kv
