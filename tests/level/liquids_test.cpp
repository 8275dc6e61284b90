/*
 * Checks water and lava surfaces: when they drown the hero, how they move, bob and stop, and how
 * their copies and fill are drawn. Most tests place one surface over the floor room, write its
 * speed or height, run whole steps and read back its position. y grows downwards, so a positive
 * yspeed sinks the surface and a smaller y floods the hero deeper. The copies have no speed set by
 * the tests; they are expected to take their height from the first surface.
 */
#include "core/globals.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices_fixture.h"
#include "level/liquids/liquids.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class LiquidsTest : public DevicesTest {
  protected:
    // The hero on the floor with a water (or lava) surface placed at line y.
    template <class T>
    T& surface(float line, const char* kind, std::vector<PlacedInstance> more = {}) {
        // The surface goes ahead of the other instances, so it is first in the list the room is
        // built from.
        more.insert(more.begin(), placed(kind, 0, line));
        floor_with_hero(kHeroX, std::move(more));
        return *first<T>();
    }
    static std::vector<float> xs_of(int kind) {
        std::vector<float> out;
        for (Instance* i : with(kind))
            out.push_back(i->x);
        // Sorted because the expected lists run from left to right, whatever order the instances
        // come in.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(LiquidsTest, TheDrowningLineIsStrictAndDrownsOnce) {
    struct Case {
        const char* kind;
        double below; // how far the hero's head lies below the drowning line
        bool drowns;
    };
    // The hero's head is at 127 - 24; water drowns 16 below its y, lava at its y.
    const Case cases[] = {
        {"oWater", 0, false}, {"oWater", 0.5, true}, {"oLava", 0, false}, {"oLava", 0.5, true}};
    for (const Case& c : cases) {
        fresh();
        const float head = kFloorY - 24;
        const bool water = std::string(c.kind) == "oWater";
        floor_with_hero(kHeroX, {placed(c.kind, 0, 0)});
        Instance* s = water ? static_cast<Instance*>(first<oWater>()) : first<oLava>();
        s->y = static_cast<float>(head - c.below - (water ? 16 : 0)); // water drowns 16 below its y
        global.healthCurrent = 3;
        steps(1);
        const oPlayer* h = hero();
        ASSERT_NE(h, nullptr) << c.kind << " " << c.below;
        EXPECT_EQ(h->drown, c.drowns ? 1 : 0) << c.kind << " " << c.below;
        EXPECT_EQ(global.healthCurrent, c.drowns ? 0 : 3) << c.kind << " " << c.below;
        EXPECT_EQ(level_effects(1082).size(), c.drowns && water ? 1u : 0u)
            << c.kind << " " << c.below;
        EXPECT_EQ(playing(snd_splash), c.drowns && water ? 1 : 0) << c.kind << " " << c.below;
    }
    // A drowning hero, or one in its boss-victory pose, is not drowned again.
    for (const char* state : {"drown", "bossVictory"}) {
        fresh();
        // At y 0 the drowning line is 16, far above the head at 103, so the state set next is what
        // keeps the hero from drowning.
        surface<oWater>(0, "oWater");
        instance_set(*hero(), state, 1);
        global.healthCurrent = 3;
        steps(1);
        EXPECT_EQ(global.healthCurrent, 3) << state;
        EXPECT_TRUE(level_effects(1082).empty()) << state;
        EXPECT_EQ(playing(snd_splash), 0) << state;
    }
}

TEST_F(LiquidsTest, VictoryFreezesTheSurfaceButNotItsBobbing) {
    oWater& w = surface<oWater>(200, "oWater");
    w.xspeed = 1;
    w.yspeed = -1;
    w.updown = 1;
    w.ystart = 300; // far below: the bobbing turns the speed down again each step
    global.victory = 1;
    // Brings the surface over the hero's head, so that the check on drown shows victory holding
    // the drowning back as well.
    w.y = 0;
    global.healthCurrent = 3;
    steps(3);
    EXPECT_EQ(w.x, 0);
    EXPECT_EQ(w.y, 0);
    EXPECT_EQ(hero()->drown, 0);
    // Three steps add 0.01 each to -1, although the position has not moved.
    EXPECT_NEAR(w.yspeed, -0.97, 1e-9);
    global.victory = 0;
}

