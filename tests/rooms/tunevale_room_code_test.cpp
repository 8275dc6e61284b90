// The room creation code of the Tunevale rooms, run as the rooms are entered from their files.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"

namespace kv {
namespace {

using TunevaleRoomCode = test::GameWorldTest;

// Each entry reveals the room's achievement: a hidden one becomes shown, a shown or earned one
// stays as it is, and no other achievement moves.
TEST_F(TunevaleRoomCode, EntriesRevealTheirAchievement) {
    struct Case {
        const char* room;
        int achi;
    };
    const Case cases[] = {
        {"Tunevale1_1", 1}, {"Tunevale2_1", 26}, {"Tunevale2_2", 22}, {"Tunevale4_3", 23}};
    for (const Case& c : cases) {
        for (const auto& [before, after] : {std::pair{0.0, 1.0}, {1.0, 1.0}, {2.0, 2.0}}) {
            SCOPED_TRACE(testing::Message() << c.room << " from " << before);
            const int room = load_room_file(c.room);
            ASSERT_GE(room, 0);
            enter(room); // a first entry starts the game, which sets every global
            global.achievement.fill(0);
            global.achievement[c.achi] = before;
            enter(room);
            for (size_t i = 0; i < global.achievement.size(); ++i)
                EXPECT_EQ(global.achievement[i], static_cast<int>(i) == c.achi ? after : 0) << i;
        }
    }
}

} // namespace
} // namespace kv
