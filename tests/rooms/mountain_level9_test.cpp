// The rooms of level 9, the second of the mountains, as their files lay them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "level/cages/cage.h"
#include "level/devices/exit_sign.h"
#include "level/spawners/spawners.h"
#include "platforms/moving_platforms.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class MountainLevel9 : public test::LevelRoomsTest {};

// The last cage of the level is not in the room until the hero reaches the trigger on the
// cliff; it then lands on the exit's high shelf, and once broken it is recorded as cage 5 of level
// 9 and nothing else. Coming back with it recorded, the trigger brings out a golden cage.
TEST_F(MountainLevel9, TheCliffTriggerBringsOutCageFive) {
    enter_room("Mountain2_3");
    EXPECT_TRUE(cages(5).empty());
    ASSERT_EQ(cages(4).size(), 1u);

    touch_trigger(9);
    std::vector<oCage*> made = cages(5);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->level, 9);
    steps(60);
    EXPECT_TRUE(flag(made[0]->onGround)) << "the cage did not land at y " << made[0]->y;
    EXPECT_FLOAT_EQ(made[0]->y, first<oSignExit>()->y)
        << "the cage should stand on the exit's shelf";

    const auto before = global.cage;
    break_cage(*made[0]);
    for (size_t l = 0; l < before.size(); ++l)
        for (size_t c = 0; c < before[l].size(); ++c)
            EXPECT_EQ(global.cage[l][c], l == 9 && c == 5 ? 1 : before[l][c]) << l << ", " << c;

    enter_room("Mountain2_3");
    EXPECT_TRUE(cages(5).empty());
    touch_trigger(9);
    made = cages(5);
    ASSERT_EQ(made.size(), 1u);
    steps(2);
    EXPECT_TRUE(flag(made[0]->golden));
}

// Spawners of moving clouds that give no motion pass their own speed 0: the clouds stay where
// they come out, also with the hero standing on them. Group 14 of the long mountain also makes a
// cloud that waits for the hero, which is not one of them.
TEST_F(MountainLevel9, CloudsSpawnedWithoutMotionStayStill) {
    struct Case {
        const char* room;
        int gen;
        size_t made, still; // the clouds the group makes, and those of them that never move
    };
    for (const Case& c : {Case{"Mountain2_1", 14, 5, 4}, Case{"Mountain2_3", 7, 3, 3},
                          Case{"Mountain2_3", 8, 4, 4}}) {
        SCOPED_TRACE(std::string(c.room) + " group " + std::to_string(c.gen));
        enter_room(c.room);
        std::vector<int> before;
        for (oMovingCloud* m : with<oMovingCloud>())
            before.push_back(m->id);
        touch_trigger(c.gen);
        std::vector<oMovingCloud*> made, still;
        for (oMovingCloud* m : with<oMovingCloud>()) {
            if (std::find(before.begin(), before.end(), m->id) != before.end()) continue;
            made.push_back(m);
            if (m->movespeed == 0) still.push_back(m);
        }
        ASSERT_EQ(made.size(), c.made);
        ASSERT_EQ(still.size(), c.still);
        std::vector<std::pair<float, float>> at;
        for (oMovingCloud* m : still)
            at.emplace_back(m->x, m->y);
        oPlayer* hero = first<oPlayer>();
        hero->x = still[0]->x + 24;
        hero->y = still[0]->y;
        hero->xspeed = hero->yspeed = 0;
        steps(120);
        for (size_t i = 0; i < still.size(); ++i) {
            EXPECT_FLOAT_EQ(still[i]->x, at[i].first) << i;
            EXPECT_FLOAT_EQ(still[i]->y, at[i].second) << i;
        }
    }
}

} // namespace
} // namespace kv
