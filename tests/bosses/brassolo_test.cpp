// The saxophone boss's arena fight: the course of the fight by stage, the walls, the hits and
// the defeat. Alarms armed in an animation end or by a lower alarm fire one step before their
// count (the runtime's rule): after a blow or hurt, alarm 1 = 60 or 40 and alarm 0 = 60 fire 59,
// 39 and 59 steps later, the turn's alarm 0 = 80 after 79, alarm 1's alarm 2 = 30 or 50 after 29
// or 49; alarm 0 = 120 set at creation counts its 120.
#include "brassolo_fixture.h"
#include "core/controller.h"
#include "cutscenes/boss_defeat.h"
#include "ids/sounds.h"

namespace kv::test {
namespace {

using namespace brassolo;

class BrassoloArena : public BrassoloTest {};

TEST_F(BrassoloArena, FromFullHealthHeBlowsAfter120StepsThenJumpsAcrossWalksToTheWallAndTurns) {
    oBrassolo& b = arena_boss(12, 200);
    EXPECT_DOUBLE_EQ(b.phase, 1);
    EXPECT_DOUBLE_EQ(b.shootTime, 1);
    EXPECT_DOUBLE_EQ(b.canAchi, 1);
    EXPECT_DOUBLE_EQ(b.partSet, 313);
    EXPECT_EQ(b.sprite_index, kIdle); // his own sprite until the first blow
    EXPECT_FLOAT_EQ(b.image_xscale, -1);
    EXPECT_EQ(b.depth, -8);
    const oBossStats& bar = *first<oBossStats>();
    EXPECT_DOUBLE_EQ(bar.hp, 12);
    EXPECT_DOUBLE_EQ(bar.hpmax, 12);
    EXPECT_DOUBLE_EQ(bar.face, 5);

    EXPECT_EQ(until_pose(b, kBlow), 120);
    EXPECT_FLOAT_EQ(b.image_speed, 1);
    // Frame 26: one bad note at the horn (x - 32, y - 64), hopping, walking his way.
    mark();
    EXPECT_EQ(step_until(w(), [] { return instance_exists<oBadNote>(); }), 26);
    EXPECT_EQ(starts(kSndBlow), 1);
    const oBadNote& n = *first<oBadNote>();
    EXPECT_FLOAT_EQ(n.xstart, 168);
    EXPECT_FLOAT_EQ(n.ystart, 175);
    EXPECT_DOUBLE_EQ(n.yspeed, -4);
    EXPECT_DOUBLE_EQ(n.dirx, -1);
    first<oBadNote>()->instance_destroy();

    // The blow's end: shootTime 0, so 60 steps idle (59 by the rule) and a jump.
    EXPECT_EQ(until_pose(b, kIdle), 15);
    EXPECT_DOUBLE_EQ(b.shootTime, 0);
    EXPECT_EQ(until_pose(b, kJump), 59);
    const float x0 = b.x;
    steps(7);
    EXPECT_FLOAT_EQ(b.x, x0); // the crouch, frames 0 to 7
    steps(1);
    EXPECT_DOUBLE_EQ(b.yspeed, -7);
    EXPECT_DOUBLE_EQ(b.xspeed, -2);
    // Landing: the walk on in the jump's direction, to the wall, the snap and the turn.
    mark();
    ASSERT_GT(until_pose(b, kWalk), 0);
    EXPECT_EQ(starts(kSndLand), 1);
    EXPECT_DOUBLE_EQ(b.xspeed, -2);
    EXPECT_DOUBLE_EQ(first<oBackground>()->shake, 2);
    EXPECT_EQ(effects(kDust), 1);
    EXPECT_EQ(effects(kDustBack), 1);
    ASSERT_GT(until_pose(b, kTurn), 0);
    EXPECT_FLOAT_EQ(b.x, 40);
    EXPECT_FLOAT_EQ(b.y, kSaxFloor); // his box reaches x 14: no terrain may stand there
    EXPECT_DOUBLE_EQ(b.xspeed, 0);
    ASSERT_EQ(until_pose(b, kIdle), 5);
    EXPECT_FLOAT_EQ(b.image_xscale, 1);
    EXPECT_DOUBLE_EQ(b.shootTime, 1);
    EXPECT_EQ(until_pose(b, kBlow), 79);
}

TEST_F(BrassoloArena, TheMiddleStagesBlowAStreamIdle40StepsAndWalk30Or50StepsBeforeTheJump) {
    struct Case {
        double sax_hp;
        int walk; // steps from the walk's start to the jump
    };
    for (const Case c : {Case{8, 29}, Case{7, 49}, Case{6, 49}}) {
        SCOPED_TRACE(c.sax_hp);
        fresh();
        oBrassolo& b = arena_boss(c.sax_hp, 200);
        mark();
        EXPECT_EQ(until_pose(b, kBlow), 120);
        EXPECT_FLOAT_EQ(b.image_speed, 0.5);
        EXPECT_EQ(starts(kSndStream), 1);
        // 41 frames at half speed; the idle's alarm 1 = 40 fires 39 steps later.
        EXPECT_EQ(until_pose(b, kIdle), 82);
        EXPECT_FLOAT_EQ(b.image_speed, 1);
        EXPECT_DOUBLE_EQ(b.shootTime, 13 - c.sax_hp); // not counted down
        EXPECT_EQ(until_pose(b, kWalk), 39);
        EXPECT_DOUBLE_EQ(b.xspeed, -2);
        EXPECT_EQ(until_pose(b, kJump), c.walk);
        EXPECT_DOUBLE_EQ(b.xspeed, 0);
    }
}

TEST_F(BrassoloArena, FromStage8HeStompsTowardTheHeroFiveTimesOverTheFightThenJumpsPlainly) {
    oBrassolo& b = arena_boss(5, 200, 100);
    hero()->freeze = 1; // he stays where he is, left of the boss
    EXPECT_DOUBLE_EQ(b.phase, 8);
    EXPECT_DOUBLE_EQ(b.canAchi, 0);
    EXPECT_EQ(until_pose(b, kBlow), 120);
    EXPECT_FLOAT_EQ(b.image_speed, 1); // shootTime 8 is no stream
    EXPECT_EQ(until_pose(b, kIdle), 41);
    EXPECT_EQ(until_pose(b, kJump), 59);
    for (int stomp = 1; stomp <= 5; ++stomp) {
        SCOPED_TRACE(stomp);
        ASSERT_GT(step_until(w(), [&] { return b.image_index >= 8; }), 0);
        steps(1);
        EXPECT_NEAR(b.xspeed, -0.4, 1e-9);  // steering toward the hero, 0.2 a step
        ASSERT_GT(until_pose(b, kIdle), 0); // the stomp landing
        EXPECT_DOUBLE_EQ(b.stomps, stomp);
        EXPECT_DOUBLE_EQ(b.xspeed, 0);
        EXPECT_EQ(until_pose(b, kJump), 10);
    }
    // The sixth jump no longer steers: it moves at 2 his way and lands walking.
    ASSERT_GT(step_until(w(), [&] { return b.image_index >= 9; }), 0);
    EXPECT_DOUBLE_EQ(b.xspeed, 2 * b.image_xscale);
    ASSERT_GT(until_pose(b, kWalk), 0);
    EXPECT_DOUBLE_EQ(b.stomps, 5);
}

TEST_F(BrassoloArena, AtTheArenaWallsHeSnapsTo40Or280AndOnlyAWalkingBossTurns) {
    struct Case {
        float x, xscale;
        int pose;
        float to;
        int then;
    };
    const Case cases[] = {
        // The box reaches 25 px right of x, and mirrored 26 px left: at 34 its left edge is at 8.
        {33, -1, kWalk, 40, kTurn},  {34, -1, kWalk, 32, kWalk}, {288, 1, kWalk, 280, kTurn},
        {287, 1, kWalk, 289, kWalk}, {33, -1, kJump, 40, kJump}, {288, 1, kIdle, 280, kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " facing " << c.xscale << " pose " << c.pose);
        fresh();
        oBrassolo& b = arena_boss(12, c.x, -1);
        b.image_xscale = c.xscale;
        b.sprite_index = c.pose;
        b.image_speed = 0;
        b.xspeed = c.pose == kWalk ? 2 * c.xscale : 0;
        steps(1);
        EXPECT_FLOAT_EQ(b.x, c.to);
        EXPECT_EQ(b.sprite_index, c.then);
    }
}

TEST_F(BrassoloArena, AGoodNoteHurtsHimInAnyPoseButShowsTheHurtOnlyOutsideWalkTurnAndJump) {
    struct Case {
        int pose;
        int then;
    };
    for (const Case c : {Case{kIdle, kHurt}, Case{kBlow, kHurt}, Case{kHurt, kHurt},
                         Case{kWalk, kWalk}, Case{kTurn, kTurn}, Case{kJump, kJump}}) {
        SCOPED_TRACE(c.pose);
        fresh();
        oBrassolo& b = arena_boss(12, 200, -1);
        b.sprite_index = c.pose;
        b.image_index = 3;
        b.image_speed = 0.5;
        good_note(200, 200);
        mark();
        steps(1);
        EXPECT_EQ(b.sprite_index, c.then);
        // A hurt already shown runs on; a new one starts at 0.
        if (c.then == kHurt) {
            EXPECT_FLOAT_EQ(b.image_index, c.pose == kHurt ? 3.5f : 0);
        }
        EXPECT_FLOAT_EQ(b.image_speed, 1);
        EXPECT_DOUBLE_EQ(bar_hp(), 11);
        EXPECT_DOUBLE_EQ(b.phase, 2);
        EXPECT_FALSE(instance_exists<oGoodNote>());
        EXPECT_EQ(starts(kSndHit), 1);
        EXPECT_EQ(starts(kSndHit2), 1);
        EXPECT_EQ(effects(kBurst), 1);
    }
}

TEST_F(BrassoloArena, TwoNotesInOneStepCostTwoPointsAndTheFistOnlyBouncesOff) {
    oBrassolo& b = arena_boss(12, 200);
    good_note(200, 200);
    good_note(205, 180);
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 10);
    EXPECT_DOUBLE_EQ(b.phase, 3);

