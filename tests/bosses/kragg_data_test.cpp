// Kragg's data: each state sprite drawn by its animation at one frame a step, the tail's and the
// dying figure's paces, and the aiming scissor's sprites paced so that its lunge outlasts the
// moment its speed is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "animation/animation.h"
#include "bosses/kragg/kragg_rules.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

struct StateLook {
    int sprite;
    const char* anim;
    int frames;
};
constexpr StateLook kStates[] = {
    {538, "anim_kragg_wakeup", 190},
    {539, "anim_kragg_idle", 20},
    {540, "anim_kragg_stomp", 66},
    {541, "anim_kragg_walkback", 60},
    {542, "anim_kragg_throw1", 66},
    {543, "anim_kragg_throw2", 12},
    {544, "anim_kragg_throw3", 24},
    {545, "anim_kragg_shoot1", 29},
    {546, "anim_kragg_shoot2", 22},
    {547, "anim_kragg_shoot3", 45},
    {548, "anim_kragg_hurt", 64},
    // Not state sprites of the table, but paced the same way: the tail and the dying figure.
    {5303, "anim_kragg_tailattack", 35},
    {5304, "anim_kragg_die", 133},
};

TEST(KraggData, EachStateSpriteIsDrawnByItsAnimationOneFrameAStep) {
    ensure_game();
    for (const StateLook& s : kStates) {
        SCOPED_TRACE(s.sprite);
        if (s.sprite < 5300) {
            const auto look = std::find_if(kragg::kLooks.begin(), kragg::kLooks.end(),
                                           [&](const Look& l) { return l.sprite == s.sprite; });
            ASSERT_NE(look, kragg::kLooks.end());
            EXPECT_EQ(std::string_view(look->anim), s.anim);
        }
        ASSERT_TRUE(anim_exists(s.anim));
        EXPECT_EQ(anim_frame_count(s.anim), s.frames);
        EXPECT_EQ(sprite_get_number(s.sprite), s.frames);
        EXPECT_DOUBLE_EQ(sprite_get_speed(s.sprite), 60);
    }
    EXPECT_EQ(std::size(kragg::kLooks), 11u);
}

// From frame 3.5 at half a frame a step the lunge's animation ends 25 steps later, after the
// speed set 9 steps into it: 16 steps of lunge. From 0, frame 3 comes and then from 3.5, frame 4.
TEST(KraggData, TheAimingScissorsSpritesTakeSixteenFramesAtThirtyAFrame) {
    ensure_game();
    for (const int spr : {5302, 535}) {
        SCOPED_TRACE(spr);
        EXPECT_EQ(sprite_get_number(spr), 16);
        EXPECT_DOUBLE_EQ(sprite_get_speed(spr), 30);
    }
}

} // namespace
} // namespace kv::test
