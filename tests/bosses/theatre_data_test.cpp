// The Orbwidow fight's sprite data: the frame counts the fight relies on, and the ray's body a
// single column that the draw stretches over the beam.
#include <gtest/gtest.h>

#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

TEST(TheatreData, TheFightsFramesAreThere) {
    ensure_game();
    EXPECT_GE(sprite_get_number(spr_washingmachine_comeout),
              19);                                         // she climbs back in from frame 18
    EXPECT_GT(sprite_get_number(spr_orbwidow_shoot1), 25); // the arm's hurting frames
    EXPECT_GT(sprite_get_number(spr_orbwidow_shoot3), 6);
    EXPECT_EQ(sprite_get_number(spr_washingmachine_dash),
              sprite_get_number(spr_washingmachine_shake)); // the dash drawn with 464's frame
    EXPECT_EQ(sprite_get_number(spr_spaceray_body), 2);     // normal and harder looks
    EXPECT_EQ(sprite_get_number(spr_spaceray), 2);
    EXPECT_EQ(sprite_get_width(spr_spaceray_body), 1);
    EXPECT_EQ(sprite_get_xoffset(480), 0);
}

} // namespace
} // namespace kv::test
