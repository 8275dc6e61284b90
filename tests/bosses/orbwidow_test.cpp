// Orbwidow: her ray attack, the head hits and the course after each, the drop, the pot passes
// and the defeat.
//
// Alarm numbers as the runtime counts them: alarm 0 = 100 from her create fires 100 steps
// later; alarm 0 = 100 at the end of a ray attack (an animation end) fires 99 steps later, and
// alarm 0 = 1 at the end of the landing in the same step; alarm 2 = 30 from alarm 1 fires 29
// steps after it; alarm 3 re-arming itself counts in full (250, or 200 harder).
#include "common/zone_edges.h"
#include "cutscenes/boss_defeat.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "theatre_fixture.h"

namespace kv::test {
namespace {

constexpr int kIdle = spr_orbwidow_idle, kHurt = spr_orbwidow_hurt, kShoot1 = spr_orbwidow_shoot1,
              kShoot2 = spr_orbwidow_shoot2, kShoot3 = spr_orbwidow_shoot3,
              kJump = spr_orbwidow_jump;
constexpr int kFall = spr_orbwidow_fall, kLanding = spr_orbwidow_landing, kSpin = spr_orbwidow_spin,
              kTurn = spr_orbwidow_turn;
constexpr float kX = 160;
constexpr double kCovered = 0.6; // of her box, near what is drawn

class Orbwidow : public TheatreTest {
  protected:
    oOrbwidow* o = nullptr;

    void begin(float hero_x = 100, double difficulty = 0) {
        stage(hero_x, difficulty);
        o = make<oOrbwidow>(kX, kStageFloor);
    }
    // A fist at her head (dy 80 above her origin) or elsewhere, met in the next step.
    oFist* punch(double dx = 0, double dy = -80) {
        oFist* f = fist_at(o->x + dx, o->y + dy, 1);
        steps(1);
        return f;
    }
    int until_state(int sprite, int limit = 3000) {
        return until([&] { return o->sprite_index == sprite; }, limit);
    }
};

TEST_F(Orbwidow, CreateMakesHerBarAndTheFirstRayHasNoLength) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        begin(100, difficulty);
        ASSERT_EQ(instance_number<oBossStats>(), 1);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 12);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->hpmax, 12);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 9);
        EXPECT_DOUBLE_EQ(o->partSet, difficulty == 1 ? 466 : 465);
        EXPECT_FLOAT_EQ(o->image_xscale, -1);
        EXPECT_EQ(until_state(kShoot1), 100);
        EXPECT_DOUBLE_EQ(o->attack, 1);
        EXPECT_EQ(voices(snd_orbwidow_shoot), 1);
        // 36 frames of the first part; the ray leaves in the step the second part begins.
        EXPECT_EQ(until([] { return instance_number<oSpaceray>() > 0; }), 36);
        EXPECT_EQ(o->sprite_index, kShoot2);
        EXPECT_EQ(instance_number<oSpaceray>(), 1);
        const oSpaceray* ray = first<oSpaceray>();
        EXPECT_FLOAT_EQ(ray->x, kX - 80);
        EXPECT_FLOAT_EQ(ray->y, kStageFloor - 47);
        EXPECT_FLOAT_EQ(ray->image_xscale, -1);
        EXPECT_DOUBLE_EQ(ray->length, difficulty == 1 ? 20 : 0);
        steps(5);
        EXPECT_EQ(instance_number<oSpaceray>(), 1);
        // Then idle and open to punches, the next attack 99 steps after.
        EXPECT_GT(until_state(kIdle), 0);
        EXPECT_DOUBLE_EQ(o->canbehit, 1);
        EXPECT_DOUBLE_EQ(o->attack, 0);
        EXPECT_EQ(until_state(kShoot1), 99);
    }
}

TEST_F(Orbwidow, SheTurnsToTheHeroFirstAndTheAttackWaitsForTheTurn) {
    begin(kX); // a hero exactly at her x is on her right
    EXPECT_EQ(o->sprite_index, kTurn);
    EXPECT_FLOAT_EQ(o->image_xscale, 1);
    o->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(o->sprite_index, kTurn);
    EXPECT_EQ(o->alarm[0], 1); // retried every step
    EXPECT_GT(until_state(kShoot1), 0);
    EXPECT_FLOAT_EQ(o->image_xscale, 1);
}

