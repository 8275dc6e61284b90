// The platforms that drop away or rise under the hero and are replaced at their start: the
// falling lily, the bongos and the stalactites.
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "platform_fixture.h"
#include "platforms/falling_platforms.h"
#include "platforms/stalactites.h"

namespace kv::test {
namespace {

using FallingPlatforms = PlatformTest;

// Open air `rows` high over a floor along the last two rows, 40 cells wide.
std::vector<std::string> tall(int rows) {
    std::vector<std::string> out(static_cast<size_t>(rows), std::string(40, '.'));
    out[out.size() - 1] = out[out.size() - 2] = std::string(40, '#');
    return out;
}

TEST_F(FallingPlatforms, ATouchedLilyWaits20StepsThenDropsFasterUpTo4) {
    level(kOpen, 500, 207, {placed("oFallLily", 100, 100)});
    auto& lily = *first<oFallLily>();
    steps(1);
    touch_once(lily);
    EXPECT_EQ(lily.falling, 1);
    EXPECT_EQ(step_until(w(), [&] { return lily.y != 100; }), 20);
    EXPECT_TRUE(audio_is_playing(snd_release));
    EXPECT_EQ(lily.movespeed, 0.25);
    steps(15); // the 16th raise
    EXPECT_EQ(lily.movespeed, 4);
    EXPECT_EQ(lily.y, 134);
    steps(10);
    EXPECT_EQ(lily.movespeed, 4);
}

TEST_F(FallingPlatforms, LandingOnAFallingLilyRearmsNothing) {
    level(tall(40), 500, 607, {placed("oFallLily", 100, 100)});
    auto& lily = *first<oFallLily>();
    steps(1);
    touch_once(lily);
    steps(40);
    const int left = lily.alarm[0];
    stand_on(lily, lily.x);
    steps(2);
    EXPECT_EQ(hero()->y, lily.y); // carried down
    EXPECT_EQ(lily.alarm[0], left - 2);
}

TEST_F(FallingPlatforms, The110thStepBringsAFreshOneAndTheOldGoesOnlyIfItLeavesTheRoomAfter) {
    // In a room 240 high the lily has left before its replacement exists and stays below.
    for (int rows : {15, 40}) {
        SCOPED_TRACE(rows);
        fresh();
        PlacedInstance p = placed("oFallLily", 100, 100);
        p.xscale = -1;
        level(tall(rows), 500, rows * 16.f - 33, {p});
        auto* old = first<oFallLily>();
        const int id = old->id;
        steps(1);
        touch_once(*old);
        EXPECT_EQ(step_until(w(), [&] { return instance_number<oFallLily>() == 2; }), 110);
        oFallLily* fresh_lily = nth<oFallLily>(1);
        EXPECT_EQ(fresh_lily->x, 100);
        EXPECT_EQ(fresh_lily->y, 100);
        EXPECT_EQ(fresh_lily->falling, 0);
        EXPECT_EQ(fresh_lily->image_xscale, 1);
        EXPECT_EQ(old->candie, 1);
        EXPECT_EQ(effects(1074), 1);
        steps(200);
        EXPECT_EQ(instance_find(id) != nullptr, rows == 15);
    }
}

TEST_F(FallingPlatforms, BongosFallSilentlyShowingTheirStillFrames) {
    level(kOpen, 500, 207, {placed("oBongo_left", 100, 100), placed("oBongo_right", 200, 100)});
    auto& left = *first<oBongo_left>();
    auto& right = *first<oBongo_right>();
    EXPECT_EQ(left.image_index, 0);
    EXPECT_EQ(right.image_index, 1);
    steps(1);
    touch_once(right);
    steps(35);
    EXPECT_EQ(right.y, 134);
    EXPECT_EQ(left.y, 100);
    EXPECT_FALSE(audio_is_playing(snd_release));
    EXPECT_EQ(right.image_index, 1);
}

TEST_F(FallingPlatforms, StalactitesRampUpToTheirTopSpeeds) {
    level(tall(40), 500, 607,
          {placed("oStalactite_up", 100, 300), placed("oStalactite_down", 300, 300)});
    auto& up = *first<oStalactite_up>();
    auto& down = *first<oStalactite_down>();
    steps(1);
    stand_on(up, up.x + 8);
    steps(1);
    stand_on(down, down.x + 8);
    steps(1);
    step_off();
    steps(19 + 7); // the rising one's 8th raise
    EXPECT_EQ(up.movespeed, 2);
    EXPECT_EQ(up.y, 300 - 9);
    steps(9); // the falling one's 16th, touched a step later
    EXPECT_EQ(down.movespeed, 4);
    EXPECT_EQ(down.y, 300 + 34);
    EXPECT_EQ(up.movespeed, 2);
}

TEST_F(FallingPlatforms, ARisingStalactitePushesItsRiderDownUnderTilesButNotUnderBlocks) {
    for (bool tiles : {true, false}) {
        SCOPED_TRACE(tiles);
        fresh();
        std::vector<std::string> rows = kOpen;
        if (tiles)
            for (int c = 4; c < 10; ++c)
                rows[3][static_cast<size_t>(c)] = '#'; // bottom at y 63
        std::vector<PlacedInstance> others = {placed("oStalactite_up", 100, 150)};
        if (!tiles) {
            PlacedInstance b = placed("oBlock", 64, 48);
            b.xscale = 6;
            others.push_back(b);
        }
        level(rows, 500, 207, others);
        auto& st = *first<oStalactite_up>();
        steps(1);
        stand_on(st, st.x + 8);
        bool pushed = false;
        for (int i = 0; i < 40; ++i) {
            steps(1);
            pushed = pushed || hero()->y > st.y + 8;
        }
        EXPECT_EQ(pushed, tiles);
    }
}

TEST_F(FallingPlatforms, TheEyesBlinkInACycleOf123Steps) {
    level(kOpen, 500, 207, {placed("oStalactite_down", 100, 100)});
    auto& st = *first<oStalactite_down>();
    std::vector<std::pair<double, int>> runs;
    for (int i = 0; i < 420; ++i) {
        steps(1);
        if (runs.empty() || runs.back().first != st.eyey) runs.emplace_back(st.eyey, 0);
        ++runs.back().second;
    }
    // Armed at creation, before the first step: the first blink comes in step 100.
    const std::vector<std::pair<double, int>> expected = {{0, 99}, {1, 2}, {2, 59}, {1, 2},
                                                          {0, 60}, {1, 2}, {2, 59}, {1, 2}};
    ASSERT_GE(runs.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(runs[k], expected[k]) << "run " << k;
}

TEST_F(FallingPlatforms, StalactitesAreReplacedAfter200StepsAndGoAboveOrBelowTheRoom) {
    level(tall(15), 500, 207,
          {placed("oStalactite_up", 100, 150), placed("oStalactite_down", 300, 150)});
    auto* up = first<oStalactite_up>();
    auto* down = first<oStalactite_down>();
    const int up_id = up->id, down_id = down->id;
    steps(1);
    touch_once(*up);
    touch_once(*down);
    steps(198); // 199 steps after the rising one's touch
    EXPECT_EQ(instance_number<oStalactite_up>(), 1);
    steps(1);
    EXPECT_EQ(instance_number<oStalactite_up>(), 1); // a fresh one, and the old one gone:
    EXPECT_EQ(instance_find(up_id), nullptr);        // it was far above -64 in that step
    EXPECT_EQ(first<oStalactite_up>()->y, 150);
    steps(1);
    EXPECT_EQ(instance_number<oStalactite_down>(), 2);
    // The falling one left the room before it was replaced: it stays below.
    EXPECT_NE(instance_find(down_id), nullptr);
}

} // namespace
} // namespace kv::test
