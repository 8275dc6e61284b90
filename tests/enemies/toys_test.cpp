// The jester (hop, strip, attack path, fist) and the toybot (strip, run, fist, its emitter).
#include "common/step_until.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/toys.h"
#include "enemy_fixture.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// kFlat with solid columns from row `top` down to the floor, or a gap in the floor.
std::vector<std::string> with_column(std::vector<std::string> rows, int col, int top,
                                     char tile = '#') {
    // The run from `top` goes through the last row, so '.' at row 8 opens a gap through both floor
    // rows. `rows` is a copy, which leaves kFlat unchanged for the next case. `col` and `top` must
    // lie inside the map, as nothing checks them here.
    for (int r = top; r < static_cast<int>(rows.size()); ++r)
        rows[r][col] = tile;
    return rows;
}

class Toys : public EnemyTest {
  protected:
    template <class T> T* at(double x, double dirx, double y = kFloorY) {
        T* t = make<T>(x, y);
        // The facing is set after make has returned, so whatever make itself sets up cannot depend
        // on it.
        t->dirx = dirx;
        return t;
    }
    // A level with the hero held still at (hx, kFloorY + hdy).
    void held(const std::vector<std::string>& rows, float hx, float hdy = 0) {
        level(rows, {{hx, kFloorY + hdy}});
        hero()->freeze = 1;
    }
};

// ---- the jester ----

TEST_F(Toys, AClosedJesterStandsForTheFirstSixFramesOfAHop) {
    // With the animation stopped, the step judges exactly the frame given. Frame 5 still stands
    // but 5.5 already moves, so the limit is compared with the fractional frame; cutting it down
    // to a whole number would make 5.5 stand as well. The -2 is the facing, -1, times a speed of
    // 2.
    for (const auto& [frame, xspeed] :
         std::vector<std::pair<double, double>>{{0, 0}, {5, 0}, {5.5, -2}, {6, -2}, {14, -2}}) {
        SCOPED_TRACE(frame);
        level(kFlat);
        oJester* j = at<oJester>(240, -1);
        j->image_index = static_cast<float>(frame);
        j->image_speed = 0;
        steps(1);
        EXPECT_EQ(j->xspeed, xspeed);
    }
}

// The room is 30 cells of 16 px, 480 px wide, so x 6 and x 474 are both 6 px from a side. The gap
// at column 13 starts at x 208, 8 px ahead of x 200. The last case has the x and facing of the
// left-side case but stands 60 px higher, so being off the ground is what keeps it from turning.
TEST_F(Toys, AJesterTurnsAtWallsTwoColumnsAheadAtLedgesAndRoomSidesButNotInTheAir) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        double x, y, dirx;
        double turned_dirx;
    };
    // Its foot cell is column 12 at x 200; facing right while moving the probe reads column 14.
    const std::vector<Case> cases = {
        {"wall two columns ahead", with_column(kFlat, 14, 6), 200, kFloorY, 1, -1},
        {"wall three columns ahead", with_column(kFlat, 15, 6), 200, kFloorY, 1, 1},
        {"wall two columns behind", with_column(kFlat, 10, 6), 200, kFloorY, 1, 1},
        {"ledge 8 px ahead", with_column(kFlat, 13, 8, '.'), 200, kFloorY, 1, -1},
        {"left side of the room", kFlat, 6, kFloorY, -1, 1},
        {"right side of the room", kFlat, 474, kFloorY, 1, -1},
        {"no ledge turn in the air", kFlat, 6, kFloorY - 60, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(c.rows);
        oJester* j = at<oJester>(c.x, c.dirx, c.y);
        // Frame 10 lies past the standing part of the hop, and the stopped animation keeps it
        // there; the probe distances in the cases hold for a moving jester.
        j->image_index = 10; // moving
        j->image_speed = 0;
        steps(1);
        EXPECT_EQ(j->dirx, c.turned_dirx);
    }
}

