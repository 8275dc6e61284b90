// The true boss rush's arenas as the rush enters them from their files: what each room's layout
// must hold for its fight to start as the rush starts it.
#include <gtest/gtest.h>

#include "bonus/bonus.h"
#include "bosses/chessmaster/chessmaster.h"
#include "bosses/lobby/lobby.h"
#include "core/globals.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "items/health_powerups.h"
#include "items/token_bell.h"
#include "level/scenery/light_scenery.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class BossRushRooms : public test::LevelRoomsTest {
  protected:
    // Enters `name` as the true rush does: the game started, bossdifficulty 1 and the persistent
    // rush controller carried into the room.
    void enter_in_rush(const std::string& name) {
        const int room = load_room_file(name);
        ASSERT_GE(room, 0) << name;
        enter(room); // a first entry starts the game, which sets every global
        global.bossdifficulty = 1;
        instance_create_layer<oBossrushController>(0, 0, "Instances")->persistent = true;
        enter(room);
        steps(1);
    }
    void hold_right(int n) {
        input().key_down(static_cast<int>(global.key_right));
        steps(n);
        input().key_up(static_cast<int>(global.key_right));
    }
};

// The lobby's floor lies so that the hero walking along it passes under the three power-ups,
// which only a jump takes, and walks into the reward once the rush is won.
TEST_F(BossRushRooms, TheLobbysPowerupsWantAJumpAndItsRewardAWalk) {
    const int lobby = load_room_file("BossLobby");
    ASSERT_GE(lobby, 0);
    enter(lobby);
    hold_right(150);
    ASSERT_GT(first<oPlayer>()->x, 300);
    EXPECT_EQ(instance_number<oBigpower>(), 2);
    EXPECT_EQ(instance_number<oSuperpower>(), 1);

    first<oBossrushController>()->completed = 1;
    enter(lobby);
    steps(1);
    ASSERT_EQ(instance_number<oMagicianToken>(), 1);
    hold_right(150);
    EXPECT_EQ(instance_number<oMagicianToken>(), 0);
    EXPECT_EQ(instance_number<oPlayerWin>(), 1);
}

// The chessmaster's create hands the white king to the hero: the kings stand before him in the
// room's order, so the king is active from the first step.
TEST_F(BossRushRooms, TheChessKingIsTheHerosAtOnce) {
    enter_in_rush("BossChess");
    ASSERT_EQ(instance_number<oChessmaster_king1>(), 1);
    EXPECT_EQ(first<oChessmaster_king1>()->active, 1);
}

// The trigger on the way to the plug brings out both bulbs; the spider master waits for the
// plug's second link.
TEST_F(BossRushRooms, TheSpiderRoomsTriggerLightsTheBulbsOnly) {
    enter_in_rush("BossSpider");
    EXPECT_EQ(instance_number<oLightbulb>() + instance_number<oLightbulb2>(), 0);
    touch_trigger(1);
    EXPECT_EQ(instance_number<oLightbulb>(), 1);
    EXPECT_EQ(instance_number<oLightbulb2>(), 1);
    EXPECT_EQ(instance_number<oSpidermaster>(), 0);
}

} // namespace
} // namespace kv
