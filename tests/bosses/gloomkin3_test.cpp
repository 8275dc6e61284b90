// The third Gloomkin fight: the cycles of shots, the quake and its stones, the stone hit, the
// ball's sweep and the defeat. Alarms armed in an animation end or by a lower alarm fire one
// step before their count (the runtime's alarm rule); the figures below are the runtime's.
#include <algorithm>
#include <cmath>

#include "gloomkin_fixture.h"
#include "hazards/lava_ball.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/dialogue.h"

namespace kv::test {
namespace {

constexpr int kIdle = 180, kShoot = 181, kOut = 182, kIn = 183, kHurt = 184, kTalk = 185,
              kSuper = 188;
constexpr int kBall = spr_gloomkin_actor_sparks;

class Fight3 : public GloomkinTest {
  protected:
    oGloomkin3* g = nullptr;

    void begin(float hero_x = 20, double difficulty = 0) {
        level(arena(), std::pair<float, float>{hero_x, kArenaFloor});
        global.bossdifficulty = difficulty;
        shots_harmless();
        g = make<oGloomkin3>(271, 131);
    }
    int until_state(int sprite, int limit = 3000) {
        return step_until(
            w(), [&] { return g->sprite_index == sprite; }, limit);
    }
    int until_sub(double sub, int limit = 3000) {
        return step_until(
            w(), [&] { return g->subPhase == sub; }, limit);
    }
    // A stone meeting the boss where it is.
    oLavaball* stone_on_boss() { return make<oLavaball>(g->x, g->y); }
};

TEST_F(Fight3, TheBossComesToTheCentreAndItsCyclesShootByPhase) {
    struct Cycle {
        double phase;
        int shots; // plain shots before the super shot
        int gap;   // steps from a shot's end to the next
        double super_sub;
    };
    for (const Cycle c :
         {Cycle{0, 4, 19, 2}, Cycle{1, 4, 19, 2}, Cycle{2, 3, 0, 1}, Cycle{3, 3, 0, 1}}) {
        begin();
        EXPECT_EQ(until_sub(1), 23) << "from (271, 131) at 4 a step";
        EXPECT_EQ(g->sprite_index, kOut);
        ASSERT_GT(until_state(kIdle), 0);
        EXPECT_DOUBLE_EQ(g->shootTimes, 4);
        g->phase = c.phase;
        // Idle runs between shots; from the third cycle on a shot's end starts the next one
        // in the same step, so the shoot state is never left.
        std::vector<int> gaps;
        int idle = 0;
        bool shooting = false;
        while (g->sprite_index != kSuper) {
            steps(1);
            if (g->sprite_index == kShoot) {
                if (shooting && idle > 0) gaps.push_back(idle);
                shooting = true;
                idle = 0;
            } else if (shooting && g->sprite_index == kIdle) {
                ++idle;
            }
            ASSERT_LT(gaps.size(), 10u);
        }
        EXPECT_DOUBLE_EQ(4 - g->shootTimes, c.shots) << "phase " << c.phase;
        EXPECT_EQ(gaps.size(), c.gap > 0 ? static_cast<size_t>(c.shots - 1) : 0u)
            << "phase " << c.phase;
        for (int gap : gaps)
            EXPECT_EQ(gap, c.gap) << "phase " << c.phase;
        EXPECT_DOUBLE_EQ(g->subPhase, c.super_sub) << "phase " << c.phase;
        ASSERT_GT(until_state(kIdle), 0);
        EXPECT_DOUBLE_EQ(g->subPhase, 3);
        EXPECT_DOUBLE_EQ(g->bonusShot, c.phase >= 3 ? 1 : 0);
        // The last cycle shoots on while it waits: 19 steps after the super shot, then 39 apart.
        if (c.phase >= 3) {
            EXPECT_EQ(until_state(kShoot), 19);
            ASSERT_GT(until_state(kIdle), 0);
            EXPECT_EQ(until_state(kShoot), 39);
        } else {
            steps(100);
            EXPECT_EQ(g->sprite_index, kIdle);
        }
    }
}

TEST_F(Fight3, OneSuperShotStartsOneQuakeAndTheStonesSweepTheColumns) {
    begin();
    ASSERT_GT(until_state(kSuper), 0);
    // Steps counted from the quake's start: warnings, stones and shakes.
    int quakes = 0, quake_at = -1;
    double last_quake = 0, last_shake = 0;
    std::vector<int> seen, glows, shakes;
    std::vector<std::pair<int, double>> stones;
    for (int t = 1; t < 700; ++t) {
        const int glow = effects(1078);
        steps(1);
        if (g->quake == 1 && last_quake == 0) {
            ++quakes;
            if (quake_at < 0) quake_at = t;
        }
        last_quake = g->quake;
        if (quake_at < 0) continue;
        for (oLavaball* s : with<oLavaball>())
            if (std::find(seen.begin(), seen.end(), s->id) == seen.end()) {
                seen.push_back(s->id);
                stones.emplace_back(t - quake_at, s->x);
                EXPECT_DOUBLE_EQ(s->hp, 1);
            }
        if (effects(1078) > glow) {
            glows.push_back(t - quake_at);
            EXPECT_EQ(effects(1091), 5) << "the dust under the glow";
        }
        if (global.screenShake == 8 && last_shake != 8) shakes.push_back(t - quake_at);
        last_shake = global.screenShake;
    }
    EXPECT_EQ(quakes, 1);
    EXPECT_EQ(voices(snd_rumble), 1); // the rumble loops on
    // The first warning 60 steps after the quake, its stone 39 later, then a stone every 99
    // steps through 408, 296, 184, 72 and 408 again.
    ASSERT_GE(glows.size(), 1u);
    EXPECT_EQ(glows[0], 60);
    ASSERT_GE(stones.size(), 5u);
    EXPECT_EQ(stones[0].first - glows[0], 39);
    const std::vector<double> xs = {408, 296, 184, 72, 408};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(stones[i].second, xs[i]) << i;
        if (i > 0) {
            EXPECT_EQ(stones[i].first - stones[i - 1].first, 99) << i;
        }
    }
    ASSERT_GE(shakes.size(), 3u);
    EXPECT_EQ(shakes[0], 0);
    EXPECT_EQ(shakes[1] - shakes[0], 30);
    EXPECT_EQ(shakes[2] - shakes[1], 30);
}

TEST_F(Fight3, AStoneCostsAPointOnlyWhileTheBossWaits) {
    begin();
    ASSERT_GT(until_state(kIdle), 0);
    oLavaball* early = stone_on_boss(); // during the volley
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 4);
    EXPECT_DOUBLE_EQ(early->hp, -1);

