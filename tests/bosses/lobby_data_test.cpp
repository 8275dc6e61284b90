// The boss-lobby fights' data: each state sprite as many frames as the animation that draws it
// (the red robot's hand paths reach entry 46 at most only through the slams' counts), paced so
// that every frame a fight acts on comes once a pass; the spider's body and head frames; the
// kinds' default sprites and masks.
#include <gtest/gtest.h>

#include <cmath>

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

struct StateLook {
    int sprite;
    const char* anim;
    int frames;
};
constexpr StateLook kStates[] = {
    {256, "anim_tentacle_move", 4},         {257, "anim_tentacle_shoot", 7},
    {258, "anim_tentacle_hurt", 16},        {284, "anim_redboss_idle", 35},
    {285, "anim_redboss_hurt", 9},          {286, "anim_redboss_smash_left1", 21},
    {287, "anim_redboss_smash_left2", 21},  {288, "anim_redboss_smash_right1", 21},
    {289, "anim_redboss_smash_right2", 21}, {290, "anim_redboss_smash_both1", 16},
    {291, "anim_redboss_smash_both2", 23},  {292, "anim_redboss_walk_right", 29},
    {293, "anim_redboss_walk_left", 29},
};

TEST(LobbyData, EachStateSpriteHasItsAnimationsFrames) {
    ensure_game();
    for (const StateLook& s : kStates) {
        SCOPED_TRACE(s.sprite);
        ASSERT_TRUE(anim_exists(s.anim));
        EXPECT_EQ(anim_frame_count(s.anim), s.frames);
        EXPECT_EQ(sprite_get_number(s.sprite), s.frames);
    }
    // A first half reads entries up to its last frame, a second half 20 on: 20 + 22 = 42 at most.
    EXPECT_LE(20 + sprite_get_number(spr_redboss_smash_both2) - 1, 46);
    EXPECT_LE(20 + sprite_get_number(spr_redboss_smash_left2) - 1, 46);
}

// Whether, from frame 0 at `per_step` frames a step, the animation lands on `frame` exactly.
bool lands_on(double per_step, double frame) {
    const double steps = frame / per_step;
    return std::abs(steps - std::round(steps)) < 1e-9;
}

TEST(LobbyData, TheFramesTheFightsActOnComeOnceAPass) {
    ensure_game();
    struct Case {
        int sprite;
        double image_speed, frame;
    };
    const Case cases[] = {
        {257, 1, 4},    {257, 0.5, 4}, // the throw, also the slow last one
        {258, 0.5, 14}, {258, 1, 14},  // the beaten tentacle man's loop
        {292, 1, 4},    {292, 1, 18},  {293, 1, 4}, {293, 1, 18}, // the robot's footsteps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const double per_step = sprite_get_speed(c.sprite) / 60 * c.image_speed;
        EXPECT_TRUE(lands_on(per_step, c.frame)) << c.image_speed;
        EXPECT_LE(per_step, 1); // no frame skipped
    }
}

TEST(LobbyData, TheSpidersBodyHeadAndLegsHoldTheirFrames) {
    ensure_game();
    EXPECT_EQ(sprite_get_number(spr_spidermaster_body), 2); // by bossdifficulty
    EXPECT_EQ(sprite_get_number(504), 4);                   // by headindex
    EXPECT_EQ(sprite_get_number(505), 4);
    EXPECT_EQ(sprite_get_number(spr_spidermaster_leg), 7); // a segment and six feet
    EXPECT_EQ(sprite_get_number(spr_hard_leg), 7);
}

TEST(LobbyData, TheKindsStartInTheirFirstPoses) {
    ensure_game();
    struct Case {
        const char* kind;
        int sprite, mask;
    };
    for (const Case c : {Case{"oTentacleman", 256, 6150}, Case{"oRedboss", 284, 6151},
                         Case{"oTentacleman_starter", -1, 1262}, Case{"oRedboss_starter", -1, 1262},
                         Case{"oSpidermaster", 6152, -1}, Case{"oSpidermasterLeg", 6153, -1}}) {
        SCOPED_TRACE(c.kind);
        const Kind* k = KindRegistry::get().find(c.kind);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->props.sprite, c.sprite);
        EXPECT_EQ(k->props.mask, c.mask);
    }
}

} // namespace
} // namespace kv::test
