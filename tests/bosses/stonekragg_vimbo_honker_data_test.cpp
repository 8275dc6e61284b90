// The data of the Stonekragg, the Vimbo mamas and the honker: each state sprite paces its
// animation at one frame a step (so that frame 1 of the shot and frame 16 of the jump are met
// once a pass, and the guard played backwards lands on frame 0 rather than wrapping past it),
// the kinds start in their idle or airborne pose, and their fixed masks (the honker's leaves its
// head rows free: its fist only bounces, and the head must meet the fist first).
#include <gtest/gtest.h>

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

struct StateLook {
    int sprite;
    const char* anim;
};
constexpr StateLook kStates[] = {
    {718, "anim_stonekragg_idle"},
    {719, "anim_stonekragg_protect1"},
    {720, "anim_stonekragg_protect2"},
    {721, "anim_stonekragg_throw1"},
    {722, "anim_stonekragg_throw2"},
    {723, "anim_stonekragg_throw3"},
    {724, "anim_stonekragg_throw_block"},
    {725, "anim_stonekragg_hurt1"},
    {726, "anim_stonekragg_hurt2"},
    {728, "anim_vimbomama_hurt"},
    {729, "anim_vimbomama_idle"},
    {730, "anim_vimbomama_shoot"},
    {732, "anim_honker_hurt"},
    {733, "anim_honker_jump"},
    {734, "anim_honker_land"},
};

const KindProps& props_of(const char* kind) {
    return KindRegistry::get().find(kind)->props;
}

TEST(FusionBossData, EachStateSpriteHasItsAnimationsFramesAtOneFrameAStep) {
    ensure_game();
    for (const StateLook& s : kStates) {
        SCOPED_TRACE(s.sprite);
        ASSERT_TRUE(anim_exists(s.anim));
        EXPECT_EQ(sprite_get_number(s.sprite), anim_frame_count(s.anim));
        EXPECT_DOUBLE_EQ(sprite_get_speed(s.sprite), 60);
    }
    // The guard's 19 frames played backwards from 18 step onto 0 exactly.
    double frame = 18;
    const double back = sprite_get_speed(719) / 60;
    while (frame > 0.5)
        frame -= back;
    EXPECT_TRUE(real_eq(frame, 0));
}

TEST(FusionBossData, TheKindsStartInTheirPosesOnTheirOwnMasks) {
    ensure_game();
    struct Case {
        const char* kind;
        int sprite, mask;
        int left, top, right; // the mask's reach about the origin; its bottom row is the origin's
    };
    const Case cases[] = {
        {"oStonekragg", 718, 5800, -56, -184, 8},
        {"oVimbomama", 729, 5801, -28, -24, 27},
        {"oHonker", 733, 5802, -42, -59, 42}, // below the head, which the mask must not cover
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(props_of(k.kind).sprite, k.sprite);
        ASSERT_EQ(props_of(k.kind).mask, k.mask);
        const SpriteInfo* m = sprite_find(k.mask);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->bbox_left - m->xorig, k.left);
        EXPECT_EQ(m->bbox_top - m->yorig, k.top);
        EXPECT_EQ(m->bbox_right - m->xorig, k.right);
    }
    EXPECT_EQ(sprite_find(5800)->bbox_bottom, sprite_find(5800)->yorig);
    EXPECT_EQ(sprite_find(5802)->bbox_bottom, sprite_find(5802)->yorig)
        << "the ground probes read the feet";
    EXPECT_EQ(sprite_find(5801)->bbox_bottom - sprite_find(5801)->yorig, 23)
        << "48 rows about the origin";
}

} // namespace
} // namespace kv::test
