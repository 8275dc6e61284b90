// The data of the curse and the dark chimera's fight: the paintings' subimages and the cast's
// pace, which the frame tests rely on.
#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"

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
    const int frames = sprite_get_number(651);
    const double per_step = sprite_get_speed(651) / 60;
    ASSERT_GT(per_step, 0);
    int hits = 0;
    for (double frame = 0; frame < frames; frame += per_step) hits += real_eq(frame, 22);
    EXPECT_EQ(hits, 1);
    EXPECT_GT(frames, 22);
}

}  // namespace
}  // namespace kv::test
