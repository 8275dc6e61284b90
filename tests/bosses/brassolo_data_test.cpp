// The saxophone boss's data: the pose sprites paced at 60 frames a second so that the frame
// tests land on whole frames, each pose drawn by an animation of its own frame count, the notes'
// pacing sprites, and the fixed mask the three Brassolo kinds share.
#include <gtest/gtest.h>

#include <string_view>

#include "animation/animation.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

struct Paced {
    int sprite;
    const char* anim;
    int frames;
};
// As the game's design lists them.
constexpr Paced kPoses[] = {
    {316, "anim_brassolo_walk", 50}, {317, "anim_brassolo_blow", 41},
    {318, "anim_brassolo_hurt", 10}, {319, "anim_brassolo_turn", 5},
    {320, "anim_brassolo_idle", 15}, {321, "anim_brassolo_jump", 11},
    {322, "anim_brassolo_dead", 55},
};

TEST(BrassoloData, EachPoseIsDrawnByItsAnimationAndTheFramedOnesRunAtOneFrameAStep) {
    ensure_game();
    ASSERT_EQ(std::size(brassolo::kLooks), std::size(kPoses));
    for (size_t i = 0; i < std::size(kPoses); ++i) {
        const Paced& p = kPoses[i];
        SCOPED_TRACE(p.sprite);
        EXPECT_EQ(brassolo::kLooks[i].sprite, p.sprite);
        EXPECT_EQ(std::string_view(brassolo::kLooks[i].anim), p.anim);
        EXPECT_EQ(anim_frame_count(p.anim), p.frames);
        EXPECT_EQ(sprite_get_number(p.sprite), p.frames);
    }
    for (int s : {316, 317, 321})
        EXPECT_DOUBLE_EQ(sprite_get_speed(s), 60) << s;
}

TEST(BrassoloData, TheNotesSpritesPaceTheirAnimations) {
    ensure_game();
    for (const Paced& p : {Paced{4102, "anim_goodnote", 5}, Paced{4401, "anim_bombnote", 28}}) {
        SCOPED_TRACE(p.sprite);
        EXPECT_EQ(anim_frame_count(p.anim), p.frames);
        EXPECT_EQ(sprite_get_number(p.sprite), p.frames);
    }
    EXPECT_DOUBLE_EQ(sprite_get_speed(4401), 60);
}

TEST(BrassoloData, TheBossKindsStandIdleOnOneMaskWithTheFeetOnTheOriginRowAndNoWiderThan26PerSide) {
    ensure_game();
    for (const char* kind : {"oBrassolo", "oBrassoloChase", "oBrassoloShoot"}) {
        SCOPED_TRACE(kind);
        const Kind* k = KindRegistry::get().find(kind);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->props.sprite, 320);
        EXPECT_EQ(k->props.mask, 4400);
    }
    const SpriteInfo* m = sprite_find(4400);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->bbox_bottom, m->yorig);
    // A hero held 32 px to his left (his box 7 px left of his x) or set 33 px ahead must not
    // touch him; mirrored, the box reaches one column further left.
    EXPECT_LE(m->xorig - m->bbox_left, 25);
    EXPECT_LE(m->bbox_right - m->xorig, 25);
}

} // namespace
} // namespace kv::test
