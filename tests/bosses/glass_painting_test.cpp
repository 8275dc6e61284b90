// The glass paintings: the hard twins, the flicker, the glow and the shatter. The runtime's alarm
// numbers: an alarm set between steps fires in its n-th step; the glow's alarm 2, set in alarm 1
// before its turn, runs in the same step, so the glow rises from the step of alarm 1 on.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/chimera_fixture.h"
#include "effects/effect.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// The helper assigns the sprite after make returns, so creation code never sees the number passed
// in. Tests of what creation does with a sprite have to lay the painting in a room instead, as the
// twin test does.
class Painting : public ChimeraFightTest {
  protected:
    oGlasspainting* painting(int sprite = 904) {
        auto* p = make<oGlasspainting>(100, 80);
        p->sprite_index = sprite;
        return p;
    }
    // Each step's `light`, over n steps.
    std::vector<double> lights(const oGlasspainting* p, int n) {
        // Sampling advances the world: entry i is the light after step i + 1, and a second call
        // would carry on from there.
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            steps(1);
            out.push_back(p->light);
        }
        return out;
    }
};

TEST_F(Painting, HardDifficultyShowsTheTwinOfTheSixPicturesOnly) {
    struct Case {
        int laid, difficulty, shown;
    };
    // The six even numbers move up by one at difficulty 1. The last three rows must stay put: 904
    // at difficulty 0, 905 which is a twin already and must not become 906, and 650 from outside
    // the set.
    const Case cases[] = {{896, 1, 897}, {898, 1, 899}, {900, 1, 901}, {902, 1, 903}, {904, 1, 905},
                          {906, 1, 907}, {904, 0, 904}, {905, 1, 905}, {650, 1, 650}};
    arena(); // the game's start, which sets the difficulty to its default, comes first
    for (const Case& k : cases) {
        SCOPED_TRACE(k.laid);
        // This has to precede enter, which creates the painting that reads it.
        global.bossdifficulty = k.difficulty;
        rooms[kRoom] = tile_room(kRoom, chimera_arena(),
                                 {placed_with("oGlasspainting", 100, 80,
                                              {{"sprite_index", static_cast<double>(k.laid)}})});
        enter(kRoom);
        const oGlasspainting* p = first<oGlasspainting>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sprite_index, k.shown);
        EXPECT_EQ(p->depth, 10);
    }
}

TEST_F(Painting, AGlowRisesHoldsAndFallsByTheAlarmNumbers) {
    arena();
    auto* p = painting();
    p->alarm[1] = 1;
    const std::vector<double> l = lights(p, 70); // l[i]: after step i + 1; alarm 1 fires in step 1
    EXPECT_NEAR(l[0], 0.05, 1e-6) << "the rise starts in the step of alarm 1";
    // Nineteen rises of 0.05. The twentieth may land a rounding error beside 1, so the next check
    // is only an upper bound, and exactly 1 is asked for one step later.
    EXPECT_NEAR(l[18], 0.95, 1e-6);
    EXPECT_LT(l[19], 1 + 1e-5);
    EXPECT_EQ(l[20], 1) << "exactly 1 at alarm 1's step + 20";
    EXPECT_EQ(l[48], 1) << "held";
    EXPECT_NEAR(l[49], 0.95, 1e-6) << "falls from + 49";
    // The fall mirrors the rise: l[49] is the first drop, so l[67] is the nineteenth, 1 - 19 *
    // 0.05.
    EXPECT_NEAR(l[67], 0.05, 1e-6);
    EXPECT_NEAR(l[68], 0, 1e-5) << "dark at + 68";
    EXPECT_EQ(p->alarm[3], -1) << "and the glow has ended";
}

TEST_F(Painting, AFlickerTogglesElevenTimesEveryTwoStepsAndEndsDark) {
    arena();
    auto* p = painting();
    p->alarm[0] = 1;
    const std::vector<double> l = lights(p, 24);
    // Ten changes show, in steps 1, 3 and so on to 19. An eleventh toggle in step 21 would give 1,
    // but the flicker ends dark in that step, so 0 simply goes on.
    const std::vector<double> expected = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0,
                                          1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(l, expected);
    EXPECT_EQ(p->flashtimer, 10);
    EXPECT_EQ(p->alarm[0], -1);
}

