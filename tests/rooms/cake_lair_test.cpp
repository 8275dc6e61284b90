// The villain's lair holds the points its two fights take as fixed: the floor where the chimera's
// bosses are made and the villain's flames land, the walls the honker turns at and the pest mama
// clings to, the columns the honker's sides come down, and the open air where the chimera, its
// calls and the villain stand.
#include <gtest/gtest.h>

#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "terrain/tiles.h"

namespace kv {
namespace {

using CakeLair = test::GameWorldTest;

TEST_F(CakeLair, TheArenaKeepsTheFightsFixedPoints) {
    const int room = load_room_file("Cake4_5");
    ASSERT_GE(room, 0);
    enter(room);
    // Kraggnat's dashes start at x -112 and 432 and it picks its side by the line at 160: the
    // arena is the room, 320 wide.
    EXPECT_EQ(room_width(), 320);
    // The floor's top at y 224 from wall to wall, nothing above it in the floor row's air.
    for (double x = 16; x < 304; x += 1) {
        EXPECT_TRUE(tile_at(x, 224, TileCategory::solid)) << "floor at x " << x;
        EXPECT_FALSE(tile_at(x, 223, TileCategory::onground)) << "over the floor at x " << x;
    }
    // Walls 16 px wide at both sides, the full height.
    for (double y = 0; y < 224; y += 1)
        for (const double x : {0.0, 15.0, 304.0, 319.0})
            EXPECT_TRUE(tile_at(x, y, TileCategory::solid)) << x << ", " << y;
    // The honker drops in at x 160 and stands on whatever lies under its sides, at x 118 and 202:
    // nothing there but the floor.
    for (const double x : {118.0, 202.0})
        for (double y = 0; y < 224; y += 1)
            EXPECT_FALSE(tile_at(x, y, TileCategory::onground)) << x << ", " << y;
    // The chimera's home, its call points, the villain's home and posts, in the open.
    const struct {
        double x, y;
    } open[] = {
        {160, 96},  {256, 160}, {160, 192}, {64, 80},   {48, 160},
        {160, 134}, {272, 112}, {288, 223}, {238, 150},
    };
    for (const auto& p : open)
        EXPECT_FALSE(tile_at(p.x, p.y, TileCategory::solid)) << p.x << ", " << p.y;
}

} // namespace
} // namespace kv
