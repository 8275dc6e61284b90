// The arena fight with Kragg: his cycle, what his hits and the difficulty change, the stomp with
// the walk off and the tail attack, his defeat, and the edge cases of hits at odd moments.
//
// Alarm numbers as the runtime counts them: an alarm armed in an animation end or by a lower
// alarm fires one step before its count. So after the catch the shot comes 29 steps later
// (alarm 4 = 30), after the shot and the hurt the throw 29 (alarm 2 = 30), after the stomp the
// walk 29 (alarm 5 = 30), and the walk back in 59 steps after the fourth tail strike (alarm 1 =
// 60, armed by alarm 0). Alarms armed in a step or a collision count as set: the first throw 60
// steps after his creation, the first tail strike 1 step after the jump to x 480, the strikes
// 100 apart (alarm 0 re-arming itself) and the next throw 60 steps after he is home.
#include <optional>

#include "bosses/boss_steps.h"
#include "core/controller.h"
#include "effects/background.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "kragg_fixture.h"
#include "rides/rock_plum.h"

namespace kv::test {
namespace {

constexpr int kIdle = spr_kragg_idle, kStomp = spr_kragg_stomp, kWalk = spr_kragg_walkback,
              kThrow1 = spr_kragg_throw1, kThrow2 = spr_kragg_throw2, kCatch = spr_kragg_throw3;
constexpr int kShoot1 = spr_kragg_shoot1, kShoot2 = spr_kragg_shoot2, kShoot3 = spr_kragg_shoot3,
              kHurt = spr_kragg_hurt;
constexpr float kHome = 400;

class KraggFight : public KraggTest {
  protected:
    oKragg* k = nullptr;

    // The arena with the hero at `hero_x` (none when negative) and Kragg at his place.
    void begin(float hero_x = 100, double difficulty = 0) {
        if (hero_x >= 0)
            level(kragg_arena(), std::pair<float, float>{hero_x, kFloor});
        else
            level(kragg_arena());
        global.bossdifficulty = difficulty;
        harmless();
        make<oBackground>(0, 0);
        k = make<oKragg>(kHome, kFloor);
    }
    int until_state(int sprite, int limit = 3000) {
        return until([&] { return k->sprite_index == sprite; }, limit);
    }
    // A ball standing still at (x, y): it heads left, so its rows never change.
    oBlueball* ball_at(double bx, double by) {
        auto* b = make<oBlueball>(bx, by);
        b->direction = 180;
        b->speed = 0;
        return b;
    }
    // A ball led into his band: the hit of one step.
    void hit() {
        ball_at(k->x - 20, k->y - 30);
        steps(1);
    }
    double hp() { return boss_hp().value_or(-1); }
};

TEST_F(KraggFight, HisCycleThrowsCatchesShootsAndThrowsAgain) {
    begin();
    EXPECT_EQ(k->sprite_index, kIdle); // his kind's own sprite, drawn as idle
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 8);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hpmax, 8);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 11);
    EXPECT_DOUBLE_EQ(k->partSet, 532);
    EXPECT_DOUBLE_EQ(k->depth, -9);

    EXPECT_EQ(until_state(kThrow1), 60);
    EXPECT_EQ(until_state(kThrow2), 66);
    ASSERT_EQ(instance_number<oKraggScissor>(), 1);
    EXPECT_EQ(instance_number<oKraggScissor2>(), 0);
    EXPECT_FLOAT_EQ(first<oKraggScissor>()->xstart, kHome - 100);
    EXPECT_FLOAT_EQ(first<oKraggScissor>()->ystart, kFloor);
    EXPECT_EQ(voices(snd_whoosh), 1);

    // The scissor comes back into his claw: the catch, and at its frame 9 the scissor is gone.
    ASSERT_GT(until_state(kCatch), 0);
    EXPECT_EQ(instance_number<oKraggScissor>(), 1);
    EXPECT_EQ(until([] { return instance_number<oKraggScissor>() == 0; }), 9);
    EXPECT_FLOAT_EQ(k->image_index, 9);

    EXPECT_EQ(until_state(kIdle), 15);
    EXPECT_EQ(until_state(kShoot1), 29);
    EXPECT_EQ(until_state(kShoot3), 29);
    EXPECT_EQ(until([] { return instance_number<oBlueball>() == 1; }), 10);
    const oBlueball* ball = first<oBlueball>();
    EXPECT_FLOAT_EQ(ball->xstart, kHome - 80);
    EXPECT_FLOAT_EQ(ball->ystart, kFloor - 114);
    EXPECT_EQ(voices(snd_cast), 1);
    EXPECT_EQ(until_state(kShoot2), 35);
    EXPECT_EQ(until_state(kIdle), 22);
    EXPECT_EQ(until_state(kThrow1), 29);
}