TEST_F(Orbwidow, AHeadPunchHurtsHerOtherPunchesBounce) {
    begin(300);
    steps(1);
    o->image_xscale = -1;
    // Outside the head box, and a used fist.
    punch(0, -20);
    EXPECT_DOUBLE_EQ(hp(), 12);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    oFist* used = fist_at(o->x, o->y - 80, 1);
    used->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(hp(), 12);
    EXPECT_EQ(effects(1073), 1);
    used->instance_destroy();
    steps(1);

    oFist* f = punch();
    EXPECT_DOUBLE_EQ(hp(), 11);
    EXPECT_DOUBLE_EQ(o->phase, 1);
    EXPECT_EQ(o->sprite_index, kHurt);
    EXPECT_DOUBLE_EQ(o->canbehit, 0);
    EXPECT_EQ(o->alarm[0], -1);
    EXPECT_FLOAT_EQ(o->image_xscale, 1); // faced to the hero at once
    EXPECT_EQ(voices(snd_hit), 1);
    EXPECT_EQ(voices(snd_vimbomama_ouch), 1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    // While hurt, and during the ray attack that follows, a punch bounces.
    punch();
    EXPECT_DOUBLE_EQ(hp(), 11);
    EXPECT_GT(until_state(kShoot1), 0);
    EXPECT_EQ(until([&] { return real_ge(o->image_index, 10); }), 10);
    punch();
    EXPECT_DOUBLE_EQ(hp(), 11);
    EXPECT_DOUBLE_EQ(o->phase, 1);
}

TEST_F(Orbwidow, RaysGrowWithTheHitsTaken) {
    for (double hits : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(hits);
        begin(100);
        o->phase = hits - 1;
        punch();
        EXPECT_GT(until([] { return instance_number<oSpaceray>() > 0; }), 0);
        EXPECT_DOUBLE_EQ(first<oSpaceray>()->length, hits);
    }
}

// What follows the end of the hurt animation, by the hits taken and the machine's defeat.
TEST_F(Orbwidow, TheCourseAfterAHitGoesByPhaseAndFinal) {
    struct Case {
        double phase_after, final;
        int sprite;
        double yspeed, flyspin;
    };
    const Case cases[] = {
        {1, 0, kShoot1, 0, 0}, {3, 1, kShoot1, 0, 0}, {4, 0, kJump, -7, 0}, {6, 1, kJump, -7, 0},
        {7, 0, kSpin, -4, 1},  {7, 1, kSpin, -4, 1},  {8, 0, kJump, -7, 0}, {11, 0, kJump, -7, 0},
        {8, 1, kSpin, -4, 1},  {11, 1, kSpin, -4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase_after << " " << c.final);
        begin(100);
        o->phase = c.phase_after - 1;
        o->final = c.final;
        punch();
        ASSERT_EQ(o->sprite_index, kHurt);
        EXPECT_EQ(until([&] { return o->sprite_index != kHurt; }), 21);
        EXPECT_EQ(o->sprite_index, c.sprite);
        EXPECT_NEAR(o->yspeed, c.yspeed, 1e-6); // gravity from the next step
        EXPECT_DOUBLE_EQ(o->flyspin, c.flyspin);
        if (c.sprite == kSpin) {
            EXPECT_EQ(voices(snd_orbwidow_spin), 1);
        }
    }
}

// A jump out of the top: held 30 steps, placed over the hero, held 29 more, then she falls,
// lands in the landing and the ray attack follows in the step the landing ends.
TEST_F(Orbwidow, TheDropAfterAJumpLandsOnTheHero) {
    begin(240);
    o->phase = 3;
    punch();
    EXPECT_GT(until([&] { return real_eq(o->freeze, 1); }), 0);
    EXPECT_FLOAT_EQ(o->y, -16);
    EXPECT_EQ(o->sprite_index, kJump);
    EXPECT_EQ(until_state(kFall), 30);
    EXPECT_FLOAT_EQ(o->x, hero()->x);
    EXPECT_FLOAT_EQ(o->y, -16);
    EXPECT_EQ(until([&] { return real_eq(o->freeze, 0); }), 29);
    EXPECT_GT(until_state(kLanding), 0);
    EXPECT_FLOAT_EQ(o->y, kStageFloor);
    EXPECT_EQ(voices(snd_small_land), 1);
    // The landing's end sets alarm 0 = 1, which fires in that same step.
    EXPECT_EQ(until_state(kShoot1), 41);
}

// Leaving the room freezes her only out of the top in the jump or the spin.
TEST_F(Orbwidow, OnlyTheTopFreezesHerOutside) {
    struct Case {
        int sprite;
        float x, y;
        bool held;
    };
    const Case cases[] = {{kJump, 160, -120, true},
                          {kSpin, 160, -120, true},
                          {kFall, -64, -64, false},
                          {kSpin, -112, 192, false},
                          {kIdle, 160, -120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        begin(100);
        o->alarm[0] = -1;
        o->sprite_index = c.sprite;
        o->flyspin = 1;
        o->x = c.x;
        o->y = c.y;
        steps(1);
        EXPECT_EQ(real_eq(o->freeze, 1), c.held);
        if (c.held) {
            EXPECT_FLOAT_EQ(o->y, -16);
        }
        if (c.held && c.sprite == kSpin) {
            EXPECT_DOUBLE_EQ(o->subphase, 12);
            EXPECT_EQ(o->alarm[3], 60);
        }
    }
}

// The twelve passes, from row 12 down: the pots of each row, with the harder extras and the
// hero-aimed rows, alternating sides; each pass resets every pot's burst time.
TEST_F(Orbwidow, ThePotPassesLayTheirRows) {
    const int normal[] = {0, 4, 4, 7, 7, 4, 4, 3, 3, 1, 6, 1, 2};
    const int harder[] = {0, 5, 5, 7, 7, 5, 4, 5, 5, 3, 6, 3, 3};
    for (double difficulty : {0.0, 1.0}) {
        for (bool with_hero : {true, false}) {
            SCOPED_TRACE(testing::Message() << difficulty << " " << with_hero);
            begin(with_hero ? 100 : -1, difficulty);
            o->alarm[0] = -1;
            o->flyspin = 1;
            o->freeze = 1;
            o->subphase = 12;
            double side = -1;
            for (int row = 12; row >= 1; --row) {
                SCOPED_TRACE(row);
                for (oSpacepot* p : with<oSpacepot>())
                    p->instance_destroy();
                // A pot waiting from before has its burst time reset too.
                spacepot(400, 40, 0);
                first<oSpacepot>()->alarm[1] = 5;
                steps(1);
                o->alarm[3] = 1;
                steps(1);
                const int made = instance_number<oSpacepot>() - 1;
                int expected = (difficulty == 1 ? harder : normal)[row];
                if (!with_hero && (row == 11 || row == 9)) expected = 0;
                EXPECT_EQ(made, expected);
                EXPECT_FLOAT_EQ(o->x - o->xspeed,
                                side == -1 ? -112 : 432); // moved in the same step
                EXPECT_FLOAT_EQ(o->y, row <= 2 ? 200 : row <= 4 ? 144 : 192);
                EXPECT_DOUBLE_EQ(o->xspeed, side == -1 ? 4 : -4);
                for (oSpacepot* p : with<oSpacepot>()) {
                    EXPECT_EQ(p->alarm[1], difficulty == 1 ? 120 : 180);
                }
                EXPECT_DOUBLE_EQ(o->subphase, row - 1);
                if (row > 1) {
                    EXPECT_EQ(o->alarm[3], difficulty == 1 ? 200 : 250);
                } else {
                    EXPECT_EQ(o->alarm[1], 250);
                }
                side = -side;
                o->alarm[3] = -1;
            }
        }
    }
}

// Every pot of every row is shown by her pass before it bursts.
TEST_F(Orbwidow, HerPassShowsEveryPotBeforeItBursts) {
    for (double difficulty : {0.0, 1.0}) {
        for (int row = 12; row >= 1; --row) {
            SCOPED_TRACE(testing::Message() << difficulty << " row " << row);
            begin(100, difficulty);
            o->alarm[0] = -1;
            o->flyspin = 1;
            o->side = row % 2 ? 1 : -1;
            o->subphase = row;
            o->alarm[3] = 1;
            steps(1);
            o->alarm[3] = o->alarm[1] = -1;
            const int pots = instance_number<oSpacepot>();
            ASSERT_GT(pots, 0);
            int shown = 0;
            for (int i = 0; i < (difficulty == 1 ? 120 : 180) && instance_number<oSpacepot>() > 0;
                 ++i) {
                shown = 0;
                for (oSpacepot* p : with<oSpacepot>())
                    shown += p->visible;
                steps(1);
            }
            EXPECT_EQ(shown, pots);
            EXPECT_EQ(instance_number<oSpacepot>(), 0);
            EXPECT_EQ(instance_number<oSpacepot_part>(), 2 * pots);
        }
    }
}

TEST_F(Orbwidow, AfterTheLastPassTheDropFallsAtOnce) {
    begin(220);
    o->alarm[0] = -1;
    o->flyspin = 1;
    o->freeze = 1;
    o->subphase = 1;
    o->alarm[3] = 1;
    steps(1);
    EXPECT_EQ(o->alarm[1], 250);
    EXPECT_EQ(until_state(kFall), 250);
    EXPECT_FLOAT_EQ(o->x, 220);
    EXPECT_DOUBLE_EQ(o->flyspin, 0);
    steps(10);
    EXPECT_GT(o->y, -16); // not held: she falls from the moment she is placed
}

// The drop after hit 8: she lands and vanishes, and the machine plays her climbing back in.
TEST_F(Orbwidow, AfterHitEightSheGoesBackIntoTheMachine) {
    begin(100);
    auto* m = make<oWashingmachine>(196, 188);
    m->moving = 0;
    o->alarm[0] = -1;
    o->phase = 8;
    o->x = 130;
    o->y = 100;
    o->onGround = 0;
    o->sprite_index = kFall;
    EXPECT_GT(until([&] { return real_eq(o->freeze, 1); }), 0);
    EXPECT_FLOAT_EQ(o->x, -64);
    EXPECT_FLOAT_EQ(o->y, -64);
    EXPECT_EQ(m->sprite_index, spr_washingmachine_comeout);
    EXPECT_FLOAT_EQ(m->image_speed, -1);
    // The drop from the machine's arming goes over her starting point.
    o->final = 0;
    o->alarm[1] = 1;
    steps(1);
    EXPECT_FLOAT_EQ(o->x, o->xstart);
}

// Her arm, out from the 25th frame of the first shoot pose to the 7th of the third, hurts 36 to
// 96 px ahead of her and 37 to 55 px up: the hero's box just inside each edge is hurt, a pixel
// further out it is not; with the arm in, nowhere there.
TEST_F(Orbwidow, HerArmHurtsOnlyWithinItsReachWhileItIsOut) {
    struct Case {
        const char* where;
        int sprite;
        double frame;
        float facing;
        int left, top, right, bottom; // one side of the hero's box each way (-1: free)
        bool hurt;
    };
    const int x = static_cast<int>(kX), y = static_cast<int>(kStageFloor);
    const Case cases[] = {
        {"at the tip", kShoot2, 5, 1, x + 96, y - 46, -1, -1, true},
        {"past the tip", kShoot2, 5, 1, x + 97, y - 46, -1, -1, false},
        {"under the arm", kShoot2, 5, 1, x + 60, y - 37, -1, -1, true},
        {"below the arm", kShoot2, 5, 1, x + 60, y - 36, -1, -1, false},
        {"over the arm", kShoot2, 5, 1, x + 60, -1, -1, y - 55, true},
        {"above the arm", kShoot2, 5, 1, x + 60, -1, -1, y - 56, false},
        {"at the tip facing left", kShoot2, 5, -1, -1, y - 46, x - 96, -1, true},
        {"past the tip facing left", kShoot2, 5, -1, -1, y - 46, x - 97, -1, false},
        {"as the arm comes out", kShoot1, 25, 1, x + 60, y - 46, -1, -1, true},
        {"before it is out", kShoot1, 24, 1, x + 60, y - 46, -1, -1, false},
        {"as the arm goes in", kShoot3, 6, 1, x + 60, y - 46, -1, -1, true},
        {"once it is in", kShoot3, 7, 1, x + 60, y - 46, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        global.healthCurrent = 3; // each case's hurt costs a heart
        stage(100, 0, true);
        o = make<oOrbwidow>(kX, kStageFloor);
        o->alarm[0] = -1;
        o->sprite_index = c.sprite;
        o->image_index = static_cast<float>(c.frame);
        o->image_xscale = c.facing;
        oPlayer& h = *hero();
        if (c.left >= 0) h.x += static_cast<float>(c.left - h.bbox_left());
        if (c.right >= 0) h.x += static_cast<float>(c.right - h.bbox_right());
        if (c.top >= 0) h.y += static_cast<float>(c.top - h.bbox_top());
        if (c.bottom >= 0) h.y += static_cast<float>(c.bottom - h.bbox_bottom());
        h.inviTimer = 0;
        o->step();
        EXPECT_EQ(h.inviTimer > 0, c.hurt);
    }
}

// Spinning, the band from 123 pixels left of her to 123 right, 64 to 35 above her feet, hurts:
// the hero's box just inside each edge is hurt, a pixel further out it is not (above and below
// it is tried 100 pixels aside, clear of her own mask).
TEST_F(Orbwidow, HerSpinHurtsOnlyWithinItsBand) {
    stage(100, 0, true);
    o = make<oOrbwidow>(kX, kStageFloor);
    o->alarm[0] = -1;
    o->sprite_index = kSpin;
    const int x = static_cast<int>(kX), y = static_cast<int>(kStageFloor);
    expect_zone_edges(
        *hero(), HurtRect{x - 123.0, y - 64.0, x + 123.0, y - 35.0}, [&] { o->step(); }, kEverySide,
        Across{x + 100.0, y - 50.0});
    EXPECT_EQ(o->x, kX);
    EXPECT_EQ(o->y, kStageFloor);
}

TEST_F(Orbwidow, TheTwelfthHitIsTheDefeat) {
    begin(100);
    global.levelTimer = 777;
    steps(1);
    o->phase = 11;
    set_bar_hp(1);
    const float ox = o->x;
    punch();
    EXPECT_EQ(instance_number<oOrbwidow>(), 1); // the hit counts in the next step
    steps(1);
    EXPECT_EQ(instance_number<oOrbwidow>(), 0);
    ASSERT_EQ(instance_number<oCS_OrbwidowDead>(), 1);
    EXPECT_FLOAT_EQ(first<oCS_OrbwidowDead>()->x, ox);
    EXPECT_FLOAT_EQ(first<oCS_OrbwidowDead>()->image_xscale, -1);
    EXPECT_EQ(first<GameController>()->music[3], mus_after_fight);
    EXPECT_TRUE(audio_is_playing(mus_after_fight));
    EXPECT_EQ(first<GameController>()->alarm[2], 600);
    EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
    EXPECT_DOUBLE_EQ(global.levelcompleted[15], 1);
    EXPECT_DOUBLE_EQ(global.levelTime[15], 777);
    EXPECT_DOUBLE_EQ(global.achievement[12], 2);
    EXPECT_EQ(voices(snd_big_defeat), 1);
    EXPECT_DOUBLE_EQ(hp(), 0);
}

// Her picture lies over the box that hurts the hero as she comes down onto the stage and as she
// is struck: in every frame of her fall and of her landing, as she drops onto her feet and as she
// rises on a leg that reaches down to the stage, and of her hurt, where she rears up rather than
// leaping 80 px off her feet, most of her box lies within 3 px of what is drawn, not the empty air
// under her.
TEST_F(Orbwidow, SheIsDrawnOverHerBoxAsSheFallsLandsAndIsStruck) {
    begin();
    for (const int pose : {kFall, kLanding, kHurt})
        for (int frame = 0; frame < sprite_get_number(pose); ++frame) {
            o->sprite_index = pose;
            o->image_index = static_cast<float>(frame);
            EXPECT_GE(box_covered(*o), kCovered) << sprite_find(pose)->name << " " << frame;
        }
}

} // namespace
} // namespace kv::test