TEST_F(Toys, AJesterComesOutOnlyForAHeroInTheStripAhead) {
    struct Case {
        float dx, dy;
        double dirx;
        bool out;
    };
    // The hero stands ahead on the left, ahead on the right, behind, too far ahead at 140 px, and
    // at a good distance but 150 px too high.
    for (const Case c : {Case{-60, 0, -1, true}, Case{60, 0, 1, true}, Case{60, 0, -1, false},
                         Case{-140, 0, -1, false}, Case{-60, -150, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " facing " << c.dirx);
        held(kFlat, 240 + c.dx, c.dy);
        oJester* j = at<oJester>(240, c.dirx);
        // Without movespeed it hops on the spot, so the hero's distance stays the one in the case
        // through both steps.
        j->movespeed = 0;
        // Clears the sounds, so that a snd_out from an earlier case is not taken for this one's.
        audio_reset();
        steps(2);
        EXPECT_EQ(j->out, c.out ? 1 : 0);
        EXPECT_EQ(j->sprite_index, c.out ? spr_jester_comeout : spr_jester_walk);
        EXPECT_EQ(audio_is_playing(snd_out), c.out);
    }
}

// Follows one whole round: coming out, attacking, going back in and walking again. The hero starts
// 40 px ahead, inside the strip, and is moved 220 px away during the attack.
TEST_F(Toys, AJesterAttacksWhileTheHeroStaysAndGoesBackInOnceTheRunningAttackEnds) {
    held(kFlat, 200);
    oJester* j = at<oJester>(240, -1);
    j->movespeed = 0;
    steps(1);
    ASSERT_EQ(j->sprite_index, spr_jester_comeout);
    ASSERT_EQ(j->mask_index, mask_jester_closed); // the mask follows in the next step
    steps(1);
    EXPECT_EQ(j->mask_index, mask_jester_open);
    ASSERT_GT(step_until(w(), [&] { return j->sprite_index == spr_jester_attack; }), 0);
    steps(5);
    hero()->x = 20; // leaves mid-attack: the attack runs to its end
    EXPECT_EQ(j->sprite_index, spr_jester_attack);
    // The 5 steps before the hero left and these 14 make 19, the frame count of the attack sprite,
    // so his leaving neither cuts the attack short nor lets a second one begin.
    const int left = step_until(w(), [&] { return j->sprite_index != spr_jester_attack; });
    EXPECT_EQ(left, 14); // frames 6 to 18, then the end
    EXPECT_EQ(j->sprite_index, spr_jester_comeout);
    EXPECT_EQ(j->image_speed, -1);
    EXPECT_EQ(j->image_index, 18);
    audio_reset();
    // Going back in is the coming-out animation played backwards: from frame 18 at speed -1 it
    // takes 18 steps to reach 0. The speed must be back at 1 afterwards, or the walk would run
    // backwards too.
    EXPECT_EQ(step_until(w(), [&] { return j->sprite_index == spr_jester_walk; }), 18);
    EXPECT_EQ(j->out, 0);
    EXPECT_EQ(j->image_speed, 1);
    EXPECT_TRUE(audio_is_playing(snd_in));
}

TEST_F(Toys, AJesterOutBetweenAnimationsInTheAirGoesBackInWithTheHeroInTheStrip) {
    // The hero is at the same 40 px as in the attack test, so it is the jester's height above the
    // floor that makes it go in instead of attacking.
    held(kFlat, 200);
    oJester* j = at<oJester>(240, -1, kFloorY - 40);
    j->out = 1;
    j->sprite_index = spr_jester_between;
    steps(1);
    EXPECT_EQ(j->sprite_index, spr_jester_comeout);
    EXPECT_EQ(j->image_speed, -1);
}

TEST_F(Toys, TheHitPointFollowsTheTableAndItsPlusFourComesAfterTheFacing) {
    struct Case {
        double frame, dirx;
        double hx, hy; // from the jester's origin
    };
    // The 4 px are added after the table's x has been multiplied by the facing. At frame 11 the
    // table's x is 73: facing right gives 73 + 4 = 77, facing left -73 + 4 = -69. Mirroring the 4
    // as well would give -77. The height is the same for both facings.
    for (const Case c : {Case{0, 1, 8, -68}, Case{0, -1, 0, -68}, Case{9, 1, 37, -100},
                         Case{9, -1, -29, -100}, Case{11, 1, 77, -13}, Case{11, -1, -69, -13},
                         Case{18, 1, 18, -80}, Case{18, -1, -10, -80}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " facing " << c.dirx);
        level(kFlat);
        oJester* j = at<oJester>(240, c.dirx);
        // No step runs in this test: hit_point works from the sprite, frame and facing set here by
        // hand.
        j->sprite_index = spr_jester_attack;
        j->image_index = static_cast<float>(c.frame);
        const auto [hx, hy] = j->hit_point();
        EXPECT_EQ(hx - j->x, c.hx);
        EXPECT_EQ(hy - j->y, c.hy);
    }
}

TEST_F(Toys, TheAttackHurtsAtItsHitPointAndPlaysTheStrikeAtFrameEleven) {
    for (const bool on_point : {true, false}) {
        SCOPED_TRACE(on_point);
        // The hero at 280 stands nearer to the jester than the one at 317 and is still unhurt,
        // since the strike counts at its point and not along the arm. He is left unfrozen because
        // a frozen hero takes no hurt, which would make the first case fail.
        level(kFlat, {{on_point ? 317.0f : 280.0f,
                       kFloorY}}); // frame 11 strikes at x + 77, the ground ahead
        oJester* j = at<oJester>(240, 1);
        j->out = 1;
        j->sprite_index = spr_jester_attack;
        j->image_index = 11;
        j->image_speed = 0;
        audio_reset();
        steps(1);
        EXPECT_TRUE(audio_is_playing(snd_small_land));
        EXPECT_EQ(hurt(), on_point);
    }
}

TEST_F(Toys, TheFistBouncesOffAClosedJesterAndFiveHitsKillAnOpenOne) {
    // The hero is 200 px away, beyond the strip, so the jester stays closed until the test opens
    // it by hand.
    held(kFlat, 40);
    oJester* j = at<oJester>(240, -1);
    j->movespeed = 0;
    steps(1);
    oFist* f = fist_at(240, 110, 1);
    audio_reset();
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(j->hp, 5);
    f->instance_destroy();

    // The fifth hit destroys the jester, so its id is kept for the last check and `j` is not read
    // after that hit.
    const int id = j->id;
    j->out = 1;
    j->sprite_index = spr_jester_between; // out: goes back in, and can be hurt
    // A fist already marked used passes through without costing a hit point, which is how one
    // throw is kept from counting twice.
    oFist* spent = fist_at(240, 110, 1);
    spent->used = 1;
    steps(1);
    EXPECT_EQ(j->hp, 5);
    spent->instance_destroy();
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        audio_reset();
        // A new fist is made for each hit and removed after one step. The hits follow step upon
        // step, so a jester still in its hurt pose must take the next one too.
        oFist* h = fist_at(240, 110, 1);
        steps(1);
        h->instance_destroy();
        if (hit < 5) {
            EXPECT_EQ(j->hp, 5 - hit);
            EXPECT_TRUE(audio_is_playing(snd_hit));
            EXPECT_EQ(j->sprite_index, spr_jester_hurt);
            EXPECT_EQ(j->hurt, 1);
        } else {
            // The killing hit has the death sound in place of the hit sound, and one oEnemyDead
            // stands in for the removed jester.
            EXPECT_FALSE(audio_is_playing(snd_hit));
            EXPECT_TRUE(audio_is_playing(snd_enemy_death));
            EXPECT_FALSE(instance_exists(id));
            EXPECT_EQ(instance_number<oEnemyDead>(), 1);
        }
    }
}

