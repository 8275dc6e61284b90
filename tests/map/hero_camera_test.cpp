// The map hero's camera: centred at entry, following with a tenth of the distance a step,
// clamped to the room (the top by the room's height less 240 in both aspect ratios), and held on
// the villain's point while the late-game events hold the map.
#include "ids/sprites.h"
#include "map_world.h"

namespace kv {
namespace {

using test::node;

class HeroCameraTest : public test::MapTest {
  protected:
    void visit_with(double aspect, double chaosevent, float hx, float hy) {
        map_room({node(1, hx, hy)}, hx, hy);
        start(rooms::Startup);
        global.aspectratio = aspect;
        global.chaosevent = chaosevent;
        room_goto(rooms::Map);
        steps(2); // the entry and the room's first step
    }
    std::pair<float, float> camera() {
        return {camera_get_view_x(view_camera0), camera_get_view_y(view_camera0)};
    }
};

TEST_F(HeroCameraTest, FollowsTheHeroAndStopsAtTheRoomsEdges) {
    struct Case {
        double aspect;
        float hx, hy;
        std::pair<float, float> settled;
    };
    // The room is 640 by 480.
    const Case cases[] = {
        {1, 320, 240, {80, 105}},  {1, 20, 20, {0, 0}},       {1, 630, 470, {160, 240}},
        {0, 320, 240, {160, 120}}, {0, 630, 470, {320, 240}}, {0, 20, 20, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.aspect) + " " + std::to_string(c.hx));
        visit_with(c.aspect, 0, c.hx, c.hy);
        steps(200);
        EXPECT_NEAR(camera().first, c.settled.first, 0.01);
        EXPECT_NEAR(camera().second, c.settled.second, 0.01);
    }
}

TEST_F(HeroCameraTest, GlidesATenthOfTheWayEachStep) {
    visit_with(1, 0, 320, 240);
    steps(100);
    hero()->x = 420; // as if walked there at once
    steps(1);
    EXPECT_NEAR(camera().first, 80 + 10, 0.01);
    steps(1);
    EXPECT_NEAR(camera().first, 90 + 9, 0.01);
}

TEST_F(HeroCameraTest, TheVillainsEventsHoldTheCamera) {
    // (121, 141) less half the 480 by 270 view is (-119, 6): the left stops at 0.
    visit_with(1, 2, 500, 400);
    EXPECT_EQ(camera(), (std::pair<float, float>{0, 6}));
    EXPECT_EQ(hero()->chaos, 1);
    steps(118);
    EXPECT_EQ(camera(), (std::pair<float, float>{0, 6}));
    EXPECT_EQ(hero()->sprite_index, spr_player_idle);
    steps(1);
    EXPECT_EQ(hero()->chaos, 0) << "the dark map's hold ends after 120 steps";
    EXPECT_NEAR(camera().first, (500 - 240) * 0.1, 0.01);
    EXPECT_NEAR(camera().second, 6 + (400 - 135 - 6) * 0.1, 0.01);

    visit_with(0, 1, 500, 400);
    steps(300);
    EXPECT_EQ(hero()->chaos, 1) << "held until the villain's event ends";
    EXPECT_EQ(camera(), (std::pair<float, float>{0, 21}));
}

} // namespace
} // namespace kv
