// The data of the curse and the dark chimera's fight: the paintings' subimages and the cast's
// pace, which the frame tests rely on.
#include <gtest/gtest.h>

#include "animation/animation.h"
#include "engine/art/sprite_art.h"
#include "engine/core/value.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// Four panes, the lead layer and the glow: the draw and the shatter read subimages 0 to 5.
TEST(ChimeraData, EveryPaintingHasItsSixLayers) {
    ensure_game();
    for (int spr = 896; spr <= 907; ++spr) {
        SCOPED_TRACE(spr);
        EXPECT_GE(sprite_get_number(spr), 6);
    }
}

// The cast tests frame 22 for equality: at the sprite's pace one pass steps onto it exactly once.
TEST(ChimeraData, TheCastSpriteMeetsFrame22OnceAPass) {
    ensure_game();
    const int frames = sprite_get_number(spr_vexhollow_shoot);
    const double per_step = sprite_get_speed(651) / 60;
    ASSERT_GT(per_step, 0);
    int hits = 0;
    for (double frame = 0; frame < frames; frame += per_step)
        hits += real_eq(frame, 22);
    EXPECT_EQ(hits, 1);
    EXPECT_GT(frames, 22);
}

// Kraggnat's, the sax stone's and the pest mama's state sprites step one frame a step, so that
// the frames their steps test (740's 14, also after the rewinds to 10, 742's 26, 747's 10) come
// once a pass, and each holds as many frames as the animation it paces.
TEST(ChimeraData, KraggnatSaxstoneAndPestmamaPaceTheirAnimations) {
    ensure_game();
    struct Case {
        int sprite;
        const char* anim;
    };
    const Case cases[] = {
        {737, "anim_kraggnat_dash"},         {738, "anim_kraggnat_hurt"},
        {739, "anim_kraggnat_idle"},         {740, "anim_kraggnat_shoot"},
        {741, "anim_saxstone_idle"},         {742, "anim_saxstone_blow"},
        {743, "anim_saxstone_hurt"},         {744, "anim_pestmama_idle"},
        {745, "anim_pestmama_jump"},         {746, "anim_pestmama_walled"},
        {747, "anim_pestmama_walled_shoot"}, {748, "anim_pestmama_walled_jump"},
        {749, "anim_pestmama_walled_hurt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_EQ(sprite_get_speed(c.sprite), 60);
        EXPECT_GT(anim_frame_count(c.anim), 0);
        EXPECT_EQ(sprite_get_number(c.sprite), anim_frame_count(c.anim));
    }
}

// The pest mama's ball shows frame 0, or frame 1 in the harder fight: the two must differ.
TEST(ChimeraData, ThePestBallsTwoFramesDiffer) {
    ensure_game();
    ASSERT_GE(sprite_get_number(750), 2);
    const Image* normal = sprite_frame_image(750, 0);
    const Image* hard = sprite_frame_image(750, 1);
    ASSERT_TRUE(normal && hard);
    bool differ = false;
    for (int y = 0; y < normal->height() && !differ; ++y)
        for (int x = 0; x < normal->width() && !differ; ++x)
            differ = !(normal->at(x, y) == hard->at(x, y));
    EXPECT_TRUE(differ);
}

} // namespace
} // namespace kv::test