TEST_F(Toys, AJesterHitWhileGoingBackInStaysOutAndStartsBackInAgainFromFrameEighteen) {
    held(kFlat, 40);
    oJester* j = at<oJester>(240, -1);
    j->movespeed = 0;
    j->out = 1;
    j->sprite_index = spr_jester_between;
    steps(3);
    ASSERT_EQ(j->sprite_index, spr_jester_comeout);
    ASSERT_EQ(j->image_speed, -1);
    oFist* f = fist_at(240, 110, 1);
    steps(1);
    f->instance_destroy();
    EXPECT_EQ(j->sprite_index, spr_jester_hurt);
    // The hit came while the animation ran at -1; the speed has to return to 1 for the hurt
    // animation to run forwards to its end.
    EXPECT_EQ(j->image_speed, 1);
    ASSERT_GT(step_until(w(), [&] { return j->sprite_index != spr_jester_hurt; }), 0);
    EXPECT_EQ(j->out, 1);
    EXPECT_EQ(j->sprite_index, spr_jester_comeout);
    EXPECT_EQ(j->image_speed, -1);
    // It starts from the full 18 again, not from the lower frame it had reached when the fist
    // struck.
    EXPECT_EQ(j->image_index, 18);
}

TEST_F(Toys, AJesterSpringsFromABounceTileWithDebrisOnlyInView) {
    std::vector<std::string> rows;
    // Each row is lengthened with 60 copies of its first character, so air rows stay air and floor
    // rows stay floor.
    for (const std::string& r : kFlat)
        rows.push_back(r + std::string(60, r[0])); // 90 cells wide
    rows[8][12] = 'B';
    rows[8][80] = 'B';
    for (const bool in_view : {true, false}) {
        SCOPED_TRACE(in_view);
        level(rows);
        // Both jesters stand over the middle of a bounce tile: column 12 covers x 192 to 207,
        // column 80 covers 1280 to 1295. The second is far from the view at the start of the room.
        // The spring of -3 is the same for both; the sound and the ten pieces of debris depend on
        // the view.
        oJester* j = at<oJester>(in_view ? 200 : 1288, -1);
        j->movespeed = 0;
        audio_reset();
        ASSERT_GT(step_until(
                      w(), [&] { return j->yspeed < 0; }, 30),
                  0);
        EXPECT_EQ(j->yspeed, -3);
        EXPECT_EQ(audio_is_playing(snd_bounce), in_view);
        EXPECT_EQ(instance_number<oFlyPart>(), in_view ? 10 : 0);
    }
}

