// The red robot's fight: the start, the aimed slam and its tie, when the head is open, the hands
// along their paths, the body's push, the counter-attack, the walks and the slam series, the
// difficulty's rest, the defeat in a level and in a rush, the retry after it, and a head hit
// before the trigger.
//
// Alarm numbers as the runtime counts them: an alarm set before its turn in a step (in an
// animation end, or by a lower alarm) fires one step before its count, and an alarm set to 1
// there fires in the same step. So the rests from an animation end last 99 steps (50 with the
// harder robot: 49) after a single slam and 59 after the counter-attack, the idle after the hurt
// 9, the walk's lead 29; a walk's alarm 3, set in alarm 0, fires after 59, 119 or 179 steps, so
// the walks cover 29.5, 59.5, 29.5 and 89.5 px; the series' slams follow each other in the step
// of the previous one's end, and the first of them comes the step after the phase-6 walk (alarm 3
// sets the lower alarm 2 to 1). The trigger's alarm 2 = 120, set in a collision, fires after 120.
#include <cmath>

#include "bosses/boss_steps.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "hazards/bad_eyes.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/oneup.h"
#include "lobby_fixture.h"
#include "story/transition.h"

namespace kv::test {
namespace {

constexpr int kIdle = spr_redboss_idle, kHurt = spr_redboss_hurt, kLeft1 = spr_redboss_smash_left1,
              kLeft2 = spr_redboss_smash_left2, kRight1 = spr_redboss_smash_right1,
              kRight2 = spr_redboss_smash_right2;
constexpr int kBoth1 = 290, kBoth2 = 291, kWalkRight = 292, kWalkLeft = 293;
constexpr float kRobotX = 320;

class RedbossTest : public LobbyTest {
  protected:
    oRedboss* r = nullptr;

    // The floor with the hero at `hero_x` and the robot at kRobotX; with `bar` the fight has a
    // bar of 10 but no slam due yet.
    void begin(float hero_x = 100, bool bar = true, double difficulty = 0) {
        level(lobby_arena(), std::pair<float, float>{hero_x, kLobbyFloor});
        global.bossdifficulty = difficulty; // after the game's start, which sets the default
        global.skipPhase = 0;
        global.gendoor = 0;
        audio_stop_all();
        harmless();
        r = make<oRedboss>(kRobotX, kLobbyFloor);
        if (bar) {
            auto* b = make<oBossStats>(0, 0);
            b->hp = b->hpmax = 10;
            b->face = 4;
        }
    }
    oFist* fist_on_head() { return fist_at(r->x, r->y - 112, 1); }
    // The robot held at `frame` of `sprite`.
    void hold(int sprite, double frame) {
        r->sprite_index = sprite;
        r->image_index = static_cast<float>(frame);
        r->image_speed = 0;
    }
    int until_sprite(int sprite, int limit = 3000) {
        return until([&] { return r->sprite_index == sprite; }, limit);
    }
    // A counting hit at idle, with `phase` hits taken before it.
    void hit_at_idle(double phase) {
        r->phase = phase;
        r->canHurt = 1;
        r->sprite_index = kIdle;
        fist_on_head();
        steps(1);
        ASSERT_EQ(r->sprite_index, kHurt);
    }
};

TEST_F(RedbossTest, TheTriggerMakesTheBarAndTheFirstSlamAimsAtTheHeroATieGoingLeft) {
    struct Case {
        float hero_dx;
        int slam;
    };
    for (const Case c :
         {Case{-100, kLeft1}, Case{0, kLeft1}, Case{1, kRight1}, Case{100, kRight1}}) {
        SCOPED_TRACE(c.hero_dx);
        begin(40, false);
        EXPECT_EQ(r->sprite_index, kIdle);
        EXPECT_DOUBLE_EQ(r->partSet, 282);
        ASSERT_DOUBLE_EQ(r->cox[0], 0);
        EXPECT_DOUBLE_EQ(r->cox[46], 3);
        EXPECT_DOUBLE_EQ(r->coy[20], -60);
        make<oRedboss_starter>(hero()->x, hero()->y);
        steps(1);
        EXPECT_EQ(instance_number<oRedboss_starter>(), 0);
        ASSERT_EQ(instance_number<oBossStats>(), 1);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 10);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 4);
        hero()->x = r->x + c.hero_dx;
        EXPECT_EQ(until([&] { return r->sprite_index != kIdle; }), 120);
        EXPECT_EQ(r->sprite_index, c.slam);
        EXPECT_EQ(voices(snd_redboss_slam), 1);
    }
}