TEST_F(LiquidsTest, ABobbingSurfaceSlowsOutsideItsBandAndTurnsBack) {
    oWater& w = surface<oWater>(400, "oWater");
    w.updown = 1;
    w.yspeed = 1;
    // 48 steps at full speed, then the turn: 0.01 less a step until it goes back up.
    steps(48);
    EXPECT_EQ(w.y, 448);
    EXPECT_NEAR(w.yspeed, 0.99, 1e-9);
    double lowest = w.y;
    for (int i = 0; i < 300; ++i) {
        steps(1);
        // The lowest point on screen is the greatest y, hence max.
        lowest = std::max(lowest, static_cast<double>(w.y));
        EXPECT_GE(w.yspeed, -1.0);
    }
    // After y 448 the speeds 0.99, 0.98 and so on down to 0.01 add up to 49.5, which gives 448 +
    // 49.5 = 497.5.
    EXPECT_NEAR(lowest, 400 + 97.5, 0.05);
    EXPECT_LT(w.y, lowest);
}

TEST_F(LiquidsTest, AStopperZeroesOnlyTheVerticalSpeedOnce) {
    oWater& w = surface<oWater>(20, "oWater", {placed("oWaterstopper", 32, 30)});
    w.xspeed = 0.5;
    w.yspeed = 1;
    // The surface needs about 10 of these steps to get from 20 to the stopper at 30; the rest show
    // that it stays stopped.
    steps(20);
    EXPECT_EQ(w.yspeed, 0);
    EXPECT_EQ(w.xspeed, 0.5);
    EXPECT_EQ(instance_number<oWaterstopper>(), 0);
    const float stopped = w.y;
    steps(5);
    EXPECT_EQ(w.y, stopped);
    // The stopper was used up, so a new speed carries the surface on unhindered.
    w.yspeed = 1;
    steps(5);
    EXPECT_EQ(w.y, stopped + 5);
}

TEST_F(LiquidsTest, TheCopiesStandAcrossA320PixelRoomAndFollowTheFirstSurface) {
    // 20 columns across 320 pixels make 16-pixel tiles, so the ground from row 8 starts at y 128,
    // right under the hero's feet.
    std::vector<std::string> rows(10, std::string(20, '.'));
    rows[8] = rows[9] = std::string(20, '#');
    level(rows, kHeroX, kFloorY, {placed("oWater", 0, 40)});
    // Copies follow every 101 pixels after the surface at 0; a fourth at 404 would lie beyond the
    // room.
    EXPECT_EQ(xs_of(kind_of<oWaterDummy>()), (std::vector<float>{101, 202, 303}));
    for (Instance* d : with(kind_of<oWaterDummy>()))
        EXPECT_EQ(d->sprite_index, spr_water_blue);
    first<oWater>()->yspeed = 2;
    steps(3);
    for (Instance* d : with(kind_of<oWaterDummy>()))
        EXPECT_EQ(d->y, first<oWater>()->y);

    fresh();
    level(rows, kHeroX, kFloorY, {placed_with("oLava", 0, 40, {{"image_index", Value(1.0)}})});
    // Lava's copies come every 64 pixels and stop before 320, while its parts come every 128 from
    // 0 and run past the right edge to 384.
    EXPECT_EQ(xs_of(kind_of<oWaterDummy>()), (std::vector<float>{64, 128, 192, 256}));
    EXPECT_EQ(xs_of(kind_of<oLavaDummy>()), (std::vector<float>{0, 128, 256, 384}));
    for (oLavaDummy* p : with<oLavaDummy>())
        EXPECT_EQ(p->spriteParts, spr_lava_dark_parts);
    first<oLava>()->yspeed = -1;
    steps(2);
    for (oLavaDummy* p : with<oLavaDummy>())
        EXPECT_EQ(p->y, first<oLava>()->y);
}

TEST_F(LiquidsTest, ASurfaceBelowTheViewDrawsNoFill) {
    oWater& w = surface<oWater>(100, "oWater");
    std::vector<DrawCall> fills = drawn("draw_rectangle");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].args[0], w.x);
    EXPECT_EQ(fills[0].args[1], w.y + 1);
    w.y = 2000;
    EXPECT_TRUE(drawn("draw_rectangle").empty());
    // Either draw call will do for the surface sprite; the check fails only if neither appears.
    // Each drawn() runs a step of its own.
    EXPECT_FALSE(drawn("draw_sprite_ext", spr_water_blue).empty() &&
                 drawn("draw_sprite", spr_water_blue).empty());
}

} // namespace
} // namespace kv::test
