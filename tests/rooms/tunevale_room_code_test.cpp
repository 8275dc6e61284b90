// The room creation code of the Tunevale rooms, run as the rooms are entered from their files.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "rooms/room_code.h"

namespace kv {
namespace {

using TunevaleRoomCode = test::RoomCodeTest;

// Each entry reveals the room's achievement: a hidden one becomes shown, a shown or earned one
// stays as it is, and no other achievement moves.
TEST_F(TunevaleRoomCode, EntriesRevealTheirAchievement) {
    struct Case {
        const char* room;
        int achi;
    };
    const Case cases[] = {
        {"Tunevale1_1", 1}, {"Tunevale2_1", 26}, {"Tunevale2_2", 22}, {"Tunevale4_3", 23}};
    for (const Case& c : cases)
        for (const auto& [before, after] : {std::pair{0.0, 1.0}, {1.0, 1.0}, {2.0, 2.0}})
            expect_entry_leaves(c.room, c.achi, before, after);
}

} // namespace
} // namespace kv
