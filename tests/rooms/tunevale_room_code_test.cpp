// The room creation code of the Tunevale rooms, run as the rooms are entered from their files.
#include <gtest/gtest.h>

#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "core/globals.h"

namespace kv {
namespace {

class TunevaleRoomCode : public test::GameWorldTest {
protected:
    // The room as its file gives it, with its creation code: its number.
    int load(const std::string& name) {
        RoomLibrary library;
        std::string error;
        EXPECT_TRUE(library.load(KAVLIN_DATA_DIR, error)) << error;
        const int number = library.number_of(name);
        if (number >= 0) rooms[number] = *library.get(number);
        return number;
    }
};

// Each entry reveals the room's achievement: a hidden one becomes shown, a shown or earned one
// stays as it is, and no other achievement moves.
TEST_F(TunevaleRoomCode, EntriesRevealTheirAchievement) {
    struct Case { const char* room; int achi; };
    const Case cases[] = {{"Tunevale1_1", 1}, {"Tunevale2_1", 26}, {"Tunevale2_2", 22}, {"Tunevale4_3", 23}};
    for (const Case& c : cases) {
        for (const auto& [before, after] : {std::pair{0.0, 1.0}, {1.0, 1.0}, {2.0, 2.0}}) {
            SCOPED_TRACE(testing::Message() << c.room << " from " << before);
            const int room = load(c.room);
            ASSERT_GE(room, 0);
            enter(room);  // a first entry starts the game, which sets every global
            global.achievement.fill(0);
            global.achievement[c.achi] = before;
            enter(room);
            for (size_t i = 0; i < global.achievement.size(); ++i)
                EXPECT_EQ(global.achievement[i], static_cast<int>(i) == c.achi ? after : 0) << i;
        }
    }
}

}  // namespace
}  // namespace kv
