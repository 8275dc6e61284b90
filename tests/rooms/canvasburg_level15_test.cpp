// The rooms of level 15, the crater's approach to the third theatre, as their files lay them out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/runner/world.h"
#include "level/cages/cage.h"
#include "level/spawners/spawners.h"
#include "platforms/moving_platforms.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class CanvasburgLevel15 : public test::LevelRoomsTest {};

constexpr double kSharpener = 12; // the object number spawners name for oSharpener

// Cage 4 of the level is not in the climb until the hero reaches trigger 5 on the wide shelf;
// it then lands on the shelf's end, and once broken it is recorded as cage 4 of level 15 and
// nothing else. Cage 5 waits at the top from the start.
TEST_F(CanvasburgLevel15, TriggerFiveBringsOutTheHiddenCage) {
    enter_room("Canvasburg4_3");
    EXPECT_TRUE(cages(4).empty());
    ASSERT_EQ(cages(5).size(), 1u);

    touch_trigger(5);
    const std::vector<oCage*> made = cages(4);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->level, 15);
    steps(60);
    EXPECT_TRUE(flag(made[0]->onGround)) << "the cage did not land at y " << made[0]->y;
    EXPECT_FLOAT_EQ(made[0]->y, 34 * 16 - 1) << "the cage should stand on the wide shelf";

    const auto before = global.cage;
    break_cage(*made[0]);
    for (size_t l = 0; l < before.size(); ++l)
        for (size_t c = 0; c < before[l].size(); ++c)
            EXPECT_EQ(global.cage[l][c], l == 15 && c == 4 ? 1 : before[l][c]) << l << ", " << c;
}

// A sharpener made by a spawner whose settings give no speed stands where it appears (the
// spawner hands on its own speed, 0), while the sharpeners of the same group that are given a
// speed set off at once.
TEST_F(CanvasburgLevel15, SpawnedSharpenersWithoutASpeedStandStill) {
    struct Case {
        const char* room;
        int gen;
        size_t standing, moving;
    };
    const Case cases[] = {
        {"Canvasburg4_1", 5, 1, 4},  // the shaft: one step and four rising lifts
        {"Canvasburg4_1", 30, 1, 0}, // the step up to the super-secret nook
        {"Canvasburg4_3", 2, 2, 0},  // the steps up to the gift
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.room) + " spawn " + std::to_string(k.gen));
        enter_room(k.room);
        struct Spot {
            float x, y;
            bool still;
        };
        std::vector<Spot> spots;
        for (oAppear_common* s : with<oAppear_common>())
            if (real_eq(s->gen, k.gen) && real_eq(s->obj, kSharpener))
                spots.push_back({s->x, s->y, real_eq(s->movespeed, 0)});
        size_t still = 0;
        for (const Spot& s : spots)
            still += s.still ? 1 : 0;
        ASSERT_EQ(still, k.standing);
        ASSERT_EQ(spots.size() - still, k.moving);

        touch_trigger(k.gen);
        std::vector<std::pair<oSharpener*, bool>> made;
        for (const Spot& s : spots) {
            oSharpener* found = nullptr;
            for (oSharpener* p : with<oSharpener>())
                if (std::abs(p->x - s.x) <= 4 && std::abs(p->y - s.y) <= 4) found = p;
            ASSERT_NE(found, nullptr) << "no sharpener came out at " << s.x << ", " << s.y;
            made.push_back({found, s.still});
        }
        std::vector<std::pair<float, float>> at;
        for (const auto& [p, still_one] : made)
            at.push_back({p->x, p->y});
        steps(60);
        for (size_t i = 0; i < made.size(); ++i) {
            const auto& [p, still_one] = made[i];
            if (still_one) {
                EXPECT_DOUBLE_EQ(p->movespeed, 0);
                EXPECT_FLOAT_EQ(p->x, at[i].first);
                EXPECT_FLOAT_EQ(p->y, at[i].second);
            } else {
                EXPECT_GT(p->movespeed, 0);
                EXPECT_NE(p->y, at[i].second) << "a lift of the group did not set off";
            }
        }
    }
}

// The level's four rooms played one after another by their walkthroughs from a new game, as the
// level's chain plays them (seed 1; each script counted from the step its room was entered):
// the run takes no hit, takes the level's six cages, its token and its gift, and the space play
// won in the theatre completes level 15 and returns to the world map.
TEST_F(CanvasburgLevel15, TheChainedWalkthroughsTakeEverythingAndCompleteTheLevel) {
    const std::vector<std::string> names = {"Canvasburg4_1", "Canvasburg4_2", "Canvasburg4_3",
                                            "Canvasburg4_4"};
    connect_walkthroughs();
    w().rng.seed_with(1);
    start(load_room_file(names[0]));
    const double health = global.healthCurrent;
    play_walkthroughs(names, 3 /* the world map, where Orbwidow's defeat leads */, [&](size_t i) {
        if (i < 3) {
            EXPECT_EQ(global.healthCurrent, health) << "a hit was taken";
        }
    });
    for (size_t c = 0; c < 6; ++c)
        EXPECT_EQ(global.cage[15][c], 1) << "cage " << c;
    EXPECT_EQ(global.token[15], 1);
    EXPECT_EQ(global.present[15], 1);
    EXPECT_EQ(global.levelcompleted[15], 1);
}

} // namespace
} // namespace kv
