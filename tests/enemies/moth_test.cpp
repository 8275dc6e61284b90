// The moth and the cruel moth.
#include "common/draws_anim.h"
#include "common/zone_edges.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/moths/moths.h"
#include "enemy_fixture.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {

namespace {

// Drives the two kinds of moth through a tile level one step at a time and compares position,
// speed, sprite, sound and emitter with exact expected values. Most tests build a level, place a
// moth, often freeze the hero so that only the moth changes, then advance with steps() or
// step_until(), whose result is the number of steps taken. Some call the moth's own step()
// instead, so that values set by hand on the hero or a fist are still there when the moth reads
// them. Building another level ends the room before it, so a moth pointer is fetched anew after
// each one.
class Moths : public EnemyTest {
  protected:
    void flat(float hero_x = 24) { level(kFlat, {{hero_x, kFloorY}}); }
    // The direction is written after the moth is made, so it replaces whatever creation set; by
    // default the moth heads left.
    oMoth* moth(float x, float y = kFloorY, double dirx = -1) {
        auto* m = make<oMoth>(x, y);
        m->dirx = dirx;
        return m;
    }
    oMothCruel* cruel(float x, float y = kFloorY) { return make<oMothCruel>(x, y); }
    // The key stays down over later steps until this is called with false, so a test that charges
    // a fist has to release it itself.
    void hold_fist(bool on) {
        if (on)
            input().key_down(static_cast<int>(global.key_fist));
        else
            input().key_up(static_cast<int>(global.key_fist));
    }
};

// ---- the moth ----

TEST_F(Moths, AFreshMothDrawsNothingWalksFromItsFirstStepAndFallsInvisibly) {
    flat();
    hero()->freeze = 1;
    oMoth* m = moth(300);
    EXPECT_EQ(m->sprite_index, spr_moth_idle);
    EXPECT_EQ(m->depth, -9);
    draw_record_clear();
    draw_record_enable(true);
    m->draw();
    EXPECT_TRUE(draw_record().empty());
    draw_record_enable(false);
    steps(1);
    EXPECT_FLOAT_EQ(m->x, 298); // onGround still 0 from Create: 2 px
    EXPECT_EQ(m->sprite_index, spr_moth_walk);
    // On the ground the pace drops to 1 px a step: five steps take it from 298 to 293.
    steps(5);
    EXPECT_FLOAT_EQ(m->x, 293);
    EXPECT_TRUE(draws(*m, "anim_moth_walk", 262, 293, kFloorY, -1));

    // Started at height 40 it has no floor under it, so it keeps the idle sprite while it falls.
    // The tiny margin on the 4.2 limit allows for rounding in the summed speed.
    flat();
    hero()->freeze = 1;
    m = moth(300, 40);
    steps(10);
    EXPECT_EQ(m->sprite_index, spr_moth_idle);
    EXPECT_GT(m->y, 40);
    EXPECT_LE(m->yspeed, 4.2 + 1e-9);
}

TEST_F(Moths, ItTurnsAtLedgesWallsAndRoomSidesFacingTheOldWayUntilTheTurnEnds) {
    struct Case {
        const char* where;
        float x;
        double dirx;
        float stops_at;
    };
    // Cells are 16 px wide. Clearing columns 20 to 29 ends the floor at x 320, and the blocks in
    // column 3 fill x 48 to 63. The moth therefore stops 8 px short of the ledge, at 312, and at
    // 79 beside the wall.
    std::vector<std::string> rows = kFlat;
    for (int c = 20; c < 30; ++c)
        rows[8][c] = rows[9][c] = '.';
    for (int r = 5; r <= 7; ++r)
        rows[r][3] = '#';
    for (const Case c : {Case{"ledge", 300, 1, 312}, Case{"wall", 100, -1, 79}}) {
        SCOPED_TRACE(c.where);
        level(rows, {{200, kFloorY}});
        hero()->freeze = 1;
        oMoth* m = moth(c.x, kFloorY, c.dirx);
        step_until(
            w(), [&] { return m->sprite_index == spr_moth_turn; }, 400);
        EXPECT_FLOAT_EQ(m->x, c.stops_at);
        EXPECT_EQ(m->dirx, c.dirx);
        // While turning it is drawn 2 px behind its position, against the old facing: at the
        // ledge, x 312 with direction 1 gives 310.
        EXPECT_TRUE(draws(*m, "anim_moth_turn", 262, m->x - 2 * c.dirx, kFloorY, c.dirx));
        // The direction flips only when the turn is over, 13 steps after it began, and the walk
        // sprite is back in that same step.
        EXPECT_EQ(step_until(w(), [&] { return m->dirx != c.dirx; }), 13);
        EXPECT_EQ(m->sprite_index, spr_moth_walk);
    }
    // No wall stands here, so it is the left side of the room that turns the moth, at x 7.
    flat(200);
    hero()->freeze = 1;
    oMoth* m = moth(20);
    step_until(
        w(), [&] { return m->sprite_index == spr_moth_turn; }, 400);
    EXPECT_FLOAT_EQ(m->x, 7);
}

TEST_F(Moths, InTheAirAWallReversesItAtOnce) {
    std::vector<std::string> rows = kFlat;
    // The wall reaches up to the top row, so the moth meets it while still falling from height 40.
    // The reversal takes a single step and the turn sprite is not used.
    for (int r = 0; r <= 7; ++r)
        rows[r][3] = '#';
    level(rows, {{200, kFloorY}});
    hero()->freeze = 1;
    oMoth* m = moth(76, 40);
    steps(1);
    EXPECT_EQ(m->dirx, 1);
    EXPECT_NE(m->sprite_index, spr_moth_turn);
}

// The first part follows one whole leap: crouch, rise, flight, landing and walk. The second shows
// that a charged fist alone is not enough when the hero stands in the wrong place.
TEST_F(Moths, ItLeapsOnlyForAHeroAheadNotTooHighChargingWithPowerFive) {
    flat(200);
    oMoth* m = moth(300);
    m->sprite_index = spr_moth_walk;
    steps(1);
    hold_fist(true);
    const int crouch = step_until(
        w(), [&] { return m->sprite_index == spr_moth_jump; }, 30);
    // The narrow range pins the crouch to the moment the charge reaches 5; a moth that reacted
    // late would find a power of 5.6 or more.
    EXPECT_GE(hero()->fistPower, 5);
    EXPECT_LT(hero()->fistPower, 5.6);
    EXPECT_GT(crouch, 8);
    // Kept to show that the crouch does not move the moth: x is the same when it takes off, and
    // the 2 px drift starts one step later.
    const float x = m->x;
    // Crouching until frame 6, then up at 5 with the wings looping on its emitter.
    EXPECT_EQ(step_until(w(), [&] { return m->yspeed < 0; }), 6);
    EXPECT_FLOAT_EQ(m->x, x);
    EXPECT_FLOAT_EQ(m->yspeed, -5);
    EXPECT_EQ(m->onGround, 0);
    EXPECT_TRUE(audio_is_playing(static_cast<int>(m->sndFly)));
    EXPECT_TRUE(audio_is_playing(snd_moth_rules_wing));
    steps(1);
    EXPECT_FLOAT_EQ(m->x, x - 2); // drifting at 2
    step_until(
        w(), [&] { return m->sprite_index == spr_moth_fly; }, 400);
    EXPECT_EQ(m->onGround, 0);
    step_until(
        w(), [&] { return m->onGround == 1; }, 400);
    EXPECT_FALSE(audio_is_playing(snd_moth_rules_wing));
    steps(1);
    EXPECT_EQ(m->sprite_index, spr_moth_walk);
    hold_fist(false);

    struct Case {
        const char* what;
        float hero_dx, hero_dy;
    };
    // The moth at 300 faces left. A hero at 400 is behind it, and one at 200 but 113 px up is
    // ahead and too high.
    for (const Case c : {Case{"behind", 100, 0}, Case{"too high", -100, -49 - 64}}) {
        SCOPED_TRACE(c.what);
        flat(300 + c.hero_dx);
        hero()->y += c.hero_dy;
        m = moth(300);
        // Standing still keeps the moth at 300, so the offsets in the table are not changed by its
        // walk. The fist power of 10, set by hand, is well over the 5 needed, which leaves the
        // hero's place as the only reason not to leap.
        m->movespeed = 0;
        hero()->loadingFist = 1;
        hero()->fistPower = 10;
        hold_fist(true);
        steps(15);
        hold_fist(false);
        EXPECT_NE(m->sprite_index, spr_moth_jump);
    }
}

TEST_F(Moths, ItBouncesSixPlainHitsKillAndAHitOnTheGroundEndsInALeapAtTheHero) {
    std::vector<std::string> rows = kFlat;
    // The bounce tile in column 18 covers x 288 to 303. The moth moves from 300 to 298 in its
    // first step, so it is still above the tile when it is thrown up.
    rows[8][18] = 'B';
    level(rows, {{24, kFloorY}});
    hero()->freeze = 1;
    oMoth* m = moth(300);
    steps(1);
    EXPECT_FLOAT_EQ(m->yspeed, -3);
    EXPECT_TRUE(audio_is_playing(snd_bounce));
    EXPECT_EQ(instance_number<oFlyPart>(), 10);

    flat(400);
    hero()->freeze = 1;
    m = moth(300);
    steps(2);
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE(hit);
        // Sounds and fists of the previous round are cleared, so what is heard and what strikes
        // belongs to this hit alone.
        audio_reset();
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        fist_at(m->x, m->y - 10, 1);
        steps(1);
        // The sixth hit destroys the moth, so its fields may be read only for the first five.
        if (hit < 6) {
            EXPECT_EQ(m->hp, 6 - hit);
            EXPECT_TRUE(audio_is_playing(snd_bug_hit));
            EXPECT_EQ(m->sprite_index, spr_moth_hurt);
            EXPECT_EQ(m->image_index, 0);
            EXPECT_EQ(m->dirx, 1); // faces the hero
        }
    }
    EXPECT_EQ(instance_number<oMoth>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_moth_hurtinair);
    EXPECT_EQ(first<oEnemyDead>()->partset, 262);
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    EXPECT_FALSE(audio_is_playing(snd_bug_hit));

