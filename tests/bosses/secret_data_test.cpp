// The secret boss's and the dark Vimbo's data: the eye's four frames, the dark Vimbo's poses
// as the rider's animations at one frame a step (so that the spark's frame 6 comes once a
// pass), the kinds' default sprites, and the boxes the fights are measured with.
#include <gtest/gtest.h>

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "ids/sprites.h"
#include "secret_fixture.h"

namespace kv::test {
namespace {

TEST(SecretData, TheEyeHasFourFramesAndThePosesRunOneFrameAStep) {
    ensure_game();
    EXPECT_EQ(sprite_get_number(spr_secret_boss_eye), 4);
    struct Pose {
        int sprite;
        const char* anim;
        int frames;
    };
    const Pose poses[] = {{104, "anim_kavgnat_idle", 12},
                          {105, "anim_kavgnat_hurt", 27},
                          {107, "anim_kavgnat_shoot", 9}};
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.sprite);
        EXPECT_EQ(anim_frame_count(p.anim), p.frames);
        EXPECT_EQ(sprite_get_number(p.sprite), p.frames);
        EXPECT_DOUBLE_EQ(sprite_get_speed(p.sprite), 60);
    }
}

class SecretBoxes : public SecretTest {};

// Box corners relative to the instance's position, right and bottom inclusive.
TEST_F(SecretBoxes, EachKindHasItsSpriteAndBox) {
    struct Case {
        const char* kind;
        int sprite;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"oSecretBoss", -1, -32, -80, 31, 31},        // over the core and the eye
        {"oSecretBoss_spikes", 6101, -64, 2, -1, 29}, // mirrored: left of its x
        {"oDarkVimbo", 104, -24, -20, 23, 19},
        {"oSecretGlimmet", 970, -16, -16, 15, 15},
    };
    arena({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Instance* i = instance_create_layer(200, 100, "Instances",
                                            KindRegistry::get().find(std::string(c.kind))->number);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->sprite_index, c.sprite);
        EXPECT_EQ(i->bbox_left() - 200, c.left);
        EXPECT_EQ(i->bbox_top() - 100, c.top);
        EXPECT_EQ(i->bbox_right() - 200, c.right);
        EXPECT_EQ(i->bbox_bottom() - 100, c.bottom);
        i->instance_destroy();
    }
}

} // namespace
} // namespace kv::test
