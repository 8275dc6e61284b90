// The villain's data: each pose's animation, its fixed frame count and a speed of one frame a
// step (so the exact frames are met once a pass and frames 16, 20, 22 and 27 last one step),
// and the ball and body masks the fight is measured with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "animation/animation.h"
#include "bosses/vexhollow/vexhollow2_rules.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

struct Pose {
    int sprite;
    const char* anim;
    int frames;
};
constexpr Pose kPoses[] = {
    {649, "anim_vexhollow_spawn", 17},          {650, "anim_vexhollow_idle", 34},
    {651, "anim_vexhollow_shoot", 34},          {652, "anim_vexhollow_out", 6},
    {653, "anim_vexhollow_throw", 31},          {654, "anim_vexhollow_hurt", 14},
    {655, "anim_vexhollow_corelit_take", 24},   {656, "anim_vexhollow_corelit", 10},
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
    EXPECT_EQ(sprite_get_number(vexhollow::kBall), 2); // the normal and the harder ball
    EXPECT_EQ(sprite_get_width(vexhollow::kBall), 48);
    EXPECT_EQ(sprite_get_height(vexhollow::kBall), 48);
    EXPECT_EQ(sprite_get_xoffset(vexhollow::kBall), 24);
    EXPECT_EQ(sprite_get_yoffset(vexhollow::kBall), 24);
    EXPECT_EQ(sprite_get_width(vexhollow::kBodyMask), 40);
    EXPECT_EQ(sprite_get_height(vexhollow::kBodyMask), 96);
    EXPECT_EQ(sprite_get_yoffset(vexhollow::kBodyMask), 95); // the bottom row on the origin
}

// The final form's poses: body, hard twin and overlay share one frame count (the overlay is
// drawn at the body's frame), long enough for the frames the fight tests, at one frame a step.
// The fist pose is longer still: it spaces the walls of fists so that one stops before the next
// sweeps.
TEST(VexhollowData, TheFinalFormsPosesShareTheirCountsAtOneFrameAStep) {
    ensure_game();
    struct Row {
        vexhollow2::Pose pose;
        int frames, least;
    };
    const Row rows[] = {{vexhollow2::kIdle, 8, 1},    {vexhollow2::kSpawn, 20, 16},
                        {vexhollow2::kShoot, 16, 13}, {vexhollow2::kSideShoot, 12, 5},
                        {vexhollow2::kHurt, 12, 1},   {vexhollow2::kFistPose, 36, 8}};
    for (const Row& r : rows)
        for (int spr : {r.pose.body, r.pose.hard, r.pose.overlay}) {
            SCOPED_TRACE(spr);
            EXPECT_EQ(sprite_get_number(spr), r.frames);
            EXPECT_GE(r.frames, r.least);
            EXPECT_DOUBLE_EQ(sprite_get_speed(spr), 60);
        }
    // The laser hangs from its top centre and reaches the floor at 256 from y 85; the fist of
    // the wall stands on its top centre.
    EXPECT_EQ(sprite_get_xoffset(6000), 12);
    EXPECT_EQ(sprite_get_yoffset(6000), 0);
    EXPECT_GE(85 + sprite_get_height(spr_vexhollow2_laser), 256);
    EXPECT_EQ(sprite_get_xoffset(6002), 16);
    EXPECT_EQ(sprite_get_yoffset(6002), 0);
}

} // namespace
} // namespace kv::test