// The scissors by the hits taken, and the balls of one shooting animation by hits and difficulty.
TEST_F(KraggFight, HitsAndDifficultyChooseTheScissorsAndTheBalls) {
    struct Case {
        double phase, difficulty;
        bool aiming;
        int balls;
    };
    for (const Case c :
         {Case{0, 0, false, 1}, Case{3, 0, false, 1}, Case{4, 0, true, 1}, Case{5, 0, true, 1},
          Case{6, 0, true, 4}, Case{7, 0, true, 4}, Case{0, 1, false, 4}, Case{4, 1, true, 4}}) {
        begin(-1, c.difficulty);
        k->alarm[2] = -1;
        k->phase = c.phase;
        sprite_set_framed(*k, kThrow1, 0);
        k->image_index = 65;
        steps(1);
        EXPECT_EQ(instance_number<oKraggScissor2>(), c.aiming ? 1 : 0)
            << c.phase << "/" << c.difficulty;
        EXPECT_EQ(instance_number<oKraggScissor>(), c.aiming ? 0 : 1)
            << c.phase << "/" << c.difficulty;

        k->alarm4();
        ASSERT_GT(until_state(kShoot2), 0);
        EXPECT_EQ(instance_number<oBlueball>(), c.balls) << c.phase << "/" << c.difficulty;
        EXPECT_DOUBLE_EQ(k->repeatshot, 0);
    }
}

// A ball hits him only in the band from 64 pixels above his origin down to it, his mask's top
// row; one just above it or below his feet flies on. The ball's box reaches 4 above and 3 below
// its origin.
TEST_F(KraggFight, ABallHitsOnlyInTheBandAboveHisOrigin) {
    struct Case {
        double dy; // the ball's origin below his
        bool hits;
    };
    for (const Case c : {Case{-68, false}, Case{-67, true}, Case{-30, true}, Case{0, true},
                         Case{4, true}, Case{5, false}}) {
        begin(-1);
        k->alarm[2] = -1;
        k->y = 120; // clear of the floor, which bursts a ball by itself
        const int id = ball_at(k->x - 20, k->y + c.dy)->id;
        steps(1);
        EXPECT_EQ(instance_find<oBlueball>(id) == nullptr, c.hits) << c.dy;
        EXPECT_DOUBLE_EQ(hp(), c.hits ? 7 : 8) << c.dy;
        EXPECT_EQ(k->sprite_index, c.hits ? kHurt : kIdle) << c.dy;
    }
}

TEST_F(KraggFight, AHitBurstsTheBallAndCallsOffThePendingThrowOrShot) {
    begin();
    steps(10);
    k->alarm[4] = 5;
    k->alarm[0] = 40;
    k->alarm[5] = 50;
    hit();
    EXPECT_EQ(effects(1080), 1);
    EXPECT_EQ(voices(snd_burst), 1);
    EXPECT_EQ(voices(snd_kragg_hit), 1);
    EXPECT_EQ(instance_number<oBlueball>(), 0);
    EXPECT_EQ(effects(536), 8); // the ball's particles
    EXPECT_DOUBLE_EQ(k->phase, 1);
    EXPECT_EQ(k->alarm[1], -1);
    EXPECT_EQ(k->alarm[2], -1);
    EXPECT_EQ(k->alarm[4], -1);
    EXPECT_EQ(k->alarm[0], 39); // 0 and 5 count on
    EXPECT_EQ(k->alarm[5], 49);

    // A second ball while he is hurt bursts all the same, and does no damage.
    hit();
    EXPECT_EQ(effects(1080), 2);
    EXPECT_DOUBLE_EQ(hp(), 7);
    EXPECT_DOUBLE_EQ(k->phase, 1);
}