    flat(400);
    hero()->freeze = 1;
    m = moth(300);
    steps(2);
    fist_at(m->x, m->y - 10, 1);
    steps(1);
    // Left alone after one hit, it stays hurt for 22 steps and then goes straight into the leap,
    // still facing the hero on its right.
    EXPECT_EQ(step_until(w(), [&] { return m->sprite_index == spr_moth_jump; }), 22);
    EXPECT_EQ(m->hurt, 0);
    EXPECT_EQ(m->dirx, 1);
}

// A moth hit at the top of its leap, its speed a hair below 0 from the sums (-3.0e-15, as the
// top of a full jump leaves a speed), is no longer rising: the hit leaves its speed and its wings.
TEST_F(Moths, AHitWhileRisingStopsTheRiseAndTheWings) {
    for (double yspeed : {-4.0, -0.2 - 3.0e-15}) {
        SCOPED_TRACE(yspeed);
        TearDown(); // a new world for each case
        SetUp();
        flat(400);
        hero()->freeze = 1;
        oMoth* m = moth(300, 80);
        m->sprite_index = spr_moth_fly;
        // One step in the flying sprite starts the wing loop, which has to be playing before the
        // hit can be seen to stop it or leave it.
        steps(1);
        ASSERT_TRUE(audio_is_playing(snd_moth_rules_wing));
        m->yspeed = yspeed; // the step's gravity of 0.2 adds to it before the fist meets it
        // The speed the fist will find: -4 plus 0.2 gives -3.8, a real rise, while the second case
        // leaves only about -3.0e-15. The same addition as in the step is used, so the exact
        // comparison below holds.
        const double at_hit = yspeed + m->grav;
        ASSERT_LT(at_hit, 0);
        fist_at(m->x, m->y - 10, 1);
        steps(1);
        EXPECT_EQ(m->sprite_index, spr_moth_hurtinair);
        // The -1 only tells the two cases apart; it is not a limit taken from the moth.
        const bool rising = at_hit < -1;
        EXPECT_EQ(m->yspeed, rising ? 0 : at_hit);
        EXPECT_EQ(audio_is_playing(snd_moth_rules_wing), !rising);
    }
}