    ASSERT_GT(until_sub(3), 0);
    EXPECT_EQ(voices(snd_rumble), 1);
    oLavaball* stone = stone_on_boss();
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 3);
    EXPECT_DOUBLE_EQ(g->phase, 1);
    EXPECT_DOUBLE_EQ(g->subPhase, 4);
    EXPECT_EQ(g->sprite_index, kHurt);
    EXPECT_DOUBLE_EQ(stone->hp, 0);
    for (int n = 0; n <= 6; ++n)
        EXPECT_EQ(g->alarm[static_cast<size_t>(n)], -1) << n;
    EXPECT_EQ(voices(snd_rumble), 0); // the rumble stops
    EXPECT_EQ(voices(snd_hit), 1);
    EXPECT_DOUBLE_EQ(global.gendoor, 0);

    stone_on_boss(); // a later stone no longer counts
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 3);
}

TEST_F(Fight3, TheFistOnlyBouncesOff) {
    begin();
    ASSERT_GT(until_state(kIdle), 0);
    oFist* fist = fist_at(g->x + 10, g->y, -1);
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 4);
    EXPECT_DOUBLE_EQ(fist->used, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
}

TEST_F(Fight3, AfterAHitTheBallFliesToACornerSpinsDropsAndSweepsTheFloor) {
    begin();
    ASSERT_GT(until_sub(3), 0);
    stone_on_boss();
    steps(1);
    g->x = 240; // exactly at the middle: the right corner
    g->hspeed = 0;
    ASSERT_GT(until_state(kBall), 0);
    ASSERT_GT(until_sub(6), 0);
    EXPECT_FLOAT_EQ(g->x, 448);
    EXPECT_FLOAT_EQ(g->y, 48);
    EXPECT_FLOAT_EQ(g->image_xscale, -1);
    EXPECT_EQ(until_sub(7), 51); // 50 steps of spin-up, then the drop
    EXPECT_FLOAT_EQ(g->gravity, 0.2f);
    EXPECT_DOUBLE_EQ(g->spinSpeed, 50);
    ASSERT_GT(step_until(w(), [&] { return g->vspeed < 0; }), 0);
    // Put on the line at y 200 and sent up at 7, then moved in the same step under gravity.
    EXPECT_FLOAT_EQ(g->vspeed, -6.8f);
    EXPECT_FLOAT_EQ(g->y, 193.2f);
    EXPECT_FLOAT_EQ(g->hspeed, -1.5);
    EXPECT_EQ(voices(snd_small_land), 1);
    EXPECT_EQ(instance_number<oSparkleshot>(), 0); // sparks only for the harder boss
    ASSERT_GT(until_sub(0), 0);
    EXPECT_LT(g->xprevious, 4);
    EXPECT_DOUBLE_EQ(g->angle, 0);
    EXPECT_FLOAT_EQ(g->gravity, 0);
    ASSERT_GT(until_sub(1), 0);
    // Placed on the centre stop, then moved in the same step by the drift's first 0.1.
    EXPECT_FLOAT_EQ(std::abs(g->hspeed), 0.1f);
    EXPECT_FLOAT_EQ(g->x, 240 + g->hspeed);
    EXPECT_FLOAT_EQ(g->y, 48);
}

