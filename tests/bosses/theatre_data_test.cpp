// The Orbwidow fight's sprite data: the frame counts the fight relies on, and the ray's body a
// single column that the draw stretches over the beam.
#include <gtest/gtest.h>

#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

TEST(TheatreData, TheFightsFramesAreThere) {
    ensure_game();
    EXPECT_GE(sprite_get_number(467), 19); // she climbs back in from frame 18
    EXPECT_GT(sprite_get_number(470), 25); // the arm's hurting frames
    EXPECT_GT(sprite_get_number(472), 6);
    EXPECT_EQ(sprite_get_number(463), sprite_get_number(464)); // the dash drawn with 464's frame
    EXPECT_EQ(sprite_get_number(480), 2);                      // normal and harder looks
    EXPECT_EQ(sprite_get_number(5102), 2);
    EXPECT_EQ(sprite_get_width(480), 1);
    EXPECT_EQ(sprite_get_xoffset(480), 0);
}

} // namespace
} // namespace kv::test
