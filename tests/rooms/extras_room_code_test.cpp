// The room creation code of the bonus rooms and of DARK LEGACY's first room, run as the rooms are
// entered from their files.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"

namespace kv {
namespace {

class ExtrasRoomCode : public test::GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        w().instance_code = run_instance_code;
    }
};

// Each entry reveals the room's achievement; one shown or earned stays as it was, and no other
// achievement moves.
TEST_F(ExtrasRoomCode, EntriesRevealTheirAchievement) {
    struct Case {
        const char* room;
        int achi;
        double before;
    };
    const Case cases[] = {
        {"BonusMountain2", 28, 0},    {"BonusMountain2", 28, 1},    {"BonusMountain2", 28, 2},
        {"BonusDarkMagician", 30, 0}, {"BonusDarkMagician", 30, 1}, {"BonusDarkMagician", 30, 2},
        {"Legacy1", 34, 0},           {"Legacy1", 34, 1},           {"Legacy1", 34, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " from " << c.before);
        const int room = load_room_file(c.room);
        ASSERT_GE(room, 0);
        enter(room); // a first entry starts the game, which sets every global
        global.achievement.fill(0);
        global.achievement[c.achi] = c.before;
        enter(room);
        for (size_t i = 0; i < global.achievement.size(); ++i)
            EXPECT_EQ(global.achievement[i],
                      static_cast<int>(i) == c.achi ? std::max(c.before, 1.0) : 0)
                << i;
    }
}

} // namespace
} // namespace kv
