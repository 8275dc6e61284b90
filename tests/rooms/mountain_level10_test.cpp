// The rooms of level 10, the level that rewards taking no damage, as their files lay them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/achi_tracker.h"
#include "core/globals.h"
#include "cutscenes/props.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "level/cages/cage.h"
#include "level/devices/boulder.h"
#include "level/spawners/spawners.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class MountainLevel10 : public test::LevelRoomsTest {};

// Cage 5 of the level is not in the spike dash until the hero reaches the trigger at the foot
// of the shaft; it then stands on the high ledge, and once broken it is recorded as cage 5 of
// level 10 and nothing else. Cage 4 stands in its nook from the start.
TEST_F(MountainLevel10, TheShaftTriggerBringsOutCageFive) {
    enter_room("Mountain3_4");
    EXPECT_TRUE(cages(5).empty());
    ASSERT_EQ(cages(4).size(), 1u);

    touch_trigger(12);
    const std::vector<oCage*> made = cages(5);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->level, 10);
    steps(60);
    EXPECT_TRUE(flag(made[0]->onGround)) << "the cage did not land at y " << made[0]->y;
    EXPECT_FLOAT_EQ(made[0]->y, 191) << "the cage should stand on the high ledge";

    const auto before = global.cage;
    break_cage(*made[0]);
    for (size_t l = 0; l < before.size(); ++l)
        for (size_t c = 0; c < before[l].size(); ++c)
            EXPECT_EQ(global.cage[l][c], l == 10 && c == 5 ? 1 : before[l][c]) << l << ", " << c;
}

// Whatever order the five boulders of the musician's room are broken in, the guitar comes out
// of the fifth, and of no earlier one, where that boulder stood.
TEST_F(MountainLevel10, TheFifthBoulderBrokenGivesTheGuitar) {
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        enter_room("Mountain3_1");
        std::vector<int> ids;
        for (oBoulder* b : with<oBoulder>())
            ids.push_back(b->id);
        ASSERT_EQ(ids.size(), 5u);
        for (size_t k = 0; k < order.size(); ++k) {
            oBoulder* b = nullptr;
            for (oBoulder* o : with<oBoulder>())
                if (o->id == ids[order[k]]) b = o;
            ASSERT_NE(b, nullptr) << "boulder " << order[k] << " broke before its turn";
            const float bx = b->x, by = b->y;
            b->hp = 0;
            steps(1);
            std::vector<oCS_guitar*> guitars;
            for (oCS_guitar* g : with<oCS_guitar>())
                guitars.push_back(g);
            if (k + 1 < order.size()) {
                EXPECT_TRUE(guitars.empty()) << "after " << k + 1 << " boulders";
            } else {
                ASSERT_EQ(guitars.size(), 1u);
                EXPECT_NEAR(guitars[0]->x, bx, 4);
                EXPECT_NEAR(guitars[0]->y, by, 8);
            }
        }
    }
}

// One hit anywhere in the level spoils achievement 25: the flag is set at once, a death and the
// room's restart keep it, and the arena's win then does not earn 25. Without the hit it does.
TEST_F(MountainLevel10, OneHitSpoilsTheNoDamageAchievementThroughADeath) {
    for (const bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "hit" : "clean");
        global.achievement = {};
        global.achiTracker = 0;
        if (hit) {
            enter_room("Mountain3_4");
            global.healthCurrent = 5;
            hurtplayer();
            steps(1);
            EXPECT_EQ(global.achiTracker, 1);
            global.healthCurrent = 1;
            first<oPlayer>()->inviTimer = 0;
            hurtplayer();
            ASSERT_TRUE(run_until_room_entered(1000)) << "the death did not restart the room";
            EXPECT_EQ(room(), 48);
            steps(2);
            EXPECT_EQ(global.achiTracker, 1) << "the death cleared the flag";
        }
        enter_room("Mountain3_5");
        ASSERT_TRUE(instance_exists<oAchiTracker>());
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        hero->bossVictory = 1;
        steps(2);
        EXPECT_EQ(global.achievement[25] == 2, !hit);
    }
}

// The level's five rooms played one after another by their walkthroughs from a new game, as the
// level's chain plays them (seed 1; each script counted from the step its room was entered, with
// no key held there): the run takes no hit, and the arena's win earns both 11 and 25.
TEST_F(MountainLevel10, TheChainedWalkthroughsEarnElevenAndTwentyFive) {
    const std::vector<std::string> names = {"Mountain3_1", "Mountain3_2", "Mountain3_3",
                                            "Mountain3_4", "Mountain3_5"};
    connect_walkthroughs();
    w().rng.seed_with(1);
    start(load_room_file(names[0]));
    const double health = global.healthCurrent;
    play_walkthroughs(names, 3 /* the world map, where the arena's win leads */, [&](size_t i) {
        (void)i;
        EXPECT_EQ(global.achiTracker, 0) << "a hit was taken";
    });
    EXPECT_EQ(global.healthCurrent, health);
    EXPECT_EQ(global.achievement[11], 2);
    EXPECT_EQ(global.achievement[25], 2);
}

} // namespace
} // namespace kv
