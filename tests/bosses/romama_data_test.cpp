// Romama's fight's sprite data: the frame paces her fight relies on and the fixed masks.
#include <gtest/gtest.h>

#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// The sprite's box in room pixels about an origin at (0, 0).
struct Box {
    int left, top, right, bottom;
};
Box box_of(int spr) {
    const SpriteInfo* s = sprite_find(spr);
    if (!s) return {};
    const int ox = sprite_get_xoffset(spr), oy = sprite_get_yoffset(spr);
    return {s->bbox_left - ox, s->bbox_top - oy, s->bbox_right - ox, s->bbox_bottom - oy};
}

TEST(RomamaData, TheFightsFramesAndMasks) {
    ensure_game();
    ASSERT_NE(sprite_find(5120), nullptr);
    // One frame a step: the shoot's frame 13 makes one fire boy, the swing steps onto 26 and 30.
    EXPECT_EQ(sprite_get_speed(446), 60);
    EXPECT_EQ(sprite_get_number(spr_romama_shoot), 23);
    EXPECT_EQ(sprite_get_speed(455), 60);
    EXPECT_EQ(sprite_get_number(spr_hoplite_die), 13); // the dying hoplite
    EXPECT_GT(sprite_get_number(spr_fireboy), 1);      // the fire boy flickers
    // Romama's mask holds her head box; the hoplites' and hers stand on the origin row.
    const Box romama = box_of(5120);
    EXPECT_LE(romama.left, -16);
    EXPECT_GE(romama.right, 16);
    EXPECT_LE(romama.top, -92);
    EXPECT_EQ(romama.bottom, 0);
    EXPECT_EQ(box_of(5122).bottom, 0);
    EXPECT_EQ(box_of(5124).bottom, 0);
    EXPECT_EQ(box_of(5126).top, 1); // the hero on the platform stands at its y
}

} // namespace
} // namespace kv::test
