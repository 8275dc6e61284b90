// The stone boss's data: every state sprite steps one whole frame a step, so that each tested
// frame is met exactly once, and has as many frames as the animation that draws it; the fixed
// masks stand on the origin row.
#include <gtest/gtest.h>

#include "animation/animation.h"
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
    {350, "anim_bouldrek_run", 26},         {351, "anim_bouldrek_idle", 45},
    {352, "anim_bouldrek_jump", 22},        {353, "anim_bouldrek_inair", 10},
    {354, "anim_bouldrek_smashground", 36}, {355, "anim_bouldrek_turn", 20},
    {356, "anim_bouldrek_summonstone", 34}, {357, "anim_bouldrek_boulder", 18},
    {358, "anim_bouldrek_throw", 40},       {359, "anim_bouldrek_anticipate", 40},
    {360, "anim_bouldrek_hurt1", 25},       {361, "anim_bouldrek_hurt2", 36},
    {362, "anim_bouldrek_whistle", 81},     {363, "anim_bouldrek_laser", 65},
    {364, "anim_bouldrek_small_spawn", 40}, {365, "anim_bouldrek_small_idle", 11},
    {366, "anim_bouldrek_small_jump", 22},  {367, "anim_bouldrek_small_hurt", 10},
    {368, "anim_bouldrek_small_land", 12},  {369, "anim_bouldrek_small_dead", 14},
    {372, "anim_stonepile_right1", 15},     {373, "anim_stonepile_left1", 15},
    {374, "anim_stonepile_right2", 28},     {375, "anim_stonepile_left2", 28},
};

TEST(BouldrekData, EachStateSpriteStepsAWholeFrameAndMatchesItsAnimation) {
    ensure_game();
    for (const StateLook& s : kStates) {
        SCOPED_TRACE(s.sprite);
        ASSERT_TRUE(anim_exists(s.anim));
        EXPECT_EQ(anim_frame_count(s.anim), s.frames);
        EXPECT_EQ(sprite_get_number(s.sprite), s.frames);
        EXPECT_DOUBLE_EQ(sprite_get_speed(s.sprite), 60);
    }
    EXPECT_TRUE(anim_exists("anim_stonepile"));
}

TEST(BouldrekData, TheFixedMasksStandOnTheOriginRow) {
    ensure_game();
    struct Mask {
        int sprite, half_width_max;
    };
    for (const Mask m : {Mask{4800, 32}, Mask{4801, 24}}) {
        SCOPED_TRACE(m.sprite);
        const SpriteInfo* info = sprite_find(m.sprite);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->bbox_bottom, info->yorig);
        EXPECT_LE(info->xorig - info->bbox_left, m.half_width_max);
        EXPECT_LE(info->bbox_right + 1 - info->xorig, m.half_width_max);
    }
}

} // namespace
} // namespace kv::test