// ---- the toybot ----

TEST_F(Toys, AToybotNoticesAHeroInTheStripAheadOnlyOnTheGround) {
    struct Case {
        float dx;
        double dirx;
        double y;
        bool notices;
    };
    // The last case has the distance and facing of the first, 60 px higher, so the missing ground
    // alone keeps the toybot idle.
    for (const Case c :
         {Case{-100, -1, kFloorY, true}, Case{100, 1, kFloorY, true}, Case{100, -1, kFloorY, false},
          Case{-180, -1, kFloorY, false}, Case{-100, -1, kFloorY - 60, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " facing " << c.dirx << " at y " << c.y);
        held(kFlat, 240 + c.dx);
        oToybot* t = at<oToybot>(240, c.dirx, c.y);
        steps(1);
        EXPECT_EQ(t->sprite_index, c.notices ? spr_toybot_notice : spr_toybot_idle);
        EXPECT_EQ(audio_is_playing(snd_toybot_notice), c.notices);
    }
    // The end of noticing wakes it for good: it runs along its facing with its loop.
    held(kFlat, 140);
    oToybot* t = at<oToybot>(240, -1);
    ASSERT_GT(step_until(w(), [&] { return t->idle == 0; }), 0);
    // The run's sprite, speed and loop come with the step after idle has dropped to 0.
    steps(1);
    EXPECT_EQ(t->sprite_index, spr_toybot_run);
    EXPECT_EQ(t->xspeed, -1);
    EXPECT_TRUE(audio_is_playing(snd_walk_loop));
}

TEST_F(Toys, AToybotRunsOffALedgeDropsStraightDownAndRunsOnTheSameWay) {
    std::vector<std::string> rows = kFlat;
    for (int c = 0; c < 14; ++c)
        rows[6][c] = rows[7][c] = '#'; // a step two cells high ends at x 224
    level(rows);
    oToybot* t = at<oToybot>(200, 1, kFloorY - 32);
    // Clearing idle by hand skips the noticing, so no hero has to stand in the strip.
    t->idle = 0;
    ASSERT_GT(step_until(
                  w(), [&] { return t->onGround == 0; }, 60),
              0);
    // Taken once the ground is gone: x must stay exactly here during the fall and grow again after
    // the landing.
    const double x = t->x;
    steps(3);
    EXPECT_EQ(t->x, x);
    EXPECT_EQ(t->sprite_index, spr_toybot_hurt);
    EXPECT_EQ(t->image_speed, 0);
    EXPECT_TRUE(audio_is_playing(snd_walk_loop)); // the loop plays on in the fall
    ASSERT_GT(step_until(
                  w(), [&] { return t->onGround == 1; }, 60),
              0);
    steps(2);
    EXPECT_EQ(t->dirx, 1);
    EXPECT_GT(t->x, x);
}

TEST_F(Toys, AFistHitStopsTheLoopKnocksTheToybotBackTurnsItToTheHeroAndNeverKillsIt) {
    struct Case {
        float hero_x, fist_x;
        double xspeed, dirx;
    };
    // The push goes away from the fist: one at 230, left of the toybot at 240, gives 1, one at 250
    // gives -1, and one at the same x gives 0. The facing follows the hero instead, and a hero at
    // the same x counts as being to the right.
    for (const Case c : {Case{40, 230, 1, -1}, Case{400, 250, -1, 1}, Case{240, 240, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero_x << " fist " << c.fist_x);
        held(kFlat, c.hero_x);
        // Starting with its back to the hero makes the turn visible in every case; for the hero at
        // 240 it starts at -1 and must end at 1.
        oToybot* t = at<oToybot>(240, c.hero_x < 240 ? 1 : -1); // facing away from the hero
        t->idle = 0;
        t->movespeed = 0; // runs on the spot, so the fist's x is where it is put
        steps(2);
        // The check goes through sndWalk, the toybot's own playing loop, and reads it afresh after
        // the recovery.
        ASSERT_TRUE(audio_is_playing(static_cast<int>(t->sndWalk)));
        oFist* f = fist_at(c.fist_x, 110, 1);
        steps(1);
        EXPECT_EQ(f->used, 1);
        EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
        EXPECT_FALSE(audio_is_playing(static_cast<int>(t->sndWalk)));
        EXPECT_EQ(t->hurt, 1);
        EXPECT_EQ(t->sprite_index, spr_toybot_hurt);
        EXPECT_EQ(t->xspeed, c.xspeed);
        EXPECT_EQ(t->dirx, c.dirx);
        f->instance_destroy();
        ASSERT_GT(step_until(
                      w(), [&] { return t->hurt == 0; }, 30),
                  0);
        steps(1);
        EXPECT_TRUE(
            audio_is_playing(static_cast<int>(t->sndWalk))); // the loop starts again with the run
        EXPECT_TRUE(instance_exists(t->id));
    }
    // An idle toybot wakes at a hit, without noticing.
    held(kFlat, 40);
    // The hero is behind it and 200 px away, so the strip cannot wake it and the hit must.
    oToybot* t = at<oToybot>(240, 1);
    steps(1);
    oFist* f = fist_at(240, 110, 1);
    steps(1);
    f->instance_destroy();
    EXPECT_EQ(t->idle, 0);
    EXPECT_EQ(t->dirx, -1);
}

TEST_F(Toys, AToybotFreesItsEmitterWhenItLeavesTheRoomAndAtTheRoomsEnd) {
    level(kFlat);
    oToybot* t = at<oToybot>(470, 1);
    t->idle = 0;
    // The id and emitter are copied out first, because `t` may not be read once the toybot has
    // left the room.
    const int id = t->id;
    const int emi = static_cast<int>(t->emi);
    ASSERT_TRUE(audio_emitter_exists(emi));
    ASSERT_GT(step_until(
                  w(), [&] { return !instance_exists(id); }, 60),
              0);
    EXPECT_FALSE(audio_emitter_exists(emi));

    level(kFlat);
    // This toybot is still idle in the middle of the room when the level is built again, so the
    // end of the room has to free the emitter, not its leaving.
    const int emi2 = static_cast<int>(at<oToybot>(240, 1)->emi);
    level(kFlat); // the room entered afresh
    EXPECT_FALSE(audio_emitter_exists(emi2));
}

TEST_F(Toys, TheJestersAttackHasOneFrameForEachEntryOfItsHitPath) {
    // The hit path is read by frame, 0 to 18. If the sprite's frame count changes, the path and
    // the step counts in the attack test have to change with it.
    EXPECT_EQ(sprite_get_number(spr_jester_attack), 19);
}

} // namespace
} // namespace kv::test