TEST_F(KraggFight, TheFistBouncesOffOncePerThrowAndNeverHurtsHim) {
    begin();
    oFist* f = fist_at(k->x - 20, k->y - 30, -1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    steps(1);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_DOUBLE_EQ(hp(), 8);
    EXPECT_EQ(k->sprite_index, kIdle);
}

// After his 2nd hit: the stomp drops the rock plum and shakes the background, he walks off to
// the left, waits at x 480 for four tail strikes at the hero and walks back to his place.
TEST_F(KraggFight, TheStompTheWalkOffTheTailStrikesAndTheWayHome) {
    for (const double difficulty : {0.0, 1.0}) {
        begin(150, difficulty);
        k->alarm[2] = -1;
        k->phase = 1;
        hit();
        EXPECT_EQ(until_state(kStomp), 64);
        EXPECT_EQ(until([] { return instance_exists<oRockplum>(); }), 28);
        EXPECT_FLOAT_EQ(first<oRockplum>()->xstart, 32);
        EXPECT_FLOAT_EQ(first<oRockplum>()->ystart, -32);
        EXPECT_EQ(voices(snd_thud), 1);
        EXPECT_DOUBLE_EQ(first<oBackground>()->shake, 4);

        EXPECT_EQ(until_state(kIdle), 38);
        EXPECT_EQ(until_state(kWalk), 29);
        EXPECT_FLOAT_EQ(k->image_speed, -1);
        EXPECT_DOUBLE_EQ(k->xspeed, -2);
        // From 400 at 2 a step (the first in the step alarm 5 fired) until below -160.
        EXPECT_EQ(until([&] { return real_eq(k->x, 480); }), 280);
        EXPECT_FLOAT_EQ(k->image_speed, 0);
        EXPECT_FLOAT_EQ(k->image_index, 0);
        EXPECT_DOUBLE_EQ(k->xspeed, 0);

        const int apart = difficulty == 1 ? 60 : 100;
        std::vector<int> gaps;
        int last = -1;
        for (int i = 0; i < 4; ++i) {
            gaps.push_back(until([&] {
                const oKraggTail* t = first<oKraggTail>();
                return t && t->id != last;
            }));
            const oKraggTail* t = first<oKraggTail>();
            ASSERT_NE(t, nullptr);
            last = t->id;
            EXPECT_FLOAT_EQ(t->x, hero()->x);
            EXPECT_FLOAT_EQ(t->y, 0);
        }
        EXPECT_EQ(gaps, (std::vector<int>{1, apart, apart, apart})) << difficulty;
        EXPECT_DOUBLE_EQ(k->tails, 4);
        EXPECT_EQ(until([&] { return real_lt(k->x, 480); }), 59);
        EXPECT_FLOAT_EQ(k->x, 478);
        EXPECT_EQ(k->sprite_index, kWalk);
        EXPECT_EQ(until([&] { return real_eq(k->xspeed, 0); }), 38); // x 402 is home
        EXPECT_FLOAT_EQ(k->x, kHome);
        EXPECT_EQ(k->sprite_index, kIdle);
        EXPECT_FLOAT_EQ(k->image_speed, 1);
        EXPECT_EQ(until_state(kThrow1), 60);
    }
}

// Only after his 2nd, 4th and 6th hit does he stomp; after the others a throw comes.
TEST_F(KraggFight, TheHurtsEndLeadToAStompOnlyAfterEvenHits) {
    for (int hits = 1; hits <= 7; ++hits) {
        begin();
        k->alarm[2] = -1;
        k->phase = hits - 1;
        for (oBossStats* b : with<oBossStats>())
            b->hp = 9 - hits;
        hit();
        ASSERT_EQ(until([&] { return k->sprite_index != kHurt; }), 64);
        const bool stomps = hits % 2 == 0;
        EXPECT_EQ(k->sprite_index, stomps ? kStomp : kIdle) << hits;
        EXPECT_EQ(k->alarm[2], stomps ? -1 : 29) << hits;
    }
}

// Struck while walking off (animation backwards), he slides on; the hurt and the stomp run
// backwards and end at once, so no rock plum falls; the left edge still starts the tail.
TEST_F(KraggFight, StruckWhileWalkingHeSlidesOnAndHisStompDropsNoPlum) {
    begin(150);
    k->alarm[2] = -1;
    k->phase = 1;
    k->alarm5();
    steps(5);
    const float x = k->x;
    hit();
    EXPECT_FLOAT_EQ(k->x, x - 2);
    EXPECT_EQ(k->sprite_index, kHurt);
    steps(1);
    EXPECT_EQ(k->sprite_index, kStomp); // the hurt ran backwards and ended
    steps(1);
    EXPECT_EQ(k->sprite_index, kIdle); // and so did the stomp
    EXPECT_FLOAT_EQ(k->x, x - 6);
    EXPECT_FALSE(instance_exists<oRockplum>());
    EXPECT_GT(until([&] { return real_eq(k->x, 480); }), 0);
    EXPECT_EQ(until([] { return instance_exists<oKraggTail>(); }), 1);
    EXPECT_FLOAT_EQ(k->image_speed, 0);

    // Struck while he stands frozen at x 480, he holds the hurt's first frame.
    hit();
    EXPECT_EQ(k->sprite_index, kHurt);
    steps(10);
    EXPECT_FLOAT_EQ(k->image_index, 0);
    EXPECT_FLOAT_EQ(k->x, 480);
}

TEST_F(KraggFight, HitsAtOddMomentsChangeTheCourseAsTheyStand) {
    // During the stomp before frame 28: no plum, no walk, no tail; a throw after the hurt.
    begin();
    k->alarm[2] = -1;
    k->phase = 2;
    sprite_set_framed(*k, kStomp, 0);
    steps(10);
    hit();
    EXPECT_EQ(until_state(kIdle), 64);
    EXPECT_FALSE(instance_exists<oRockplum>());
    EXPECT_EQ(k->alarm[5], -1);
    EXPECT_EQ(until_state(kThrow1), 29);

    // While alarm 4 waits: that shot is skipped, the next attack a throw.
    begin();
    k->alarm[2] = -1;
    k->alarm[4] = 10;
    hit();
    EXPECT_EQ(until_state(kIdle), 64);
    EXPECT_EQ(k->alarm[4], -1);
    EXPECT_EQ(until_state(kThrow1), 29);

    // During the shooting animation: the balls left over come in the next one.
    begin(-1);
    k->alarm[2] = -1;
    k->phase = 0;
    k->repeatshot = 3;
    k->alarm4();
    ASSERT_GT(until([] { return instance_number<oBlueball>() == 1; }), 0);
    hit();
    EXPECT_DOUBLE_EQ(k->repeatshot, 2);
    k->alarm4(); // phase 1: alarm 4 leaves repeatshot as it is
    ASSERT_GT(until_state(kShoot2), 0);
    EXPECT_EQ(instance_number<oBlueball>(), 3);
}

TEST_F(KraggFight, WithoutAHeroTheTailStrikesCreateNothingAndTheAttackEnds) {
    begin(-1);
    k->alarm[2] = -1;
    k->x = 480;
    k->alarm[0] = 1;
    EXPECT_EQ(until([&] { return real_eq(k->xspeed, -2); }), 1 + 300 + 59);
    EXPECT_EQ(instance_number<oKraggTail>(), 0);
    EXPECT_DOUBLE_EQ(k->tails, 4);
}

// The 8th hit ends him at once, in the defeat's order; the bar stays at 0 and holds the hero.
TEST_F(KraggFight, TheEighthHitIsTheDefeat) {
    begin(150);
    global.levelTimer = 1234;
    k->alarm[2] = -1;
    k->phase = 7;
    for (oBossStats* b : with<oBossStats>())
        b->hp = 1;
    const float kx = k->x;
    hit();
    EXPECT_EQ(instance_number<oKragg>(), 0);
    ASSERT_EQ(instance_number<oKraggDie>(), 1);
    EXPECT_FLOAT_EQ(first<oKraggDie>()->x, kx);
    EXPECT_FLOAT_EQ(first<oKraggDie>()->y, kFloor);
    EXPECT_EQ(game()->music[3], mus_after_fight);
    EXPECT_TRUE(audio_is_playing(mus_after_fight));
    EXPECT_EQ(game()->alarm[2], 600);
    EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
    EXPECT_DOUBLE_EQ(global.levelcompleted[19], 1);
    EXPECT_DOUBLE_EQ(global.levelTime[19], 1234);
    EXPECT_DOUBLE_EQ(global.achievement[13], 2);
    EXPECT_EQ(voices(snd_kragg_hit), 1);
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(hp(), 0);
    steps(1);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1);
    // A later stop of all music stops the victory tune too.
    stop_all_music();
    steps(1);
    EXPECT_FALSE(audio_is_playing(mus_after_fight));
}

TEST_F(KraggFight, TheHarderBossDrawsFromTheSecondSheet) {
    begin(100, 1);
    EXPECT_DOUBLE_EQ(k->partSet, 533);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

// The dying figure: the sheet by difficulty, played once and held on its last frame.
TEST_F(KraggTest, TheDyingFigurePlaysOnceAndHoldsItsLastFrame) {
    for (const double difficulty : {0.0, 1.0}) {
        level(kragg_arena());
        global.bossdifficulty = difficulty;
        auto* d = make<oKraggDie>(400, kFloor);
        EXPECT_DOUBLE_EQ(d->partSet, difficulty == 1 ? 533 : 532);
        EXPECT_DOUBLE_EQ(d->depth, -9);
        steps(133);
        EXPECT_FLOAT_EQ(d->image_speed, 0);
        EXPECT_FLOAT_EQ(d->image_index, 132);
        steps(50);
        EXPECT_FLOAT_EQ(d->image_index, 132);
    }
}

} // namespace
} // namespace kv::test