TEST_F(Moths, TheEmitterIsFreedByDestroyAndByRoomEndAndAFallenMothStays) {
    flat();
    oMoth* m = moth(300);
    // The emitter's number is copied first, because the moth can't be asked for it once it is
    // destroyed.
    const int emi = static_cast<int>(m->emi);
    EXPECT_TRUE(audio_emitter_exists(emi));
    m->instance_destroy();
    EXPECT_FALSE(audio_emitter_exists(emi));

    // A room with no tiles at all: nothing catches the moth, and it falls out through the bottom.
    std::vector<std::string> pit(10, std::string(30, '.'));
    level(pit, {{24, 40}});
    hero()->freeze = 1;
    m = moth(300, 100);
    m->sprite_index = spr_moth_fly; // flying: its wings loop on its emitter
    const int emi2 = static_cast<int>(m->emi);
    steps(200);
    EXPECT_EQ(instance_number<oMoth>(), 1);             // fallen out of the room, never removed
    EXPECT_TRUE(audio_is_playing(snd_moth_rules_wing)); // and its wings go on until the room ends
    flat();
    EXPECT_FALSE(audio_emitter_exists(emi2));
    EXPECT_FALSE(audio_is_playing(snd_moth_rules_wing));
}

// ---- the cruel moth ----