TEST_F(RedbossTest, TheHeadIsOpenAtIdleAndInASingleSlamsRaiseUpToFrameTen) {
    struct Case {
        const char* what;
        int sprite;
        double frame, canHurt, used;
        bool counts, bounces;
    };
    const Case cases[] = {
        {"idle", kIdle, 0, 1, 0, true, false},
        {"idle, not ready", kIdle, 0, 0, 0, false, true},
        {"left raise at 10", kLeft1, 10, 1, 0, true, false},
        {"right raise at 10", kRight1, 10, 1, 0, true, false},
        {"left raise at 11", kLeft1, 11, 1, 0, false, true},
        {"left slam's second half", kLeft2, 0, 1, 0, false, true},
        {"double slam", kBoth1, 0, 1, 0, false, true},
        {"hurt", kHurt, 0, 1, 0, false, true},
        {"walk", kWalkLeft, 0, 1, 0, false, true},
        {"a fist that hit already", kIdle, 0, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        hold(c.sprite, c.frame);
        r->canHurt = c.canHurt;
        r->alarm[2] = 5;
        oFist* f = fist_on_head();
        f->used = c.used;
        const int id = f->id;
        steps(1);
        EXPECT_DOUBLE_EQ(bar_hp(), c.counts ? 9 : 10);
        EXPECT_DOUBLE_EQ(r->phase, c.counts ? 1 : 0);
        EXPECT_EQ(voices(snd_hit), c.counts ? 1 : 0);
        EXPECT_EQ(voices(snd_fist_bounce), c.bounces ? 1 : 0);
        EXPECT_EQ(effects(1073), c.counts || c.bounces ? 1 : 0);
        EXPECT_DOUBLE_EQ(instance_find<oFist>(id)->returning, c.counts || c.bounces ? 1 : 0);
        if (c.counts) {
            EXPECT_EQ(r->sprite_index, kHurt);
            EXPECT_DOUBLE_EQ(r->canHurt, 0);
            EXPECT_EQ(r->alarm[2], -1);
            // The interrupted slam never lands: no shots, no impact.
            r->image_speed = 1;
            steps(15);
            EXPECT_EQ(instance_number<oSparkleshot>(), 0);
            EXPECT_EQ(effects(1077), 0);
        } else {
            EXPECT_EQ(r->sprite_index, c.sprite);
            EXPECT_DOUBLE_EQ(r->canHurt, c.canHurt);
        }
    }
}

TEST_F(RedbossTest, TheHandsFollowTheirPathsTheSecondHalfTwentyEntriesOn) {
    struct Case {
        const char* what;
        int sprite;
        double frame;
        float hero_dx;
        bool hurts;
    };
    // Entry 20 puts a hand 60 px above the floor line and 112 px out: on a standing hero;
    // entry 19 40 px above it, still on him; entry 0 and 18 high above him.
    const Case cases[] = {
        {"left, second half at 0 (entry 20)", kLeft2, 0, -112, true},
        {"left, first half at 0 (entry 0)", kLeft1, 0, -112, false},
        {"left, first half at 19", kLeft1, 19, -112, true},
        {"left, first half at 18", kLeft1, 18, -112, false},
        {"right, second half at 0", kRight2, 0, 112, true},
        {"left slam, hero on the right", kLeft2, 0, 112, false},
        {"double slam, left hand", kBoth2, 0, -112, true},
        {"double slam, right hand", kBoth2, 0, 112, true},
        {"idle, no hands", kIdle, 0, -112, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin(kRobotX + c.hero_dx);
        global.cheat[kCheatInvincible] = 0;
        hold(c.sprite, c.frame);
        steps(1);
        EXPECT_EQ(hurt(), c.hurts);
    }
}

TEST_F(RedbossTest, TheBodyPushesTheHeroAwayAndNotAtAllUnderItsCentreLine) {
    for (float dx : {-20.0f, 0.0f, 20.0f}) {
        SCOPED_TRACE(dx);
        begin(kRobotX + dx);
        global.cheat[kCheatInvincible] = 0;
        steps(1);
        EXPECT_TRUE(hurt());
        EXPECT_DOUBLE_EQ(hero()->onIce, 1);
        EXPECT_DOUBLE_EQ(hero()->xspeed, dx == 0 ? 0 : dx > 0 ? 3 : -3);
    }
}

TEST_F(RedbossTest, AfterAHitTheCounterAttackThenByThePhaseARestOrAWalk) {
    struct Case {
        double phase; // after the hit
        int walk;     // 0: none
        double walked;
    };
    const Case cases[] = {
        {1, 0, 0}, {2, kWalkLeft, -29.5}, {4, kWalkRight, 59.5}, {8, kWalkLeft, -89.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        begin();
        hit_at_idle(c.phase - 1);
        EXPECT_EQ(until_sprite(kIdle), 9);
        EXPECT_EQ(until_sprite(kBoth1), 9);
        EXPECT_EQ(voices(snd_redboss_slam), 1);
        ASSERT_GT(until_sprite(kBoth2), 0);
        EXPECT_EQ(instance_number<oSparkleshot>(), 4);
        EXPECT_EQ(instance_number<oThunder>(), 1);
        EXPECT_EQ(effects(1077), 2);
        ASSERT_GT(until_sprite(kIdle), 0);
        EXPECT_DOUBLE_EQ(r->canHurt, c.walk ? 0 : 1);
        if (c.walk) {
            const float from = r->x;
            EXPECT_EQ(until_sprite(c.walk), 29);
            ASSERT_GT(until_sprite(kIdle), 0);
            EXPECT_FLOAT_EQ(r->x - from, static_cast<float>(c.walked));
            EXPECT_FLOAT_EQ(r->hspeed, 0);
        }
        EXPECT_DOUBLE_EQ(r->canHurt, 1);
        // Armed by the animation end 59 steps on; by the walk's alarm 3, after alarm 2's turn, 60.
        EXPECT_EQ(until([&] { return r->sprite_index != kIdle; }), c.walk ? 60 : 59);
    }
}

TEST_F(RedbossTest, AfterTheSixthHitAWalkAndASeriesOfSixSlamsWithoutPause) {
    begin();
    hit_at_idle(5);
    const float from = r->x;
    ASSERT_GT(until_sprite(kWalkLeft), 0);
    ASSERT_GT(until_sprite(kIdle), 0);
    EXPECT_FLOAT_EQ(r->x - from, -29.5f);
    EXPECT_EQ(voices(snd_redboss_series), 1);
    EXPECT_DOUBLE_EQ(r->canHurt, 0);
    // Each slam's first half as it starts, until the robot stands open again.
    std::vector<int> slams;
    int prev = r->sprite_index;
    bool closed = true;
    const int n = until([&] {
        const int s = r->sprite_index;
        if (s != prev && (s == kLeft1 || s == kRight1 || s == kBoth1)) slams.push_back(s);
        prev = s;
        const bool done = s == kIdle && r->handtimes == 0 && r->alarm[2] > 1;
        if (!done) closed = closed && r->canHurt == 0;
        return done;
    });
    ASSERT_GT(n, 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(slams, (std::vector<int>{kLeft1, kRight1, kLeft1, kRight1, kLeft1, kBoth1}));
    EXPECT_DOUBLE_EQ(r->canHurt, 1);
    EXPECT_EQ(r->alarm[2], 59); // set in the animation end, before its turn: counted at once
}

TEST_F(RedbossTest, TheSeriesStartsTheStepAfterTheWalkAndEachSlamInThePreviousOnesLastStep) {
    begin();
    r->phase = 6;
    r->canHurt = 0;
    hold(kWalkLeft, 0);
    r->alarm[3] = 1;
    steps(1);
    EXPECT_EQ(r->sprite_index, kIdle);
    steps(1);
    EXPECT_EQ(r->sprite_index, kLeft1); // the next step: "at once"
    r->image_speed = 1;
    ASSERT_GT(until_sprite(kLeft2), 0);
    ASSERT_GT(until([&] { return r->sprite_index != kLeft2; }), 0);
    EXPECT_EQ(r->sprite_index, kRight1); // no idle step between
    EXPECT_FLOAT_EQ(r->image_index, 0);
}

TEST_F(RedbossTest, TheRestAfterASingleSlamIsShorterForTheHarderRobot) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        begin(100, true, difficulty);
        EXPECT_DOUBLE_EQ(r->partSet, difficulty == 1 ? 283 : 282);
        r->sprite_index = kLeft2;
        r->image_index = 20;
        ASSERT_EQ(until_sprite(kIdle), 1);
        EXPECT_EQ(until([&] { return r->sprite_index != kIdle; }), difficulty == 1 ? 49 : 99);
        EXPECT_EQ(r->sprite_index, kLeft1);
    }
}

TEST_F(RedbossTest, TheTenthHitBreaksItIntoSixteenPiecesAndLeavesALife) {
    begin();
    set_bar_hp(1);
    r->phase = 9;
    const float rx = r->x, ry = r->y;
    fist_on_head();
    steps(1);
    EXPECT_EQ(instance_number<oRedboss>(), 0);
    EXPECT_EQ(instance_number<oBossStats>(), 0);
    EXPECT_EQ(voices(snd_hit), 1);
    EXPECT_EQ(voices(snd_thud), 1);
    EXPECT_EQ(effects(1073), 1);
    const auto pieces = all<oRedBossPart>();
    ASSERT_EQ(pieces.size(), 16u);
    // First and last rows of the debris table.
    EXPECT_FLOAT_EQ(pieces[0]->xstart, rx - 40);
    EXPECT_FLOAT_EQ(pieces[0]->ystart, ry - 96);
    EXPECT_FLOAT_EQ(pieces[0]->image_index, 3);
    EXPECT_FLOAT_EQ(pieces[2]->image_xscale, -1);
    EXPECT_FLOAT_EQ(pieces[15]->xstart, rx + 47);
    EXPECT_FLOAT_EQ(pieces[15]->image_index, 12);
    for (const oRedBossPart* p : pieces) {
        EXPECT_EQ(p->sprite_index, spr_redboss_parts);
        EXPECT_FLOAT_EQ(p->hspeed, (p->xstart - rx) / 40);
        EXPECT_FLOAT_EQ(p->depth, -10);
    }
    ASSERT_EQ(instance_number<oOneup>(), 1);
    EXPECT_FLOAT_EQ(first<oOneup>()->x, rx);
    EXPECT_FLOAT_EQ(first<oOneup>()->y, ry - 128);
    EXPECT_DOUBLE_EQ(global.gendoor, 1);
    EXPECT_DOUBLE_EQ(global.skipPhase, 1);

    // The room entered again after a death: neither the robot nor its trigger stays, and the
    // spawners of trigger 1 act at once.
    global.gendoor = 0;
    make<oRedboss_starter>(40, 40);
    make<oRedboss>(kRobotX, kLobbyFloor);
    steps(1);
    EXPECT_EQ(instance_number<oRedboss_starter>(), 0);
    EXPECT_EQ(instance_number<oRedboss>(), 0);
    EXPECT_DOUBLE_EQ(global.gendoor, 1);
}

TEST_F(RedbossTest, InABossRushItStartsByItselfAndItsDefeatLeadsBackToTheLobby) {
    begin(100, false, 1);
    auto* rush = make<oBossrushController>(0, 0);
    r->instance_destroy();
    steps(1);
    r = make<oRedboss>(kRobotX, kLobbyFloor);
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_EQ(r->alarm[2], 120);
    set_bar_hp(1);
    fist_on_head();
    steps(1);
    ASSERT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, 155);
    EXPECT_EQ(rush->alarm[1], 1);
    EXPECT_EQ(instance_number<oOneup>(), 0);
    for (const oRedBossPart* p : all<oRedBossPart>())
        EXPECT_EQ(p->sprite_index, spr_redboss_parts2);
    steps(1);
    EXPECT_DOUBLE_EQ(rush->currentBoss, 1);
}

TEST_F(RedbossTest, BeforeTheTriggerAHeadHitOnlySendsTheFistBack) {
    begin(100, false);
    const int id = fist_on_head()->id;
    steps(1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    EXPECT_EQ(voices(snd_hit), 0);
    EXPECT_DOUBLE_EQ(instance_find<oFist>(id)->returning, 1);
    EXPECT_DOUBLE_EQ(r->phase, 0);
    EXPECT_DOUBLE_EQ(r->canHurt, 1);
    EXPECT_EQ(r->sprite_index, kIdle);
}

TEST_F(RedbossTest, WithoutAHeroItsAlarmsDoNothing) {
    begin();
    hero()->instance_destroy();
    r->alarm[2] = 1;
    r->alarm[1] = 1;
    steps(2);
    EXPECT_EQ(r->sprite_index, kIdle);
    EXPECT_EQ(r->alarm[2], -1);
}

} // namespace
} // namespace kv::test
