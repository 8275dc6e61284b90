// The rooms of level 13, the ink levels of Canvasburg, as their files lay them out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "level/liquids/liquids.h"
#include "level/spawners/spawners.h"
#include "platforms/moving_platforms.h"
#include "rides/ride_cameras.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class CanvasburgLevel13 : public test::LevelRoomsTest {
  protected:
    InputScript walkthrough(const std::string& room) {
        std::vector<std::string> errors;
        InputScript script = InputScript::load(
            std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + room + ".txt", errors);
        EXPECT_TRUE(errors.empty()) << errors[0];
        return script;
    }
};

// Played by its walkthrough, the ink of Canvasburg2_1 stays at its place until the hero touches
// the first starter, then rises by exactly half a pixel every step until he touches the second,
// and by a pixel every step from then on, until the exit's win stops it. Each starter goes when
// touched, and the climb ahead of the ink costs no health.
TEST_F(CanvasburgLevel13, TheInkRisesAtHalfAPixelThenAtOne) {
    const int room = load_room_file("Canvasburg2_1");
    ASSERT_GE(room, 0);
    const InputScript script = walkthrough("Canvasburg2_1");
    w().hooks.poll_input.replace([&](uint64_t step) {
        script.apply(static_cast<int>(step), input());
        input_poll();
    });
    w().rng.seed_with(1);
    start(room);
    const double health = global.healthCurrent;

    // Per step: how many starters are left, and the ink's rise in that step.
    std::vector<std::pair<int, double>> trace;
    double last = first<oWater>()->y;
    const int limit = script.changes().back().step + 600;
    while (w().room() == room && static_cast<int>(w().step_count()) < limit &&
           !(global.victory > 0.5)) {
        steps_undrawn(1);
        const oWater* ink = first<oWater>();
        ASSERT_NE(ink, nullptr);
        trace.emplace_back(instance_number<oCamerastarter>(), last - ink->y);
        last = ink->y;
    }
    ASSERT_GT(global.victory, 0.5) << "the walkthrough did not reach the exit";
    EXPECT_EQ(global.healthCurrent, health) << "the ink or something on the climb hurt the hero";

    int counted[3] = {0, 0, 0};
    for (size_t i = 0; i < trace.size(); ++i) {
        const auto [left, rise] = trace[i];
        ASSERT_GE(left, 0);
        ASSERT_LE(left, 2);
        const double expected = left == 2 ? 0 : left == 1 ? 0.5 : 1;
        // The step in which a starter is touched already moves the ink at its new speed, or at
        // the old one, as the order of the step's events has it; every other step is exact.
        if (i > 0 && trace[i - 1].first != left) continue;
        ASSERT_DOUBLE_EQ(rise, expected)
            << "step " << i + 1 << " with " << left << " starters left";
        ++counted[2 - left];
    }
    EXPECT_GT(counted[0], 0) << "the walk should start before the first starter";
    EXPECT_GT(counted[1], 300) << "the slow rise should last through the lower climb";
    EXPECT_GT(counted[2], 300) << "the fast rise should last through the upper climb";
}

// The sharpeners that the triggers of the level bring out with no speed of their own stand where
// their spawners stood, as steps, however long the hero stays away.
TEST_F(CanvasburgLevel13, SpawnedSharpenersWithoutASpeedStandStill) {
    const std::vector<std::pair<std::string, int>> cases = {{"Canvasburg2_1", 1},
                                                            {"Canvasburg2_1", 2},
                                                            {"Canvasburg2_1", 4},
                                                            {"Canvasburg2_2", 1},
                                                            {"Canvasburg2_2", 3}};
    for (const auto& [name, gen] : cases) {
        SCOPED_TRACE(name + ", trigger " + std::to_string(gen));
        enter_room(name);
        std::vector<std::pair<float, float>> places;
        for (oAppear_common* s : with<oAppear_common>())
            if (real_eq(s->gen, gen) && real_eq(s->obj, kind_of<oSharpener>()))
                places.emplace_back(s->x, s->y);
        ASSERT_FALSE(places.empty());
        const int before = instance_number<oSharpener>();
        touch_trigger(gen);
        ASSERT_EQ(instance_number<oSharpener>(), before + static_cast<int>(places.size()));
        first<oPlayer>()->x = 24; // far from every step, so that none is ridden
        steps_undrawn(240);
        for (const auto& [px, py] : places) {
            const oSharpener* found = nullptr;
            for (oSharpener* s : with<oSharpener>())
                if (s->xstart == px && s->ystart == py) found = s;
            ASSERT_NE(found, nullptr) << "no sharpener made at " << px << ", " << py;
            EXPECT_EQ(found->x, px);
            EXPECT_EQ(found->y, py);
            EXPECT_EQ(found->movespeed, 0);
        }
    }
}

// Cage 4 of the level is not in the painter's gallery until the hero reaches the trigger at the
// slope's foot; it then drops onto the ledge below the slope, and once broken it is recorded as
// cage 4 of level 13 and nothing else. Cage 5 stands on its ledge from the start.
TEST_F(CanvasburgLevel13, TheSlopeTriggerBringsOutCageFour) {
    enter_room("Canvasburg2_3");
    EXPECT_TRUE(cages(4).empty());
    ASSERT_EQ(cages(5).size(), 1u);

    touch_trigger(2);
    const std::vector<oCage*> made = cages(4);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->level, 13);
    steps(60);
    EXPECT_TRUE(flag(made[0]->onGround)) << "the cage did not land at y " << made[0]->y;
    EXPECT_FLOAT_EQ(made[0]->y, 335) << "the cage should stand on the ledge below the slope";

    const auto before = global.cage;
    break_cage(*made[0]);
    for (size_t l = 0; l < before.size(); ++l)
        for (size_t c = 0; c < before[l].size(); ++c)
            EXPECT_EQ(global.cage[l][c], l == 13 && c == 4 ? 1 : before[l][c]) << l << ", " << c;
}

} // namespace
} // namespace kv