TEST_F(Moths, TheCruelMothMirrorsTheHerosSpeedWalkingBackwardsWhenBackingAway) {
    flat(200);
    oMothCruel* m = cruel(360);
    steps(1);
    hero()->xspeed = 0;
    struct Case {
        double hero_xspeed;
        double xspeed;
        float image_speed;
        int sprite;
    };
    // The moth stands to the right of the hero and faces left throughout. A hero coming at 3 gives
    // -3, a walk forwards; one leaving at -3 gives 3, the same sprite played backwards; a still
    // hero gives the standing sprite.
    for (const Case c : {Case{3, -3, 1, 265}, Case{-3, 3, -1, 265}, Case{0, 0, 1, 264}}) {
        SCOPED_TRACE(c.hero_xspeed);
        // Both are put back 160 px apart, so each case starts from the same distance.
        m->x = 360;
        hero()->x = 200;
        for (oPlayer* p : with<oPlayer>())
            p->freeze = 1;
        hero()->xspeed = c.hero_xspeed;
        m->step();
        EXPECT_EQ(m->xspeed, c.xspeed);
        EXPECT_EQ(m->dirx, -1);
        EXPECT_EQ(m->image_speed, c.image_speed);
        EXPECT_EQ(m->sprite_index, c.sprite);
    }
    // A hero below its starting height does not set its speed.
    m->xspeed = 0;
    // Since y grows downwards, one pixel more is already below the start. The moth's speed was
    // cleared first, so a copied 3 would show.
    hero()->y = m->ystart + 1;
    hero()->xspeed = 3;
    m->step();
    EXPECT_EQ(m->xspeed, 0);
}

