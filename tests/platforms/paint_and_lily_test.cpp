// The paint blob and the planted lily: their lives, the lily's offsets, lava, flames and the
// fire sound.
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"
#include "platform_fixture.h"
#include "platforms/paint_platform.h"
#include "platforms/planted_lily.h"

namespace kv::test {
namespace {

using PaintAndLily = PlatformTest;

// The blob's pointer is used only up to step 369, while it still exists. The id is kept so that
// its removal can be checked without touching a destroyed instance.
TEST_F(PaintAndLily, ABlobHolds360StepsShrinksAtFullCollisionSizeAndGoesAt370) {
    level(kOpen, 500, 207);
    steps(1);
    auto* blob = instance_create_layer<oPaintplatform>(100, 150, "Instances");
    const int id = blob->id;
    const int left = blob->bbox_left(), right = blob->bbox_right(), top = blob->bbox_top();
    auto calls = drawing(*blob, "draw_sprite_ext");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[4], 1); // scale
    EXPECT_EQ(calls[0].args[7], 0); // drawn black until its creator sets a colour
    steps(365);
    // At 0.1 a step, 0.4 means six shrinking steps, 360 to 365. Four more bring the size to 0 at
    // step 369, and the blob goes one step later. Repeated subtraction is not exact in floating
    // point, hence the tolerance.
    EXPECT_NEAR(blob->size, 0.4, 1e-5);
    EXPECT_EQ(blob->bbox_left(), left);
    EXPECT_EQ(blob->bbox_right(), right);
    EXPECT_EQ(blob->bbox_top(), top);
    steps(4);
    EXPECT_NEAR(blob->size, 0, 1e-5);
    EXPECT_NE(instance_find(id), nullptr);
    steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
}

// The counts run on from one another: 20 + 15 + 265 puts the start of withering at step 300 after
// creation, and 7 + 8 more end the lily at step 315.
TEST_F(PaintAndLily, ALilyOnDryGroundWaitsGrowsWithersLosesItsBodyAtFrame8AndGoesAt0) {
    level(kOpen, 500, 207);
    steps(1);
    auto* lily = instance_create_layer<oPlantedLily>(100, 125, "Instances");
    const int id = lily->id;
    EXPECT_EQ(lily->spriteParts, spr_waterlily1_parts);
    EXPECT_EQ(step_until(w(), [&] { return lily->frame > 0; }), 20);
    EXPECT_EQ(step_until(w(), [&] { return lily->frame == 16; }), 15);
    EXPECT_EQ(lily->image_speed, 0);
    EXPECT_EQ(step_until(w(), [&] { return lily->image_speed == -1; }), 300 - 35);
    // The body goes by moving the instance to x -64, so it still exists for the last 8 steps.
    EXPECT_EQ(step_until(w(), [&] { return lily->x == -64; }), 7);
    EXPECT_EQ(step_until(w(), [&] { return !instance_find(id); }), 8);
    EXPECT_FALSE(audio_is_playing(snd_flames));
}

TEST_F(PaintAndLily, TheRiderGetsTheLilysOffsetsAsItGrows) {
    level(kOpen, 500, 207);
    steps(1);
    auto* lily = instance_create_layer<oPlantedLily>(100, 150, "Instances");
    stand_on(*lily, 100);
    std::vector<double> seen;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        // Only changes are recorded, so the list checks the order of the offsets, not how long
        // each lasts. The 40 steps outlast the 35 that the lily needs to grow.
        if (seen.empty() || seen.back() != hero()->platydiff) seen.push_back(hero()->platydiff);
    }
    EXPECT_EQ(seen, (std::vector<double>{0, 9, 14, 9, -1, 2, 0, -1, 0}));
    hero()->ledge = 1; // not given to a hero hanging on a ledge
    hero()->platydiff = 7;
    // Stepping the lily alone keeps the hero's own step out of it. 7 is not among the offsets
    // above, so finding it unchanged shows that nothing was written.
    lily->step();
    EXPECT_EQ(hero()->platydiff, 7);
}

TEST_F(PaintAndLily, ALilyInLavaBurnsUpwardsWithItsCracklingAndWithersAtThe81stFlame) {
    // The hero's point 24 above its feet lies on the lily's origin: full gain.
    PlacedInstance lava = placed("oLava", 192, 256);
    lava.xscale = 2;
    // The hero's y of 207 less 24 gives 183, the lily's y below.
    level(kOpen, 200, 207, {lava});
    steps(1);
    auto* lily = instance_create_layer<oPlantedLily>(200, 183, "Instances");
    steps(1);
    EXPECT_EQ(lily->burning, 1);
    EXPECT_EQ(effects(1091), 0);
    steps(1);
    EXPECT_EQ(effects(1091), 1);
    EXPECT_TRUE(audio_is_playing(lily->snd));
    EXPECT_NEAR(audio_sound_get_gain(lily->snd), 1, 1e-9);
    hero()->x = 200 + 320;
    steps(1);
    EXPECT_NEAR(audio_sound_get_gain(lily->snd), 0, 1e-9);
    const int wither = step_until(w(), [&] { return lily->image_speed == -1; });
    // Two flames came before this count, in the second and third steps of the lily's life. One
    // more each step makes the 79th counted step that of the 81st flame.
    EXPECT_EQ(wither, 81 - 2); // in the step of the 81st flame, grown or not
    EXPECT_EQ(lily->burnarea, 0);
}

} // namespace
} // namespace kv::test
