// What the tests of the rooms' creation code share: the achievement a room's entry reveals.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"

namespace kv::test {

class RoomCodeTest : public GameWorldTest {
  protected:
    // Enters `room` from its file (a first entry starts the game, which sets every global), then
    // again with every achievement 0 but `achi` at `before`: the entry leaves `achi` at `after`
    // and moves no other.
    void expect_entry_leaves(const char* room, int achi, double before, double after) {
        SCOPED_TRACE(testing::Message() << room << " from " << before);
        const int number = load_room_file(room);
        ASSERT_GE(number, 0);
        enter(number);
        global.achievement.fill(0);
        global.achievement[static_cast<size_t>(achi)] = before;
        enter(number);
        for (size_t i = 0; i < global.achievement.size(); ++i)
            EXPECT_EQ(global.achievement[i], static_cast<int>(i) == achi ? after : 0) << i;
    }
};

} // namespace kv::test