TEST_F(Moths, TheCruelMothJumpsWithTheHeroAndKicksThroughTheThirteenCentres) {
    flat(200);
    oMothCruel* m = cruel(300);
    hero()->freeze = 1;
    steps(1);
    // The hero is put in the air by hand and only the moth is stepped, so it sees a jumping hero
    // at once. The hero is then set down again, and the jump already begun carries on.
    hero()->onGround = 0;
    hero()->y = kFloorY - 40;
    m->step();
    EXPECT_EQ(m->sprite_index, spr_moth_jump);
    hero()->y = kFloorY;
    hero()->onGround = 1;
    EXPECT_EQ(step_until(
                  w(), [&] { return m->yspeed < 0; }, 20),
              6);
    EXPECT_FLOAT_EQ(m->yspeed, -3);
    steps(1);
    // Its gravity in the jump is 0.05 a step, from -3 to -2.95, weaker than the plain moth's 0.2.
    EXPECT_FLOAT_EQ(m->yspeed, -2.95);
    EXPECT_EQ(m->xspeed, -2); // drifting towards the hero
    step_until(
        w(), [&] { return m->sprite_index == spr_moth_kick; }, 20); // within 128 px: a kick

    // The lists are indexed by animation frame, x counted ahead of the moth and y downwards. Entry
    // 4 is the furthest reach, 71 and 21, and from entry 9 on both are 0.
    const std::vector<double> kx = {21, 34, 49, 64, 71, 69, 52, 30, 18, 0, 0, 0, 0};
    const std::vector<double> ky = {-10, -3, 5, 16, 21, 19, 6, -7, -20, 0, 0, 0, 0};
    EXPECT_EQ(m->kickX, kx);
    EXPECT_EQ(m->kickY, ky);
    // The centre of frame 4, 71 ahead and 21 below: the hero there is hurt.
    level(kFlat, {{200, kFloorY}});
    // Placed so that the centre of frame 4 falls on the hero: 271 - 71 is x 200, and 21 down from
    // the moth is 10 px above the hero's feet.
    m = cruel(200 + 71, kFloorY - 21 - 10);
    m->sprite_index = spr_moth_kick;
    // One frame early, because the step moves the animation on to 4.
    m->image_index = 3;
    m->onGround = 0;
    steps(1);
    EXPECT_EQ(m->image_index, 4);
    EXPECT_TRUE(hurt());
}

TEST_F(Moths, TheCruelMothKnocksAFistBackWithItsHeadbuttAndTakesNoDamage) {
    flat(40);
    hero()->freeze = 1;
    oMothCruel* m = cruel(300);
    m->sprite_index = spr_moth_headbutt;
    // The headbutt is set up by hand in the middle of its run, so the hero can stay far away at 40
    // and the fist is the only thing in reach.
    m->attack = 1;
    m->onGround = 1;
    m->image_index = 20; // 54 ahead: the centre at 300 - 70
    oFist* f = fist_at(300 - 70, kFloorY - 16, 1);
    m->step();
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_EQ(m->hp, 6);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(m->headX.size(), 28u);
    EXPECT_EQ(m->headX[23], 33);
}

// At frame 20 of the headbutt its circle, of radius 10, stands 54 + 16 ahead of the cruel moth
// and 16 up: the hero's box just inside its edge is hurt, a pixel further out it is not.
TEST_F(Moths, TheCruelMothsHeadbuttHurtsOnlyWithinItsEdges) {
    flat(40);
    oMothCruel* m = cruel(300);
    m->sprite_index = spr_moth_headbutt;
    m->attack = 1;
    m->onGround = 1;
    m->image_index = 20;
    expect_zone_edges(*hero(), HurtCircle{300 - 70, kFloorY - 16, 10}, [&] { m->step(); });
    // Still in the headbutt after all the probes, so none of them was made against a moth that had
    // already left it.
    EXPECT_EQ(m->sprite_index, spr_moth_headbutt);
}

TEST_F(Moths, TheCruelMothDucksWhileTheFistChargesAndGetsUpAfter) {
    flat(250);
    oMothCruel* m = cruel(360);
    steps(2);
    hold_fist(true);
    step_until(
        w(), [&] { return m->dodge == 1; }, 10);
    EXPECT_EQ(m->sprite_index, spr_moth_duck);
    // The low mask comes one step after the dodge begins, and the normal one likewise returns a
    // step after it ends.
    steps(1);
    EXPECT_EQ(m->mask_index, mask_enemy_low);
    hold_fist(false);
    steps(1);
    // The throw flies: still ducking.
    EXPECT_TRUE(instance_exists<oFist>());
    EXPECT_EQ(m->dodge, 1);
    step_until(
        w(), [&] { return !instance_exists<oFist>(); }, 200);
    // Gets up with its 3 frames once no fist is charged or flying.
    EXPECT_LE(step_until(
                  w(), [&] { return m->dodge == 0; }, 10),
              4);
    steps(1);
    EXPECT_EQ(m->mask_index, mask_enemy);
}

