// The villain's data: each pose's animation, its fixed frame count and a speed of one frame a
// step (so the exact frames are met once a pass and frames 16, 20, 22 and 27 last one step),
// and the ball and body masks the fight is measured with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "animation/animation.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

struct Pose {
    int sprite;
    const char* anim;
    int frames;
};
constexpr Pose kPoses[] = {
    {649, "anim_vexhollow_spawn", 17},         {650, "anim_vexhollow_idle", 34},
    {651, "anim_vexhollow_shoot", 34},         {652, "anim_vexhollow_out", 6},
    {653, "anim_vexhollow_throw", 31},         {654, "anim_vexhollow_hurt", 14},
    {655, "anim_vexhollow_corelit_take", 24},  {656, "anim_vexhollow_corelit", 10},
    {657, "anim_vexhollow_corelit_attack", 18},
};

TEST(VexhollowData, EachPoseIsItsAnimationAtOneFrameAStep) {
    ensure_game();
    ASSERT_EQ(std::size(vexhollow::kLooks), std::size(kPoses));
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(p.sprite);
        const auto look = std::find_if(vexhollow::kLooks.begin(), vexhollow::kLooks.end(),
                                       [&](const Look& l) { return l.sprite == p.sprite; });
        ASSERT_NE(look, vexhollow::kLooks.end());
        EXPECT_EQ(std::string_view(look->anim), p.anim);
        EXPECT_EQ(anim_frame_count(p.anim), p.frames);
        EXPECT_EQ(sprite_get_number(p.sprite), p.frames);
        EXPECT_DOUBLE_EQ(sprite_get_speed(p.sprite), 60);
    }
}

TEST(VexhollowData, TheBallIsRoundAboutItsCentreAndTheBodyStandsOnItsOrigin) {
    ensure_game();
    EXPECT_EQ(sprite_get_number(vexhollow::kBall), 2);  // the normal and the harder ball
    EXPECT_EQ(sprite_get_width(vexhollow::kBall), 48);
    EXPECT_EQ(sprite_get_height(vexhollow::kBall), 48);
    EXPECT_EQ(sprite_get_xoffset(vexhollow::kBall), 24);
    EXPECT_EQ(sprite_get_yoffset(vexhollow::kBall), 24);
    EXPECT_EQ(sprite_get_width(vexhollow::kBodyMask), 40);
    EXPECT_EQ(sprite_get_height(vexhollow::kBodyMask), 96);
    EXPECT_EQ(sprite_get_yoffset(vexhollow::kBodyMask), 95);  // the bottom row on the origin
}

}  // namespace
}  // namespace kv::test
