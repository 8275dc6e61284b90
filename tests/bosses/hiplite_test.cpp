// The hoplites: the sword point, the swing and its sounds, the stuck sword and its pull-out for
// both kinds, the fist bouncing off, the landing, the stage edges and the death.
//
// Alarm numbers as the runtime counts them: alarm 0 (300 for the plain kind, 60 for the hard)
// and alarm 2 = 160 are set in animation ends and fire 299, 59 and 159 steps later; alarm 1 =
// 160 from alarm 0 fires 159 steps later; alarm 2's wait of 10 counts in full.
#include <gtest/gtest.h>

#include "ids/sounds.h"
#include "ids/sprites.h"
#include "romama_fixture.h"

namespace kv::test {
namespace {

constexpr int kLanding = 453, kIdle = 452, kWalk = 458, kTurn = 459, kSwing = 455, kStuck = 456,
              kPullOut = 457;

class Hiplite : public RomamaStage {};

// The sword point by pose and frame, recomputed in the step before the sword hurts.
TEST_F(Hiplite, TheSwordPointFollowsThePose) {
    struct Case {
        int sprite;
        float index;
        double hurtx, hurty;
    };
    const Case cases[] = {
        {kSwing, 24.5f, -40, -10}, {kSwing, 25, -35, -10},   {kSwing, 26.9f, -30, -85},
        {kSwing, 27, 50, -48},     {kSwing, 28, 40, -16},    {kStuck, 12, 56, -4},
        {kPullOut, 4, 56, -4},     {kPullOut, 4.5f, 0, -16}, {kPullOut, 10.9f, 0, -16},
        {kPullOut, 11, -40, -16},  {kWalk, 3, -40, -16},     {kIdle, 0, -40, -16},
    };
    stage(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " " << c.index);
        auto* h = standing<oHiplite>(160, 1, c.sprite);
        h->image_index = c.index;
        h->image_speed = 0;
        h->attack = c.sprite == kSwing;
        h->stuck = c.sprite == kStuck || c.sprite == kPullOut;
        steps(1);
        EXPECT_DOUBLE_EQ(h->hurtx, c.hurtx);
        EXPECT_DOUBLE_EQ(h->hurty, c.hurty);
        h->instance_destroy();
    }
}

// The resting sword hurts a hero standing 40 px behind a walking hoplite, clear of its body.
TEST_F(Hiplite, TheRestingSwordHurtsBehind) {
    stage(200 - 40, 0, true);
    auto* h = standing<oHiplite>(200, 1, kWalk);
    h->image_speed = 0;
    steps(1);
    EXPECT_TRUE(hurt());
}

// A hero in reach in front: the swing starts, and the plain kind flings its shield behind it.
// No swing while turning, stuck, in the air, without its shield, or without leave to attack.
TEST_F(Hiplite, TheSwingStartsOnlyWhenFree) {
    struct Case {
        const char* name;
        int sprite;
        double stuck, onGround, shield, canAttack;
        bool swings;
    };
    const Case cases[] = {
        {"free", kIdle, 0, 1, 1, 1, true},       {"turning", kTurn, 0, 1, 1, 1, false},
        {"stuck", kStuck, 1, 1, 1, 1, false},    {"in the air", 454, 0, 0, 1, 1, false},
        {"no shield", kIdle, 0, 1, 0, 1, false}, {"no leave", kIdle, 0, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage(150);
        auto* h = standing<oHiplite>(200, -1, c.sprite);
        h->image_speed = 0;
        h->stuck = c.stuck;
        h->onGround = c.onGround;
        if (c.onGround == 0) h->y = 100;
        h->shield = c.shield;
        h->canAttack = c.canAttack;
        steps(1);
        EXPECT_EQ(h->sprite_index == kSwing, c.swings);
        EXPECT_EQ(instance_number<oHoplite_shield>(), c.swings ? 1 : 0);
        if (!c.swings) continue;
        EXPECT_DOUBLE_EQ(h->attack, 1);
        EXPECT_DOUBLE_EQ(h->canAttack, 0);
        EXPECT_DOUBLE_EQ(h->shield, 0);
        const oHoplite_shield* s = first<oHoplite_shield>();
        EXPECT_FLOAT_EQ(s->x, 200 - 32 + 5); // made there, and moved in the same step
        EXPECT_FLOAT_EQ(s->y, kStageFloor - 32 - 3);
        EXPECT_FLOAT_EQ(s->hspeed, 5);
        EXPECT_DOUBLE_EQ(s->dirx, -1);
    }
    // The hard kind swings without a shield and flings none.
    stage(150);
    auto* hard = standing<oHiplite_hard>(200, -1);
    steps(1);
    EXPECT_EQ(hard->sprite_index, kSwing);
    EXPECT_EQ(instance_number<oHoplite_shield>(), 0);
}

// The swing's sounds and its floor effect come on the steps that rest on frames 26 and 30, and
// not at all when the frames are stepped over.
TEST_F(Hiplite, SwingSoundsOnlyOnFrames26And30) {
    for (float start : {0.0f, 0.5f}) {
        SCOPED_TRACE(start);
        stage(-1);
        auto* h = standing<oHiplite_hard>(160, 1, kSwing);
        h->attack = 1;
        h->image_index = start;
        int swings = 0, strikes = 0;
        for (int i = 0; i < 40; ++i) {
            steps(1);
            swings += voices(snd_throw);
            strikes += voices(snd_out);
            audio_stop_all();
        }
        EXPECT_EQ(swings, start == 0 ? 1 : 0);
        EXPECT_EQ(strikes, start == 0 ? 1 : 0);
        EXPECT_EQ(effects(1078), start == 0 ? 1 : 0);
    }
}

// Both kinds: the swing ends stuck, alarm 0 pulls the sword out from frame 1; the plain kind
// then waits for its shield and for alarm 2, the hard one walks on at once.
TEST_F(Hiplite, StuckAndPulledOut) {
    stage(-1);
    auto* plain = standing<oHiplite>(100, 1, kSwing);
    auto* hard = standing<oHiplite_hard>(220, 1, kSwing);
    for (Hoplite* h : {static_cast<Hoplite*>(plain), static_cast<Hoplite*>(hard)}) {
        h->attack = 1;
        h->canAttack = 0;
        h->image_index = 39;
    }
    plain->shield = 0;
    steps(1);
    for (Hoplite* h : {static_cast<Hoplite*>(plain), static_cast<Hoplite*>(hard)}) {
        EXPECT_EQ(h->sprite_index, kStuck);
        EXPECT_DOUBLE_EQ(h->stuck, 1);
        EXPECT_DOUBLE_EQ(h->attack, 0);
    }
    EXPECT_EQ(until([&] { return hard->sprite_index == kPullOut; }), 59);
    EXPECT_FLOAT_EQ(hard->image_index, 1);
    EXPECT_EQ(until([&] { return hard->sprite_index == kWalk; }), 14);
    EXPECT_DOUBLE_EQ(hard->stuck, 0);
    EXPECT_DOUBLE_EQ(hard->canAttack, 1);
    // The plain one: a platform and a fresh shield stand on the stage when its alarm 0 fires.
    make<oHoplite_shieldplat>(60, 140);
    make<oHoplite_shieldplat>(250, 120);
    auto* fresh = make<oHoplite_shield>(200, 150);
    EXPECT_EQ(until([&] { return plain->sprite_index == kPullOut; }), 299 - 59 - 14);
    EXPECT_EQ(instance_number<oHoplite_shieldplat>(), 0);
    ASSERT_EQ(instance_number<oHoplite_shield>(), 2);
    for (oHoplite_shield* s : with<oHoplite_shield>()) {
        EXPECT_DOUBLE_EQ(s->unpunch, 1);
        EXPECT_FLOAT_EQ(s->speed, 0);
    }
    EXPECT_EQ(plain->alarm[1], 159);
    EXPECT_EQ(until([&] { return plain->sprite_index == kIdle; }), 14);
    for (oHoplite_shield* s : with<oHoplite_shield>())
        EXPECT_DOUBLE_EQ(s->move, 1);
    EXPECT_DOUBLE_EQ(plain->stuck, 1);
    (void)fresh;
    // Alarm 2 waits while a fire boy is out, then sets it walking, stuck cleared.
    auto* boy = make<oFireBoy>(-100, 100);
    boy->alarm[0] = -1;
    steps(158);
    EXPECT_EQ(plain->alarm[2], 1);
    steps(1);
    EXPECT_EQ(plain->alarm[2], 10);
    EXPECT_EQ(plain->sprite_index, kIdle);
    boy->instance_destroy();
    EXPECT_EQ(until([&] { return real_eq(plain->stuck, 0); }), 10);
    EXPECT_EQ(plain->sprite_index, kWalk);
    EXPECT_DOUBLE_EQ(plain->canAttack, 1);
}

// With a statue on the stage the pull-out's end no longer gives leave to attack.
TEST_F(Hiplite, NoLeaveToAttackWhileTheStatueIsOut) {
    stage(-1);
    make<oStatue>(352, 80);
    auto* hard = standing<oHiplite_hard>(220, 1, kPullOut);
    hard->canAttack = 0;
    hard->stuck = 1;
    hard->image_index = 14;
    auto* plain = standing<oHiplite>(100, 1, kIdle);
    plain->canAttack = 0;
    plain->stuck = 1;
    plain->alarm[2] = 1;
    steps(1);
    EXPECT_EQ(hard->sprite_index, kWalk);
    EXPECT_DOUBLE_EQ(hard->canAttack, 0);
    EXPECT_EQ(plain->sprite_index, kWalk);
    EXPECT_DOUBLE_EQ(plain->canAttack, 0);
}

// A fresh fist bounces off, shield or none; a used one passes.
TEST_F(Hiplite, TheFistBouncesOff) {
    for (double shield : {1.0, 0.0}) {
        stage(60);
        auto* h = standing<oHiplite>(160, 1);
        h->shield = shield;
        oFist* f = fist_at(160, kStageFloor - 40, 1);
        steps(1);
        EXPECT_DOUBLE_EQ(f->used, 1);
        EXPECT_DOUBLE_EQ(f->returning, 1);
        EXPECT_EQ(voices(snd_fist_bounce), 1);
        EXPECT_DOUBLE_EQ(h->hp, 3);
    }
    stage(60);
    standing<oHiplite_hard>(160, 1);
    oFist* f = fist_at(160, kStageFloor - 40, 1);
    f->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(f->returning, 0);
    EXPECT_EQ(voices(snd_fist_bounce), 0);
}

// Out of the horse it falls, lands with sound snd_small_land, stands and walks off; facing out at a
// stage edge it turns, unless its shield is away.
TEST_F(Hiplite, LandsWalksAndTurnsAtTheEdges) {
    stage(-1);
    auto* h = make<oHiplite>(100, 180);
    EXPECT_GT(until([&] { return h->sprite_index == kLanding; }, 100), 0);
    EXPECT_FLOAT_EQ(h->y, kStageFloor);
    EXPECT_EQ(voices(snd_small_land), 1);
    EXPECT_GT(until([&] { return h->sprite_index == kWalk; }, 100), 0);
    const float x = h->x;
    steps(2);
    EXPECT_FLOAT_EQ(h->x, x - 2);
    EXPECT_GT(until([&] { return h->sprite_index == kTurn; }, 200), 0);
    EXPECT_LT(h->x, 32);
    EXPECT_GT(until([&] { return h->sprite_index == kWalk; }, 100), 0);
    EXPECT_DOUBLE_EQ(h->dirx, 1);
    // Without its shield it walks on past the edge.
    h->shield = 0;
    h->x = 280;
    EXPECT_EQ(until([&] { return h->sprite_index == kTurn; }, 60), -1);
    EXPECT_GT(h->x, 320);
}

// The third statue hit: the hoplite dies at the end of its next step; the plain kind drops a
// shield; the dying figure and three pieces take its sheet.
TEST_F(Hiplite, DiesIntoPiecesOnTheThirdHit) {
    for (bool plain : {true, false}) {
        SCOPED_TRACE(plain);
        stage(-1);
        Hoplite* h = plain ? static_cast<Hoplite*>(standing<oHiplite>(160, -1))
                           : standing<oHiplite_hard>(160, -1);
        h->shield = 0; // away: a shield drops all the same
        h->hp = 0;
        steps(1);
        EXPECT_EQ(instance_number<oHiplite>() + instance_number<oHiplite_hard>(), 0);
        EXPECT_EQ(voices(snd_thud), 1);
        EXPECT_EQ(instance_number<oHoplite_shield>(), plain ? 1 : 0);
        ASSERT_EQ(instance_number<oHiplite_die>(), 1);
        const oHiplite_die* d = first<oHiplite_die>();
        EXPECT_DOUBLE_EQ(d->partSet, plain ? 449 : 450);
        EXPECT_FLOAT_EQ(d->image_xscale, -1);
        EXPECT_EQ(instance_number<oFlyPart>(), 3);
        for (oFlyPart* p : with<oFlyPart>())
            EXPECT_EQ(p->sprite_index, plain ? spr_hoplite_parts : spr_hoplite_parts2);
    }
}

// The dying figure plays once, holds its last frame and rises out of the room, then is gone.
TEST_F(Hiplite, TheDyingFigureRisesAway) {
    stage(-1);
    auto* d = make<oHiplite_die>(160, kStageFloor);
    EXPECT_EQ(until([&] { return real_eq(d->vspeed, -8); }, 100), 13);
    EXPECT_FLOAT_EQ(d->image_index, 12);
    EXPECT_EQ(voices(snd_enemy_death), 1);
    const int id = d->id;
    EXPECT_GT(until([&] { return !instance_exists(id); }, 100), 0);
}

} // namespace
} // namespace kv::test