// The two halves differ only in the frame at which the hero leaves: near the start the attack ends
// in the next step, from frame 15 it plays to its end.
TEST_F(Moths, AHeadbuttIsCalledOffWhenTheHeroLeavesAndRunsOnPastFrame14) {
    flat(300);
    hero()->freeze = 1;
    oMothCruel* m = cruel(340);
    steps(2);
    ASSERT_EQ(m->sprite_index, spr_moth_headbutt);
    ASSERT_EQ(m->attack, 1);
    hero()->x = 150;
    steps(1);
    EXPECT_EQ(m->attack, 0);

    flat(300);
    hero()->freeze = 1;
    m = cruel(340);
    steps(2);
    m->image_index = 15;
    hero()->x = 150;
    steps(1);
    EXPECT_EQ(m->attack, 1);
    // The step before brought frame 15 to 16, and 12 more reach 28, the number of entries in the
    // headbutt's list of centres.
    EXPECT_EQ(step_until(w(), [&] { return m->attack == 0; }), 12);
}

TEST_F(Moths, AHitInTheAirEndsInAKickAndSixHitsKillWithSheet263) {
    flat(200);
    hero()->freeze = 1;
    // Started at height 60, it is still falling when the fist lands, which selects the hurt sprite
    // for the air and, once the hurt ends, the kick.
    oMothCruel* m = cruel(300, 60);
    steps(1);
    fist_at(m->x, m->y - 10, 1);
    steps(1);
    EXPECT_EQ(m->sprite_index, spr_moth_hurtinair);
    step_until(
        w(), [&] { return m->hurt == 0; }, 20);
    EXPECT_EQ(m->sprite_index, spr_moth_kick);

    flat(400);
    hero()->freeze = 1;
    m = cruel(300);
    for (int hit = 1; hit <= 6; ++hit) {
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        // The fist is placed from the moth's position before the step that may destroy it; after
        // the sixth round the pointer is no longer used.
        fist_at(m->x, m->y - 10, 1);
        steps(1);
    }
    EXPECT_EQ(instance_number<oMothCruel>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_moth_hurtinair);
    EXPECT_EQ(first<oEnemyDead>()->partset, 263);
    EXPECT_FLOAT_EQ(first<oEnemyDead>()->vspeed, -8);
}

TEST_F(Moths, ACruelMothLeavingTheRoomFreesItsEmitterAndWithoutAHeroJumpsInPlace) {
    std::vector<std::string> pit(10, std::string(30, '.'));
    level(pit, {{24, 40}});
    hero()->freeze = 1;
    oMothCruel* m = cruel(300, 100);
    const int emi = static_cast<int>(m->emi);
    // Unlike the plain moth, which stays after falling out, this one is removed, and its emitter
    // goes with it.
    step_until(
        w(), [&] { return instance_number<oMothCruel>() == 0; }, 600);
    EXPECT_EQ(instance_number<oMothCruel>(), 0);
    EXPECT_FALSE(audio_emitter_exists(emi));

    // This level is built without a hero, so the jump has nobody to drift towards: the sideways
    // speed stays 0 and x remains 300 for all 60 steps.
    level(kFlat);
    m = cruel(300);
    m->sprite_index = spr_moth_jump;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        EXPECT_EQ(m->xspeed, 0);
        EXPECT_EQ(m->sprite_index, spr_moth_jump);
    }
    EXPECT_FLOAT_EQ(m->x, 300);
}

} // namespace
} // namespace kv::test
