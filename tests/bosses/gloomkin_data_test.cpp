// The Gloomkin's data: the state sprites' speeds and the animations that draw them.
#include <gtest/gtest.h>

#include <cmath>

#include "animation/animation.h"
#include "bosses/gloomkin/gloomkin_rules.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

// The shot moments are whole frames of image_index: each state sprite must step by a whole
// frame, or by a half, each step.
TEST(GloomkinData, EveryStateSpriteStepsThroughWholeFramesAndHasItsAnimation) {
    ensure_game();
    for (const Look& look : gloomkin::kLooks) {
        const double per_step = sprite_get_speed(look.sprite) / 60;
        EXPECT_TRUE(per_step == 1 || per_step == 0.5) << look.sprite;
        const std::string anim(look.anim);
        ASSERT_TRUE(anim_exists(anim)) << anim;
        EXPECT_EQ(anim_frame_count(anim), sprite_get_number(look.sprite)) << anim;
    }
    EXPECT_GE(sprite_get_number(gloomkin::kBall), 2);  // the normal and the harder ball
}

}  // namespace
}  // namespace kv::test
