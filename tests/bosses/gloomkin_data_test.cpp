// The Gloomkin's data: the state sprites' speeds and the animations that draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "animation/animation.h"
#include "bosses/gloomkin/gloomkin_rules.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

// Each state sprite, the animation that draws it and that animation's frame count, as the
// game's design lists them.
struct StateLook {
    int sprite;
    const char* anim;
    int frames;
};
constexpr StateLook kStates[] = {
    {180, "anim_gloomkin_idle", 16},       {181, "anim_gloomkin_shoot", 40},
    {182, "anim_gloomkin_out", 11},        {183, "anim_gloomkin_in", 11},
    {184, "anim_gloomkin_hurt", 12},       {185, "anim_gloomkin_talk", 20},
    {186, "anim_gloomkin_stone", 33},      {187, "anim_gloomkin_dizzy", 18},
    {188, "anim_gloomkin_supershoot", 34},
};

TEST(GloomkinData, EachStateSpriteIsDrawnByItsOwnAnimation) {
    ensure_game();
    ASSERT_EQ(std::size(gloomkin::kLooks), std::size(kStates));
    for (const StateLook& s : kStates) {
        SCOPED_TRACE(s.sprite);
        const auto look = std::find_if(gloomkin::kLooks.begin(), gloomkin::kLooks.end(),
                                       [&](const Look& l) { return l.sprite == s.sprite; });
        ASSERT_NE(look, gloomkin::kLooks.end());
        EXPECT_EQ(std::string_view(look->anim), s.anim);
        ASSERT_TRUE(anim_exists(s.anim));
        EXPECT_EQ(anim_frame_count(s.anim), s.frames);
        EXPECT_EQ(sprite_get_number(s.sprite), s.frames);
        // The shot moments are whole frames of image_index: each state sprite must step by a
        // whole frame, or by a half, each step.
        const double per_step = sprite_get_speed(s.sprite) / 60;
        EXPECT_TRUE(per_step == 1 || per_step == 0.5) << per_step;
    }
    EXPECT_GE(sprite_get_number(gloomkin::kBall), 2); // the normal and the harder ball
}

} // namespace
} // namespace kv::test