TEST_F(Fight3, AHeroWithinSixteenPixelsLeavesTheFacingWhileTheDriftFollowsHim) {
    begin(250);
    ASSERT_GT(until_sub(1), 0);
    g->image_xscale = -1;
    steps(1);
    EXPECT_FLOAT_EQ(g->image_xscale, -1); // the hero is 10 to the right
    EXPECT_GT(g->hspeed, 0);
}

TEST_F(Fight3, TheFourthStoneBeatsItWithoutARecordAndTheDialogueArmsAlarmFive) {
    begin();
    ASSERT_GT(until_sub(3), 0);
    set_bar_hp(1);
    stone_on_boss();
    steps(1);
    EXPECT_DOUBLE_EQ(global.gendoor, 1);
    ASSERT_GT(until_state(kTalk), 0);
    EXPECT_DOUBLE_EQ(g->done, 1);
    EXPECT_DOUBLE_EQ(global.levelcompleted[0] + global.levelcompleted[11], 0);
    EXPECT_DOUBLE_EQ(global.stopTimer, 0);
    release_hero();
    shots_harmless(false);
    hero()->x = g->x;
    hero()->y = g->y + 20;
    steps(1);
    EXPECT_FALSE(hurt());
    ASSERT_GT(step_until(w(), [] { return instance_number<oCS_Text>() == 1; }), 0);
    EXPECT_DOUBLE_EQ(first<oCS_Text>()->rows(), 3);
    cutscene_end(*first<oCS_Text>(), 2);
    EXPECT_EQ(game()->alarm[5], 300);
    EXPECT_EQ(until_state(kBall), 11);
}

TEST_F(Fight3, TheHarderBossFleesAtOnce) {
    begin(20, 1);
    ASSERT_GT(until_sub(3), 0);
    set_bar_hp(1);
    stone_on_boss();
    ASSERT_GT(until_state(kIn), 0);
    EXPECT_DOUBLE_EQ(g->done, 1);
    EXPECT_DOUBLE_EQ(g->escape, 1);
    EXPECT_GT(game()->alarm[2], 290);
    EXPECT_EQ(until_state(kBall), 11);
    EXPECT_FLOAT_EQ(g->vspeed, -3);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(Fight3, TheHarderBallSparksAtEveryFloorBounce) {
    begin(20, 1);
    steps(1);
    g->subPhase = 7;
    g->sprite_index = kBall;
    g->x = 300;
    g->y = 201;
    g->vspeed = 2;
    g->image_xscale = 1;
    steps(1);
    EXPECT_EQ(instance_number<oSparkleshot>(), 2);
    EXPECT_EQ(voices(snd_shots), 1);
    EXPECT_FLOAT_EQ(g->hspeed, 1.5);
}

// The spin wraps only beyond a whole turn: 360 itself stays.
TEST(GloomkinSpin, TheAngleWrapsOnlyBeyondAWholeTurn) {
    struct Case {
        double angle, spin, after;
    };
    for (const Case c :
         {Case{350, 10, 360}, Case{355, 10, 5}, Case{-350, -10, -360}, Case{-355, -10, -5}}) {
        GloomkinBody b;
        b.angle = c.angle;
        b.spinSpeed = c.spin;
        b.spin();
        EXPECT_DOUBLE_EQ(b.angle, c.after) << c.angle;
    }
}

} // namespace
} // namespace kv::test