TEST_F(Painting, AFlickerEndsAHeldGlowAtZeroAndLeavesAGlowUnderWayUntilItsEnd) {
    arena();
    auto* held = painting();
    held->light = 1;
    held->alarm[3] = 100; // held at 1
    auto* rising = painting(900);
    rising->light = 0.5;
    rising->alarm[2] = 100; // paused mid-rise for the test
    held->alarm[0] = rising->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(held->light, 0);
    EXPECT_EQ(rising->light, 0.5) << "neither lit nor dark: no toggle";
    // Together with the step above this makes 21, the length of a whole flicker.
    steps(20);
    EXPECT_EQ(held->light, 0);
    EXPECT_EQ(rising->light, 0) << "the flicker's end darkens it";
    EXPECT_GT(rising->alarm[2], 0) << "while the glow's own alarm goes on";
}

TEST_F(Painting, AGlowStopsAFlicker) {
    arena();
    auto* p = painting();
    p->alarm[0] = 1;
    steps(3);
    // A value other than 10 makes the reset visible. The flicker's next toggle would come in step
    // 5, and the glow starts in step 4.
    p->flashtimer = 3;
    p->alarm[1] = 1;
    steps(1);
    EXPECT_EQ(p->flashtimer, 10);
    EXPECT_EQ(p->alarm[0], -1);
    EXPECT_NEAR(p->light, 0.05, 1e-6);
}

TEST_F(Painting, TheHelpersPickPaintingsByEitherSpriteOfAPair) {
    arena();
    global.bossdifficulty = 1;
    auto* twin = painting(905);
    auto* normal = painting(904);
    auto* other = painting(896);
    const PaintingPair pairs[] = {{904, 905}};
    // No step runs in this test, so the alarms still read exactly what the helpers set.
    paintings_flicker(pairs);
    EXPECT_EQ(twin->alarm[0], 1);
    EXPECT_EQ(normal->alarm[0], 1);
    EXPECT_EQ(other->alarm[0], -1);
    paintings_light(pairs);
    EXPECT_EQ(twin->alarm[1], 1);
    EXPECT_EQ(other->alarm[1], -1);
    // A light above 0 shows that the glow for all darkens a painting before it starts.
    other->light = 0.7;
    paintings_glow_all();
    EXPECT_EQ(other->alarm[1], 1);
    EXPECT_EQ(other->light, 0);
}

TEST_F(Painting, ItShattersIntoFourFallingSpinningPanes) {
    arena();
    auto* p = painting(903);
    p->light = 0.4;
    p->alarm[4] = 1;
    // The id is kept because the painting is gone after the step and p must not be read again.
    const int id = p->id;
    steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
    std::vector<int> frames;
    for (oFlyPart* s : with<oFlyPart>()) {
        frames.push_back(static_cast<int>(s->image_index));
        EXPECT_EQ(s->sprite_index, spr_glasspainting_fourth_hard);
        EXPECT_EQ(s->image_speed, 0);
        EXPECT_FLOAT_EQ(s->gravity, 0.1f);
        EXPECT_NEAR(s->rotate, s->hspeed * 5, 1e-5);
    }
    // The order of the panes is left open; a missing pane or a repeated frame still fails.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Painting, DrawsItsFiveLayersInItsColourThenTheGlowAtItsLight) {
    arena();
    auto* p = painting(898);
    p->col = 255;
    p->light = 0.25;
    const std::vector<DrawCall> calls = drawn(*p);
    // The loop indexes six calls, so a shorter record must stop the test here.
    ASSERT_EQ(calls.size(), 6u);
    for (int sub = 0; sub < 6; ++sub) {
        SCOPED_TRACE(sub);
        EXPECT_EQ(calls[sub].args[0], 898);
        EXPECT_EQ(calls[sub].args[1], sub);
        EXPECT_EQ(calls[sub].args[7], 255);
        // Argument 8 is the alpha: layers 0 to 4 are opaque, and only the glow, subimage 5,
        // follows light.
        EXPECT_FLOAT_EQ(calls[sub].args[8], sub == 5 ? 0.25f : 1.f);
    }
}

} // namespace
} // namespace kv::test
