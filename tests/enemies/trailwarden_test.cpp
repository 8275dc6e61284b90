// The trailwardens' shared rules, the big one with the plum it carries, and the huge one.
#include "animation/animation.h"
#include "common/draws_anim.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/trailwardens/trailwarden_plum.h"
#include "enemies/trailwardens/trailwardens.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "hazards/bouncers.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/plum.h"

namespace kv::test {

namespace {

class Trailwardens : public EnemyTest {
  protected:
    // A flat floor and a still hero far to the left (a fist needs one).
    void flat() {
        level(kFlat, {{24, kFloorY}});
        hero()->freeze = 1;
    }
    oTrailwardenBig* big(float x, float y = kFloorY, double dirx = -1) {
        auto* t = make<oTrailwardenBig>(x, y);
        t->dirx = dirx;
        return t;
    }
};

// ---- the family rules, one table over the four kinds ----

TEST_F(Trailwardens, TheFamilyTakesTheFistInItsOrderPassesAUsedOneAndHurtsOnContact) {
    struct Case {
        const char* kind;
        double hp;
        int hurt_sprite; // after the step that follows the hit
    };
    for (const Case c : {Case{"oTrailwardenBig", 2, 129}, Case{"oTrailwardenHuge", 4, 149},
                         Case{"oTrailwardenSmall", 2, 140}, Case{"oTrailwardenFlower", 2, 146}}) {
        SCOPED_TRACE(c.kind);
        flat();
        Instance* t = instance_create_layer(300, kFloorY, "Instances",
                                            KindRegistry::get().find(c.kind)->number);
        EXPECT_TRUE(object_is_ancestor(t->object_index, kind_of<oEnemy>()));
        EXPECT_EQ(t->depth, -9);
        EXPECT_EQ(instance_get(*t, "hp").real(), c.hp);
        steps(2);
        oFist* f = fist_at(t->x, t->y - 20, 1);
        steps(1);
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(f->returning, 1);
        EXPECT_EQ(instance_get(*t, "hp").real(), c.hp - 1);
        EXPECT_EQ(instance_get(*t, "hurt").real(), 1);
        EXPECT_TRUE(audio_is_playing(snd_hit));
        EXPECT_EQ(instance_number<oEffect>(), 1);
        steps(1);
        EXPECT_EQ(t->sprite_index, c.hurt_sprite);

        // The same fist again: nothing.
        steps(1);
        EXPECT_EQ(instance_get(*t, "hp").real(), c.hp - 1);

        // Contact in every state, hurt included (with health to spare for each kind).
        global.healthCurrent = 3;
        hero()->x = t->x;
        hero()->freeze = 0;
        steps(1);
        EXPECT_TRUE(hurt());
    }
}

// The ends of the idle and hurt animations of the three walkers: each closes its pause or its hit
// and arms the next idle pause; the hurt animation's end after the hit was already closed changes
// nothing.
TEST_F(Trailwardens, TheWalkersIdleAndHurtEndingsArmTheNextPause) {
    flat();
    auto check = [&](auto* t, int idle_sprite, int hurt_sprite, int wait) {
        SCOPED_TRACE(t->kind().name);
        t->sprite_index = idle_sprite;
        t->idle = 1;
        t->alarm[0] = -1;
        t->animation_end();
        EXPECT_EQ(t->idle, 0);
        EXPECT_EQ(t->alarm[0], wait);

        t->sprite_index = hurt_sprite;
        t->hurt = 1;
        t->alarm[0] = -1;
        t->animation_end();
        EXPECT_EQ(t->hurt, 0);
        EXPECT_EQ(t->alarm[0], wait);

        t->alarm[0] = 5;
        t->animation_end();
        EXPECT_EQ(t->hurt, 0);
        EXPECT_EQ(t->alarm[0], 5);
        EXPECT_EQ(t->sprite_index, hurt_sprite);
    };
    check(big(200), 127, 129, 300);
    check(make<oTrailwardenSmall>(300, kFloorY), 138, 140, 300);
    check(make<oTrailwardenFlower>(400, kFloorY), 145, 146, 200);
}

TEST_F(Trailwardens, EachKindDrawsItsBodyOnSheet122FacingDirxAndTheSpawnerHandsOverDirx) {
    struct Case {
        const char* kind;
        const char* anim; // the first pose
    };
    for (const Case c :
         {Case{"oTrailwardenBig", "anim_twbig_walk"}, Case{"oTrailwardenHuge", "anim_twhuge_idle"},
          Case{"oTrailwardenSmall", "anim_twsmall_walk"},
          Case{"oTrailwardenFlower", "anim_twflower_walk"}}) {
        SCOPED_TRACE(c.kind);
        flat();
        const int kind = KindRegistry::get().find(c.kind)->number;
        Instance* sp = instance_create_layer(240, kFloorY, "Instances",
                                             KindRegistry::get().find("oAppear_common")->number);
        instance_set(*sp, "dirx", 1.0);
        instance_set(*sp, "obj", static_cast<double>(kind));
        steps(2);
        Instance* t = world().first(kind);
        ASSERT_TRUE(t);
        EXPECT_EQ(instance_get(*t, "dirx").real(), 1);
        EXPECT_TRUE(draws(*t, c.anim, 122, t->x, t->y, 1));
        // Far from the view, nothing.
        t->x += 700;
        draw_record_clear();
        draw_record_enable(true);
        t->draw();
        EXPECT_TRUE(draw_record().empty());
        draw_record_enable(false);
    }
}

// ---- the big trailwarden ----

TEST_F(Trailwardens, TheBigOneWalksAndTurnsAtALedgeDrawnTwoPixelsHigherFacingTheOldWay) {
    const std::vector<std::string> ledge = {
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "###############...............", "###############...............",
    };
    level(ledge, {{24, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenBig* t = big(200, kFloorY, 1);
    steps(10);
    EXPECT_FLOAT_EQ(t->x, 210);
    EXPECT_EQ(t->sprite_index, spr_twbig_walk);
    EXPECT_TRUE(draws(*t, "anim_twbig_walk", 122, 210, kFloorY, 1));

    // The probe 8 px ahead finds the empty cell from x 240 on: it turns at 232 without a step.
    const int turn_at = step_until(w(), [&] { return t->sprite_index == spr_twbig_turn; });
    ASSERT_GT(turn_at, 0) << "it never turned at the ledge";
    EXPECT_FLOAT_EQ(t->x, 232);
    EXPECT_EQ(t->dirx, -1);
    EXPECT_EQ(t->alarm[0], -1);
    EXPECT_TRUE(draws(*t, "anim_twbig_turn", 122, 232, kFloorY - 2, 1));
    // The 11 frames stand still; then it walks the new way with alarm 0 armed again (300 set in
    // the animation end, counted down once in the same step).
    EXPECT_EQ(step_until(w(), [&] { return t->sprite_index == spr_twbig_walk; }), 11);
    EXPECT_EQ(t->alarm[0], 299);
    EXPECT_FLOAT_EQ(t->x, 231);
}

TEST_F(Trailwardens, TheBigOneTurnsAtWallsAndRoomSidesAndOnAOneCellPlatformOnceAtATime) {
    std::vector<std::string> wall = kFlat;
    for (int r = 5; r <= 7; ++r)
        wall[r][20] = '#';
    level(wall, {{24, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenBig* t = big(280, kFloorY, 1);
    step_until(
        w(), [&] { return t->sprite_index == spr_twbig_turn; }, 400);
    EXPECT_FLOAT_EQ(t->x, 304); // the foot cell beside the wall
    EXPECT_EQ(t->dirx, -1);

    flat();
    t = big(20);
    step_until(
        w(), [&] { return t->sprite_index == spr_twbig_turn; }, 400);
    EXPECT_FLOAT_EQ(t->x, 7);
    EXPECT_EQ(t->dirx, 1);

    std::vector<std::string> cell(10, std::string(30, '.'));
    cell[8][10] = '#';
    cell[9] = std::string(30, '#');
    level(cell, {{24, kFloorY + 16}});
    hero()->freeze = 1;
    t = big(186, 127, -1); // its box's left edge on the cell, both probes over empty cells
    std::vector<double> facings;
    double last = t->dirx;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        if (t->dirx != last) facings.push_back(t->dirx);
        last = t->dirx;
        EXPECT_FLOAT_EQ(t->x, 186);
        EXPECT_FLOAT_EQ(t->y, 127);
    }
    // One flip at each start of the 11-frame animation, none while it runs.
    EXPECT_EQ(facings, (std::vector<double>{1, -1, 1, -1, 1, -1}));
}

TEST_F(Trailwardens, TheBigOneIdlesOnItsAlarmAndWalksOnWithTheAlarmArmedAgain) {
    flat();
    oTrailwardenBig* t = big(300);
    EXPECT_EQ(t->alarm[0], 300); // from Create: counted in full
    t->alarm[0] = 3;
    steps(3);
    EXPECT_EQ(t->idle, 1);
    const float x = t->x;
    EXPECT_EQ(t->sprite_index, spr_twbig_idle);
    EXPECT_EQ(step_until(w(), [&] { return t->idle == 0; }), 72);
    EXPECT_FLOAT_EQ(t->x, x - 1); // it walked in the step the pause ended
    EXPECT_EQ(t->alarm[0], 299);
}

TEST_F(Trailwardens, TheGrimaceAheadFrightensItOnceAndItRunsAtTwoOffLedgesReversingAtWalls) {
    flat();
    oTrailwardenBig* t = big(300);
    hero()->x = 230; // ahead of it
    hero()->plant = 1;
    steps(1); // the hero's step comes first: it sees the grimace at once
    EXPECT_EQ(hero()->sprite_index, spr_player_grimace);
    ASSERT_EQ(t->scared, 1);
    EXPECT_EQ(t->sprite_index, spr_twbig_scared);
    EXPECT_EQ(t->alarm[1], 30);
    EXPECT_EQ(t->alarm[0], -1);
    const float x = t->x;
    // It stands through the 28 frames, then turns away and runs at 2 in the same step.
    EXPECT_EQ(step_until(w(), [&] { return t->sprite_index == spr_twbig_run; }), 28);
    EXPECT_TRUE(audio_is_playing(snd_trailwarden_flee));
    EXPECT_EQ(t->dirx, 1);
    EXPECT_FLOAT_EQ(t->x, x + 2);
    steps(1);
    EXPECT_FALSE(audio_is_playing(snd_trailwarden_fright));
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_trailwarden_fright)); // 30 steps after the fright
    EXPECT_FLOAT_EQ(t->x, x + 6);
    // Never twice, and it ignores its idle alarm.
    t->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(t->idle, 0);
    EXPECT_EQ(t->sprite_index, spr_twbig_run);

    // Behind it, or any other pose, does nothing.
    flat();
    t = big(300);
    hero()->x = 360;
    hero()->plant = 1;
    steps(3);
    EXPECT_EQ(t->scared, 0);
}

TEST_F(Trailwardens, ARunnerReversesAtAWallAtOnceAndRunsOffALedge) {
    std::vector<std::string> rows = kFlat;
    for (int r = 5; r <= 7; ++r)
        rows[r][25] = '#';
    for (int c = 0; c < 6; ++c)
        rows[8][c] = rows[9][c] = '.';
    level(rows, {{200, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenBig* t = big(360, kFloorY, 1);
    t->scared = 1;
    t->sprite_index = spr_twbig_run;
    step_until(
        w(), [&] { return t->dirx == -1; }, 400);
    EXPECT_EQ(t->sprite_index, spr_twbig_run);
    EXPECT_LT(t->x, 400);
    step_until(
        w(), [&] { return t->y > kFloorY + 8; }, 300);
    EXPECT_LT(t->x, 100);
    EXPECT_EQ(t->sprite_index, spr_twbig_hurt); // airborne
}

TEST_F(Trailwardens, TheBigOneCatchesAPlumOnItsHeadInAnyStateAndCarriesIt) {
    struct Case {
        const char* state;
        double scared;
    };
    for (const Case c : {Case{"walking", 0}, Case{"running", 1}}) {
        SCOPED_TRACE(c.state);
        flat();
        oTrailwardenBig* t = big(300);
        t->scared = c.scared;
        make<oPlum>(250, kFloorY - 54);
        const int caught = step_until(w(), [&] { return t->plum == 1; });
        ASSERT_GT(caught, 0);
        EXPECT_EQ(instance_number<oPlum>(), 0);
        EXPECT_EQ(t->scared, 0);
        EXPECT_EQ(t->hurt, 1);
        EXPECT_EQ(t->sprite_index, spr_twbig_walk_plum); // on the ground in the step of the catch
        EXPECT_TRUE(audio_is_playing(snd_trailwarden_catch));
        ASSERT_EQ(instance_number<oTrailwardenPlum>(), 1);
        auto* p = first<oTrailwardenPlum>();
        EXPECT_EQ(p->twarden, t->id);
        EXPECT_FLOAT_EQ(p->x, t->x);
        EXPECT_FLOAT_EQ(p->y, t->y - 62);
        const float x = t->x;
        steps(1);
        EXPECT_EQ(t->sprite_index, spr_twbig_hurt_plum);
        EXPECT_EQ(step_until(w(), [&] { return t->hurt == 0; }), 21);
        EXPECT_FLOAT_EQ(t->x, x - 1); // no walking through the catch: only in the step it ends
        EXPECT_EQ(t->alarm[0], -1);
        steps(2);
        EXPECT_EQ(t->sprite_index, spr_twbig_walk_plum);
        EXPECT_EQ(t->movespeed, 1);
        EXPECT_LT(t->x, x);
    }
}

TEST_F(Trailwardens, ACarrierTurnsWithItsOwnAnimationNeverIdlesAndIsNeverFrightened) {
    flat();
    oTrailwardenBig* t = big(40);
    make<oPlum>(40, kFloorY - 54);
    steps(1);
    ASSERT_EQ(t->plum, 1);
    ASSERT_GT(step_until(
                  w(), [&] { return t->sprite_index == spr_twbig_turn_plum; }, 400),
              0)
        << "it never turned";
    EXPECT_TRUE(draws(*t, "anim_twbig_turn_plum", 122, t->x, kFloorY - 2, -t->dirx));
    step_until(
        w(), [&] { return t->sprite_index != spr_twbig_turn_plum; }, 400);
    steps(1);
    EXPECT_EQ(t->sprite_index, spr_twbig_walk_plum);
    EXPECT_EQ(t->alarm[0], -1);
    hero()->x = t->x + 40;
    hero()->freeze = 0;
    hero()->plant = 1;
    steps(3);
    EXPECT_EQ(t->scared, 0);
}

TEST_F(Trailwardens, TwoPlainHitsKillItsRecoilIsStoppedByAWallNotByALedge) {
    std::vector<std::string> rows = kFlat;
    for (int c = 0; c < 10; ++c)
        rows[8][c] = rows[9][c] = '.';
    level(rows, {{400, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenBig* t = big(161, kFloorY, 1);
    steps(1);
    fist_at(t->x + 10, t->y - 20, -1);
    steps(1);
    EXPECT_EQ(t->hp, 1);
    EXPECT_EQ(t->xspeed, -1);
    // Pushed over the ledge until its box leaves the floor, and it falls.
    step_until(
        w(), [&] { return t->y > kFloorY; }, 30);
    EXPECT_LT(t->x, 145);
    EXPECT_EQ(t->sprite_index, spr_twbig_hurt);

    std::vector<std::string> wall = kFlat;
    for (int r = 5; r <= 7; ++r)
        wall[r][9] = '#';
    level(wall, {{400, kFloorY}});
    hero()->freeze = 1;
    t = big(180, kFloorY, 1);
    steps(1);
    fist_at(t->x + 10, t->y - 20, -1);
    steps(10);
    EXPECT_EQ(t->xspeed, 0);
    EXPECT_FLOAT_EQ(t->x, 175); // the foot cell beside the wall
    // The second hit: only the death sound, and the body with its last facing.
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    audio_reset();
    fist_at(t->x + 10, t->y - 20, -1);
    steps(1);
    EXPECT_EQ(instance_number<oTrailwardenBig>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_twbig_hurt);
    EXPECT_EQ(first<oEnemyDead>()->partset, 122);
    EXPECT_EQ(first<oEnemyDead>()->dirx, 1);
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    EXPECT_FALSE(audio_is_playing(snd_hit));
}

TEST_F(Trailwardens, TheBigOneBouncesWithDebrisOnlyNearTheViewAndDrownsWithTheTilesSplash) {
    for (bool near : {true, false}) {
        SCOPED_TRACE(near);
        std::vector<std::string> rows(10, std::string(80, '.'));
        rows[8] = rows[9] = std::string(80, '#');
        rows[8][20] = rows[8][70] = 'B';
        level(rows, {{24, kFloorY}});
        hero()->freeze = 1;
        const float bx = near ? 328 : 1128;
        oTrailwardenBig* t = big(bx + 8, kFloorY, -1);
        t->alarm[0] = 50;
        step_until(
            w(), [&] { return t->yspeed < 0; }, 20);
        EXPECT_FLOAT_EQ(t->yspeed, -3);
        EXPECT_EQ(t->alarm[0], 300);
        EXPECT_EQ(instance_number<oFlyPart>(), near ? 10 : 0);
        EXPECT_EQ(audio_is_playing(snd_bounce), near);
    }

    const char waters[] = {'~', 'w', 'v', 'z'};
    const int splashes[] = {1082, 1083, 1084, 1085};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        std::vector<std::string> rows = kFlat;
        for (int c = 12; c < 16; ++c)
            rows[8][c] = rows[9][c] = waters[k];
        level(rows, {{24, kFloorY}});
        hero()->freeze = 1;
        big(180, kFloorY, 1);
        step_until(
            w(), [&] { return instance_number<oTrailwardenBig>() == 0; }, 60);
        EXPECT_EQ(instance_number<oTrailwardenBig>(), 0);
        EXPECT_EQ(instance_number<oEnemyDead>(), 0);
        ASSERT_EQ(instance_number<oEffect>(), 1);
        EXPECT_EQ(first<oEffect>()->sprite_index, splashes[k]);
        EXPECT_TRUE(audio_is_playing(snd_splash));
        EXPECT_FALSE(audio_is_playing(snd_enemy_death));
    }
}

TEST_F(Trailwardens, TheBigOneLeavesWithTheRoom) {
    std::vector<std::string> rows = kFlat;
    for (int c = 0; c < 30; ++c)
        rows[8][c] = rows[9][c] = '.';
    level(rows, {{24, 40}});
    hero()->freeze = 1;
    big(200, 100);
    step_until(
        w(), [&] { return instance_number<oTrailwardenBig>() == 0; }, 200);
    EXPECT_EQ(instance_number<oTrailwardenBig>(), 0);
    EXPECT_EQ(instance_number<oEnemyDead>(), 0);
}

// ---- the plum it carries ----

TEST_F(Trailwardens, ThePlumKeepsStationAheadWaitsAndSlidesAcrossAfterATurn) {
    flat();
    oTrailwardenBig* t = big(300, kFloorY, 1);
    t->plum = 1;
    t->sprite_index = spr_twbig_walk_plum;
    auto* p = make<oTrailwardenPlum>(312, kFloorY - 62);
    p->twarden = t->id;
    // Walking: 1 px a step with it, never more than 13 ahead before the carrier's own move.
    for (int i = 0; i < 30; ++i) {
        steps(1);
        EXPECT_LE(p->x - (t->x - 1), 13);
        EXPECT_FLOAT_EQ(p->y, t->y - 62);
    }
    EXPECT_FLOAT_EQ(p->x - t->x, 12);
    // Standing: it moves on until past the target, then waits.
    t->idle = 1;
    t->xspeed = 0;
    steps(5);
    EXPECT_FLOAT_EQ(p->x - t->x, 13);
    // Turned left: it slides across 1 px a step until past the point 12 px left of it.
    t->dirx = -1;
    steps(20);
    EXPECT_FLOAT_EQ(p->x - t->x, 13 - 20);
    steps(10);
    EXPECT_FLOAT_EQ(p->x - t->x, -13);

    // A plum behind the station when the walk starts stays behind it.
    t->idle = 0;
    t->dirx = 1;
    p->x = t->x;
    steps(10);
    EXPECT_FLOAT_EQ(p->x, t->x);
}

TEST_F(Trailwardens, ARiderGetsTheBobOfTheCarriersFrameAndThePlumGoesTheStepAfterItsCarrier) {
    level(kFlat, {{120, kFloorY}});
    oTrailwardenBig* t = big(300, kFloorY, -1);
    t->plum = 1;
    t->sprite_index = spr_twbig_walk_plum;
    t->alarm[0] = -1;
    auto* p = make<oTrailwardenPlum>(120, kFloorY - 62);
    p->twarden = t->id;
    p->x = 120;
    hero()->y = kFloorY - 62;
    hero()->x = 120;
    steps(1);
    // The hero lands on the plum (its top at its y) and rides.
    for (int i = 0; i < 40 && p->playerHere == 0; ++i)
        steps(1);
    ASSERT_EQ(p->playerHere, 1);
    EXPECT_FLOAT_EQ(hero()->y, p->y);
    for (double f : {0.0, 17.0, 18.0, 5.0}) {
        t->image_index = static_cast<float>(f);
        p->step();
        const std::vector<double> bob = {0, 1, 1, 1, 1,  0,  -1, -2, -2, -2, -1,
                                         0, 1, 0, 0, -1, -2, -3, -3, -2, -1};
        EXPECT_EQ(hero()->platydiff, bob[static_cast<size_t>(f)]) << f;
    }
    // A frame past the table is held at its last entry.
    t->image_index = 30;
    p->step();
    EXPECT_EQ(hero()->platydiff, -1);

    t->instance_destroy();
    steps(1);
    EXPECT_EQ(instance_number<oTrailwardenPlum>(), 0);
}

TEST_F(Trailwardens, APlumWhoseCarrierNamesNothingGoesInItsFirstStep) {
    flat();
    auto* p = make<oTrailwardenPlum>(200, 60);
    EXPECT_EQ(p->twarden, 0);
    EXPECT_TRUE(variable_instance_exists(p->id, "ydiff"));
    EXPECT_TRUE(variable_instance_exists(p->id, "frame"));
    steps(1);
    EXPECT_EQ(instance_number<oTrailwardenPlum>(), 0);
}

// ---- the huge trailwarden ----

class Huge : public Trailwardens {
  protected:
    oTrailwardenHuge* huge(float x, double dirx = -1) {
        auto* t = make<oTrailwardenHuge>(x, kFloorY);
        t->dirx = dirx;
        return t;
    }
};

TEST_F(Huge, ItSeesOnlyAheadAndThrowsAtFrame18FromItsThrowPoint) {
    level(kFlat, {{200, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenHuge* t = huge(300, 1); // the hero is behind it, close
    steps(5);
    EXPECT_EQ(t->attack, 0);
    EXPECT_EQ(t->sprite_index, spr_twhuge_idle);

    level(kFlat, {{140, kFloorY}});
    hero()->freeze = 1;
    t = huge(300); // 160 px ahead
    steps(1);
    EXPECT_EQ(t->attack, 1);
    EXPECT_EQ(t->sprite_index, spr_twhuge_attack);
    steps(17);
    EXPECT_EQ(instance_number<oPricklyBounce>(), 0);
    steps(1);
    EXPECT_EQ(t->image_index, 18);
    ASSERT_EQ(instance_number<oPricklyBounce>(), 1);
    auto* b = first<oPricklyBounce>();
    EXPECT_FLOAT_EQ(b->xstart, 292);
    EXPECT_FLOAT_EQ(b->ystart, kFloorY - 80);
    EXPECT_TRUE(audio_is_playing(snd_throw));
    steps(1);
    EXPECT_EQ(instance_number<oPricklyBounce>(), 1); // one throw only
    // It rests for one whole idle pass (24 frames) with the hero in sight all the time.
    step_until(
        w(), [&] { return t->sprite_index == spr_twhuge_idle; }, 400);
    EXPECT_EQ(t->cooldown, 1);
    EXPECT_EQ(step_until(w(), [&] { return t->attack == 1; }), 24);
}

TEST_F(Huge, AHitTurnsItToTheHeroAndDropsABallBehindOnlyInTheWindUp) {
    struct Case {
        int frame; // of the attack when the fist arrives
        bool drop;
    };
    for (const Case c : {Case{3, false}, Case{4, true}, Case{17, true}, Case{19, false}}) {
        SCOPED_TRACE(c.frame);
        level(kFlat, {{140, kFloorY}});
        hero()->freeze = 1;
        oTrailwardenHuge* t = huge(300, 1);
        t->sprite_index = spr_twhuge_attack;
        t->attack = 1;
        t->image_index = static_cast<float>(c.frame - 1); // the next advance brings the frame
        fist_at(300, kFloorY - 30, 1);
        steps(1);
        EXPECT_EQ(t->dirx, -1);
        EXPECT_EQ(t->attack, 0);
        EXPECT_EQ(t->sprite_index, spr_twhuge_hurt);
        const int balls = instance_number<oPricklyBounce>();
        if (c.drop) {
            ASSERT_EQ(balls, 1);
            EXPECT_FLOAT_EQ(first<oPricklyBounce>()->xstart, 316);
            EXPECT_EQ(first<oPricklyBounce>()->xspeed, 2);
        } else {
            EXPECT_EQ(balls, 0);
        }
    }
}

TEST_F(Huge, AHitKeepsTheRestOwedAndFourHitsKill) {
    level(kFlat, {{140, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenHuge* t = huge(300);
    t->cooldown = 1;
    for (int hit = 1; hit <= 4; ++hit) {
        audio_reset();
        fist_at(300, kFloorY - 30, 1);
        steps(1);
        if (hit < 4) {
            EXPECT_EQ(t->hp, 4 - hit);
            EXPECT_EQ(t->cooldown, 1);
            EXPECT_TRUE(audio_is_playing(snd_hit));
            for (oFist* f : with<oFist>())
                f->instance_destroy();
            steps(1);
        }
    }
    EXPECT_EQ(instance_number<oTrailwardenHuge>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_twhuge_hurt);
    EXPECT_EQ(first<oEnemyDead>()->dirx, -1);
    EXPECT_FALSE(audio_is_playing(snd_hit));
}

// ---- the frame counts that keep the tables in range ----

TEST_F(Trailwardens, TheSpriteFramesFromTheTableStayWithinTheTablesTheyIndex) {
    EXPECT_EQ(sprite_get_number(spr_twbig_walk_plum), 21); // the plum's bob: 21 entries
    EXPECT_EQ(sprite_get_number(spr_twbig_hurt_plum), 21);
    EXPECT_EQ(sprite_get_number(spr_twbig_turn_plum), 11);
    EXPECT_LE(sprite_get_number(spr_twsmall_attack),
              42);                                       // the small one's strike reach: 42 entries
    EXPECT_EQ(sprite_get_number(spr_moth_kick), 13);     // the kick's 13 centres
    EXPECT_EQ(sprite_get_number(spr_moth_headbutt), 28); // the headbutt's 28
}

} // namespace
} // namespace kv::test
