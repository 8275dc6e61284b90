// The rooms of level 18, the molten depths, as their files lay them out: the hero placed frozen
// at the start of Caves3_1 and what frees him, the first UFO ride of Caves3_3, and the Gloomkin
// fight of Caves3_5 that a death restarts at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bosses/gloomkin/gloomkin_bosses.h"
#include "common/step_until.h"
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "level/devices/exit_sign.h"
#include "platforms/moving_platforms.h"
#include "rides/ufo.h"
#include "rooms/level_rooms.h"
#include "story/dialogue.h"

namespace kv {
namespace {

class CavesLevel18 : public test::LevelRoomsTest {
  protected:
    oPlayer& hero() { return *first<oPlayer>(); }
    // Taps the accept key until the room's dialogue box has gone (false if it never went).
    bool read_the_box() {
        for (int i = 0; i < 40 && instance_exists<oCS_Text>(); ++i) {
            steps(10);
            tap(vk_space);
        }
        return !instance_exists<oCS_Text>();
    }
    // The hero, frozen where the room starts him, is freed by the box there and walks.
    void expect_frozen_then_freed() {
        ASSERT_TRUE(instance_exists<oPlayer>());
        steps(20);
        EXPECT_DOUBLE_EQ(hero().freeze, 1) << "the hero was not placed frozen";
        ASSERT_TRUE(read_the_box()) << "the box at the start was not read";
        steps(200); // past the checkpoint photograph, where one is taken
        EXPECT_DOUBLE_EQ(hero().freeze, 0);
        const float from = hero().x;
        input().key_down(vk_right);
        steps(20);
        input().key_up(vk_right);
        EXPECT_GT(hero().x, from + 20) << "the hero does not walk";
    }
};

// Caves3_1 places the hero frozen. Its start checkpoint's photograph would free him, but a
// checkpoint takes none in game mode 2; the box read at the start frees him in every mode, on
// entry and after a death, and the room is left by its sign.
TEST_F(CavesLevel18, TheFrozenStartOfCaves3_1IsFreedInEveryModeAndAfterADeath) {
    for (const int mode : {0, 1, 2}) {
        for (const bool dies : {false, true}) {
            SCOPED_TRACE("game mode " + std::to_string(mode) + (dies ? ", after a death" : ""));
            global.gamemode = mode;
            global.lives = 5;
            global.savepos = {0, 0};
            enter_room("Caves3_1");
            ASSERT_EQ(room(), 80);
            expect_frozen_then_freed();
            if (dies) {
                global.healthCurrent = 1;
                hero().inviTimer = 0;
                hurtplayer();
                ASSERT_TRUE(run_until_room_entered(1000)) << "the death did not restart the room";
                ASSERT_EQ(room(), 80);
                expect_frozen_then_freed();
            }
            oSignExit* sign = first<oSignExit>();
            ASSERT_NE(sign, nullptr);
            hero().x = sign->x;
            hero().y = sign->y;
            hero().xspeed = hero().yspeed = 0;
            ASSERT_TRUE(run_until_room_entered(1000)) << "the room was not left";
            EXPECT_EQ(room(), 81);
        }
    }
}

// The first UFO of Caves3_3 waits at the floor's end; ridden over the pit's 0.75 marker it
// eases down by tenths from its start speed and holds 0.8, the tenth above the marker's speed,
// all the way to the right wall.
TEST_F(CavesLevel18, TheFirstUfoRideOfCaves3_3HoldsTheTenthAboveTheSlowMarker) {
    enter_room("Caves3_3");
    oQuilboUfo* ufo = nullptr;
    for (oQuilboUfo* u : with<oQuilboUfo>())
        if (real_eq(u->xstart, 280) && real_eq(u->ystart, 1375)) ufo = u;
    ASSERT_NE(ufo, nullptr);
    steps(30);
    EXPECT_FLOAT_EQ(ufo->x, 280) << "it set off before the hero boarded";
    hero().x = ufo->x;
    hero().y = ufo->y;
    hero().xspeed = hero().yspeed = 0;
    ASSERT_GT(test::step_until(
                  w(), [&] { return ufo->x >= 420; }, 1000),
              0)
        << "it did not carry him";
    for (int i = 0; i < 60; ++i) {
        EXPECT_NEAR(ufo->movespeed, 0.8, 1e-9) << "step " << i;
        steps(1);
    }
    EXPECT_LT(ufo->x, 560) << "it reached the wall's block too soon";
    EXPECT_NEAR(hero().x, ufo->x, 48) << "the hero was not carried";
}

// In Caves3_5 the hero walks in onto the dialogue; at its end the Gloomkin fights. A death in the
// fight enters the room again straight into the fight (no dialogue, the fight's track 264 in the
// controller's first slot, one boss at the retry point), and the boss's last hit brings out the
// four spiked platforms, standing where they were placed.
TEST_F(CavesLevel18, ADeathInTheGloomkinFightRestartsItAndItsLastHitBringsThePlatforms) {
    global.lives = 5;
    enter_room("Caves3_5");
    EXPECT_EQ(instance_number<oCS_Text>(), 1);
    ASSERT_TRUE(read_the_box()) << "the dialogue was not read";
    steps(60);
    ASSERT_EQ(instance_number<oGloomkin3>(), 1) << "the fight did not start";
    EXPECT_EQ(instance_number<oSpikeplatform>(), 0);
    global.healthCurrent = 1;
    hero().inviTimer = 0;
    hurtplayer();
    ASSERT_TRUE(run_until_room_entered(1000)) << "the death did not restart the room";
    ASSERT_EQ(room(), 84);
    EXPECT_EQ(instance_number<oCS_Text>(), 0);
    EXPECT_EQ(game()->music[0], mus_gloomkin_fight);
    ASSERT_EQ(instance_number<oGloomkin3>(), 1);
    EXPECT_FLOAT_EQ(first<oGloomkin3>()->xstart, 271);
    EXPECT_FLOAT_EQ(first<oGloomkin3>()->ystart, 131);
    EXPECT_EQ(instance_number<oSpikeplatform>(), 0);

    global.gendoor = 1; // what the boss's last hit publishes
    steps(2);
    ASSERT_EQ(instance_number<oSpikeplatform>(), 4);
    std::vector<std::pair<float, float>> placed;
    for (oSpikeplatform* p : with<oSpikeplatform>())
        placed.emplace_back(p->x, p->y);
    steps(60);
    size_t i = 0;
    for (oSpikeplatform* p : with<oSpikeplatform>()) {
        EXPECT_FLOAT_EQ(p->x, placed[i].first);
        EXPECT_FLOAT_EQ(p->y, placed[i].second);
        ++i;
    }
}

} // namespace
} // namespace kv
