// The rooms of level 14, the pencil rooms before the second theatre, as their files lay them out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "items/tings.h"
#include "platforms/moving_platforms.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class CanvasburgLevel14 : public test::LevelRoomsTest {
  protected:
    std::set<int> sharpener_ids() {
        std::set<int> ids;
        for (oSharpener* s : with<oSharpener>())
            ids.insert(s->id);
        return ids;
    }
};

// The placed cages stand from the room's start; a spawned one is not there until the hero
// reaches its trigger, then comes out once, as cage `cageId` of level 14, and lands on ground.
TEST_F(CanvasburgLevel14, SpawnedCagesComeOutOnlyAtTheirTriggers) {
    struct Case {
        const char* room;
        std::vector<int> placed;
        int spawned; // -1: none
        int gen;
    };
    const std::vector<Case> cases = {
        {"Canvasburg3_1", {0}, 1, 3},
        {"Canvasburg3_2", {2}, 3, 3},
        {"Canvasburg3_3", {4, 5}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        enter_room(c.room);
        for (int id : c.placed) {
            ASSERT_EQ(cages(id).size(), 1u) << "placed cage " << id;
            EXPECT_EQ(cages(id)[0]->level, 14);
        }
        if (c.spawned < 0) {
            EXPECT_EQ(with<oCage>().size(), c.placed.size());
            continue;
        }
        EXPECT_TRUE(cages(c.spawned).empty()) << "cage " << c.spawned << " before its trigger";
        touch_trigger(c.gen);
        const std::vector<oCage*> made = cages(c.spawned);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->level, 14);
        steps(60);
        EXPECT_TRUE(flag(made[0]->onGround)) << "the cage did not land at y " << made[0]->y;
    }
}

// A spawner of sharpeners that sets no speed hands on its speed 0: the sharpeners it makes stand
// where they appear (the token's step, the bridges, the steps to the slab, the stair of
// thirteen); the two that are given a downward speed of 2 come down at it.
TEST_F(CanvasburgLevel14, SpawnedSharpenersStandStillUnlessGivenASpeed) {
    struct Case {
        const char* room;
        int gen;
        size_t count;
        double fall; // pixels a step
    };
    const std::vector<Case> cases = {
        {"Canvasburg3_1", 2, 1, 0}, {"Canvasburg3_1", 7, 5, 0}, {"Canvasburg3_1", 10, 1, 0},
        {"Canvasburg3_1", 5, 1, 2}, {"Canvasburg3_3", 9, 2, 0}, {"Canvasburg3_3", 10, 13, 0},
        {"Canvasburg3_3", 1, 1, 2},
    };
    constexpr int kSteps = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " trigger " + std::to_string(c.gen));
        enter_room(c.room);
        const std::set<int> before = sharpener_ids();
        touch_trigger(c.gen);
        std::map<int, std::pair<float, float>> made;
        for (oSharpener* s : with<oSharpener>())
            if (!before.count(s->id)) made[s->id] = {s->x, s->y};
        ASSERT_EQ(made.size(), c.count) << "all made on one touch";
        steps(kSteps);
        for (oSharpener* s : with<oSharpener>()) {
            auto it = made.find(s->id);
            if (it == made.end()) continue;
            EXPECT_FLOAT_EQ(s->x, it->second.first);
            EXPECT_FLOAT_EQ(s->y, it->second.second + c.fall * kSteps);
        }
    }
}

// The hidden row of Canvasburg3_3: none of its twelve tings is out until the hero finds the
// trigger at the far end of the slab's top, and then all of them come out along that top.
TEST_F(CanvasburgLevel14, TheHiddenTriggerBringsOutTheRowOnTheSlab) {
    enter_room("Canvasburg3_3");
    constexpr float kSlabTop = 208; // the top of the slab, row 13
    const auto on_slab = [&] {
        size_t n = 0;
        for (oTing_normal* t : with<oTing_normal>())
            if (t->y < kSlabTop && t->y > kSlabTop - 32) ++n;
        return n;
    };
    EXPECT_EQ(on_slab(), 0u);
    touch_trigger(8);
    EXPECT_EQ(on_slab(), 12u);
}

} // namespace
} // namespace kv
