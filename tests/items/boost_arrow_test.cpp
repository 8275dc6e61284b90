#include "ids/sounds.h"
#include "items/boost_arrow.h"
#include "items/items_fixture.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

// The flat floor with its top row of ice.
const std::vector<std::string> kIce = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "IIIIIIIIIIIIIIIIIIIIIIIIIIIIII", "##############################",
};

class BoostArrowTest : public ItemsTest {};

TEST_F(BoostArrowTest, TheBoostIsEightToTheRightAndAFasterHeroKeepsItsSpeed) {
    const double cases[][2] = {{-3, 8}, {0, 8}, {8, 8}, {9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        fresh();
        oPlayer& h = floor_with_hero(kHeroX);
        auto* arrow = make<oBoostArrow>(kHeroX + 200, kFloorY);
        h.xspeed = c[0];
        arrow->on_player(h);
        EXPECT_EQ(h.xspeed, c[1]);
        EXPECT_EQ(arrow->cooldown, 1);
        EXPECT_EQ(arrow->alarm[0], 60);
        EXPECT_EQ(playing(snd_boost_arrow_boost), 1);
        EXPECT_EQ(level_effects(1074).size(), 1u);
        arrow->on_player(h); // resting: nothing more
        EXPECT_EQ(playing(snd_boost_arrow_boost), 1);
    }
}

// Kept as the hero's step has it: off ice the next step sets the speed from the input again, so
// the arrow only sounds and sparkles there; on ice the speed carries the hero on.
TEST_F(BoostArrowTest, OnIceTheBoostCarriesTheHeroAndOnPlainGroundItsNextStepUndoesIt) {
    for (bool ice : {true, false}) {
        SCOPED_TRACE(ice ? "ice" : "plain");
        fresh();
        oPlayer& h = level(ice ? kIce : kFlat, kHeroX, kFloorY);
        make<oBoostArrow>(kHeroX, kFloorY);
        steps(11);
        if (ice) {
            EXPECT_GT(h.x, kHeroX + 70);
        } else {
            EXPECT_EQ(h.x, kHeroX);
        }
    }
}

TEST_F(BoostArrowTest, TheRestLastsSixtyActiveSteps) {
    floor_with_hero(kHeroX);
    auto* arrow = make<oBoostArrow>(kHeroX, kFloorY);
    steps(1);
    EXPECT_EQ(arrow->alarm[0], 60);
    steps(10);
    EXPECT_EQ(arrow->alarm[0], 50);
    // The pause menu's deactivation stops its alarm.
    instance_deactivate_all(*game());
    steps(30);
    instance_activate_all();
    EXPECT_EQ(arrow->alarm[0], 50);
    EXPECT_EQ(arrow->cooldown, 1);
    steps(49);
    EXPECT_EQ(arrow->alarm[0], 1);
    EXPECT_EQ(arrow->cooldown, 1);
    // A hero still standing on it is boosted again.
    steps(1);
    EXPECT_EQ(arrow->alarm[0], 60);
    EXPECT_EQ(arrow->cooldown, 1);
}

} // namespace
} // namespace kv::test