    oFist* f = fist_at(200, 200, 1);
    mark();
    steps(1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_EQ(starts(kSndFistOff), 1);
    EXPECT_EQ(effects(kFistSpark), 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 10);
    steps(1); // a spent fist passes without a sound
    EXPECT_EQ(starts(kSndFistOff), 1);
}

TEST_F(BrassoloArena, AHitDuringTheStreamEndsItAndAHitDuringAWaitArmsASecondAlarm) {
    // The stream: a hit at frame 28 stops the mini notes and the frame-35 note.
    oBrassolo& b = arena_boss(8, 200, -1);
    ASSERT_EQ(until_pose(b, kBlow), 120);
    ASSERT_GT(step_until(w(), [&] { return real_eq(b.image_index, 28); }), 0);
    EXPECT_EQ(instance_number<oBadNoteMini>(), 7); // frames 25 to 28 at half speed
    good_note(b.x, b.y - 40);
    steps(1); // frame 28.5 still blows, then the hit
    EXPECT_EQ(b.sprite_index, kHurt);
    EXPECT_FLOAT_EQ(b.image_speed, 1);
    steps(20);
    EXPECT_EQ(instance_number<oBadNoteMini>(), 8);
    EXPECT_FALSE(instance_exists<oBadNote>());

    // Stage 2 after its first blow waits on alarm 0 for the next; a hit in that wait makes
    // stage 3, whose count-down then ends in alarm 1 too, and both run.
    fresh();
    oBrassolo& c = arena_boss(11, 200, -1);
    ASSERT_EQ(until_pose(c, kBlow), 120);
    ASSERT_EQ(until_pose(c, kIdle), 41);
    EXPECT_DOUBLE_EQ(c.shootTime, 1);
    EXPECT_EQ(c.alarm[0], 59);
    good_note(c.x, c.y - 40);
    steps(1);
    ASSERT_EQ(c.sprite_index, kHurt);
    ASSERT_EQ(until_pose(c, kIdle), 10); // the hurt's end: shootTime 0 arms alarm 1
    EXPECT_DOUBLE_EQ(c.shootTime, 0);
    EXPECT_EQ(c.alarm[1], 59);
    EXPECT_EQ(c.alarm[0], 59 - 11);
    EXPECT_EQ(until_pose(c, kBlow), 48);
    EXPECT_EQ(until_pose(c, kJump), 11); // alarm 1 cuts the blow short
}

class BrassoloDefeat : public BrassoloTest {
  protected:
    // The boss one point from defeat, the hit on its way.
    oBrassolo& last_hit(double sax_hp, bool rush) {
        oBrassolo& b = arena_boss(sax_hp, 200);
        if (rush) make<oBossrushController>(0, 0);
        for (GameController* g : with<GameController>())
            g->music[0] = mus_tunevale_fight;
        audio_play_sound(mus_tunevale_fight, 10, true);
        b.image_xscale = 1;
        set_bar_hp(1);
        good_note(200, 200);
        return b;
    }
};

TEST_F(BrassoloDefeat, TheEmptiedBarEndsTheFightInTheNextStepWithTheLevelAndItsAchievements) {
    struct Case {
        double sax_hp;
        bool rush;
        double achi23;
    };
    for (const Case c : {Case{12, false, 2}, Case{11, false, 1}, Case{12, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.sax_hp << (c.rush ? " in a rush" : ""));
        fresh();
        global.achievement[10] = global.achievement[23] = 1; // shown, not yet earned
        last_hit(c.sax_hp, c.rush);
        steps(1); // the hit, in the collision stage
        EXPECT_DOUBLE_EQ(bar_hp(), 0);
        EXPECT_TRUE(instance_exists<oBrassolo>());
        steps(1);
        EXPECT_FALSE(instance_exists<oBrassolo>());
        ASSERT_TRUE(instance_exists<oCS_BrassoloDead>());
        EXPECT_FLOAT_EQ(first<oCS_BrassoloDead>()->image_xscale, 1);
        EXPECT_TRUE(instance_exists<oBossStats>()); // the bar stays and holds the hero
        EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
        EXPECT_DOUBLE_EQ(global.levelcompleted[7], 1);
        EXPECT_DOUBLE_EQ(global.achievement[10], 2);
        EXPECT_DOUBLE_EQ(global.achievement[23], c.achi23);
        EXPECT_EQ(first<GameController>()->music[3], mus_after_fight);
        EXPECT_TRUE(audio_is_playing(mus_after_fight));
        EXPECT_FALSE(audio_is_playing(mus_tunevale_fight));
    }
}

TEST_F(BrassoloDefeat, EnteredWithNoHealthTheBarStartsEmptyAndHeIsBeatenInHisFirstStep) {
    arena_boss(0, 200);
    EXPECT_DOUBLE_EQ(bar_hp(), 0);
    steps(1);
    EXPECT_FALSE(instance_exists<oBrassolo>());
    EXPECT_TRUE(instance_exists<oCS_BrassoloDead>());
}

} // namespace
} // namespace kv::test
