// The room creation code of the bonus rooms and of DARK LEGACY's first room, run as the rooms are
// entered from their files.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "rooms/room_code.h"

namespace kv {
namespace {

class ExtrasRoomCode : public test::RoomCodeTest {
  protected:
    void SetUp() override {
        RoomCodeTest::SetUp();
        w().hooks.instance_code.set(run_instance_code);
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
    for (const Case& c : cases)
        expect_entry_leaves(c.room, c.achi, c.before, std::max(c.before, 1.0));
}

} // namespace
} // namespace kv
