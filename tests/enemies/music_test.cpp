// The music enemies: the bad note (its turns, bounce, forms and the punch that makes a good note),
// the red robot (its box, guard, hits and second ball) and the trumpet (its gust and rest).
#include <algorithm>
#include <cmath>

#include "bosses/brassolo/brassolo.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/music/music.h"
#include "enemies/spike_ball.h"
#include "enemy_fixture.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// ---- the bad note ----

class BadNote : public EnemyTest {
  protected:
    oBadNote* note(double x, double y, double dirx = -1) {
        auto* n = make<oBadNote>(x, y);
        n->dirx = dirx;
        return n;
    }
    // Steps `n` times and gives the note's lowest and highest x, and its last facing.
    struct Walk {
        float lo, hi;
        double dirx;
    };
    Walk walk(oBadNote* n, int count) {
        Walk w{n->x, n->x, n->dirx};
        for (int i = 0; i < count; ++i) {
            steps(1);
            w.lo = std::min<float>(w.lo, n->x);
            w.hi = std::max<float>(w.hi, n->x);
        }
        w.dirx = n->dirx;
        return w;
    }
};

TEST_F(BadNote, ItTurnsAtLedgesTheRoomSideAndAOnePointWallButWalksUnderAHigherBlock) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float x, y;
        double dirx;
        float end; // how far it gets in 40 steps
    };
    std::vector<std::string> platform = kFlat, wall = kFlat, high = kFlat;
    for (int c = 10; c < 16; ++c)
        platform[5][c] = '#'; // a platform from x 160 to 255, top at 80
    wall[7][20] = '#';        // one cell on the floor at x 320
    high[6][20] = '#';        // one cell a row above the foot row
    // Turning at x 248 (the probe at 256 finds no tile), at 7 (the probe left of 0) and at 304
    // (the foot cell beside the wall); each turn shows in the next step's move.
    for (const Case& c :
         {Case{"ledge", platform, 240, 79, 1, 249}, Case{"room side", kFlat, 20, kFloorY, -1, 6},
          Case{"wall", wall, 290, kFloorY, 1, 305},
          Case{"block above the foot row", high, 290, kFloorY, 1, 330}}) {
        SCOPED_TRACE(c.what);
        level(c.rows);
        oBadNote* n = note(c.x, c.y, c.dirx);
        n->image_index = 0; // its first form, and mask, all the way
        const Walk w = walk(n, 40);
        EXPECT_EQ(c.dirx < 0 ? w.lo : w.hi, c.end);
        EXPECT_EQ(n->y, c.y);
    }
}

TEST_F(BadNote, InTheAirItTurnsNeitherAtLedgesNorAtTheRoomSide) {
    level(kFlat);
    oBadNote* n = note(5, 40, -1);
    n->yspeed = -4; // thrown up, as the bosses throw them
    for (int i = 0; i < 20 && !flag(n->onGround); ++i) {
        EXPECT_EQ(n->dirx, -1) << i;
        steps(1);
    }
}

TEST_F(BadNote, OnASlopeItLooksForTheWallOneRowHigher) {
    // A slope rising to the right up to a step one cell high; with a wall on the step the note
    // turns on the slope, without one it climbs onto the step.
    for (bool walled : {true, false}) {
        SCOPED_TRACE(walled);
        std::vector<std::string> rows = kFlat;
        rows[7][15] = '/';
        for (int c = 16; c < 30; ++c)
            rows[7][c] = '#';
        if (walled) rows[6][16] = '#';
        level(rows);
        oBadNote* n = note(200, kFloorY, 1);
        const Walk w = walk(n, 80);
        if (walled) {
            EXPECT_LT(w.hi, 256);
            EXPECT_EQ(n->dirx, -1);
        } else {
            EXPECT_GT(w.hi, 260);
            EXPECT_EQ(n->y, 111);
        }
    }
}

TEST_F(BadNote, ItBouncesOnBounceTilesWithDebrisOnlyNearTheView) {
    for (float x : {168.f, 808.f}) {
        SCOPED_TRACE(x);
        std::vector<std::string> rows(10, std::string(60, '.'));
        rows[8] = rows[9] = std::string(60, '#');
        rows[8][x < 480 ? 10 : 50] = 'B';
        level(rows, {{24, kFloorY}});
        hero()->freeze = 1;
        oBadNote* n = note(x, 100);
        n->movespeed = 0;
        double top = n->yspeed;
        for (int i = 0; i < 40 && top > -4; ++i) {
            steps(1);
            top = std::min(top, n->yspeed);
        }
        EXPECT_EQ(top, -4);
        EXPECT_EQ(audio_is_playing(snd_bounce), x < 480);
        EXPECT_EQ(instance_number<oFlyPart>(), x < 480 ? 10 : 0);
    }
}

TEST_F(BadNote, APunchMakesAGoodNoteFlyingAwayFromTheFist) {
    struct Case {
        float dx; // the fist from the note
        float xscale, hspeed;
    };
    for (const Case c : {Case{-10, 1, 3}, Case{0, 1, 3}, Case{10, -1, -3}}) {
        SCOPED_TRACE(c.dx);
        level(kFlat, {{24, kFloorY}});
        hero()->freeze = 1;
        oBadNote* n = note(200, kFloorY);
        n->movespeed = 0;
        n->stuck = 1;
        oFist* f = fist_at(200 + c.dx, kFloorY - 16, 1);
        f->storepower = 30; // the strength does not matter
        steps(1);
        EXPECT_FALSE(instance_exists<oBadNote>());
        oGoodNote* g = first<oGoodNote>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->xstart, 200);
        EXPECT_EQ(g->image_xscale, c.xscale);
        EXPECT_FLOAT_EQ(g->hspeed, c.hspeed);
        EXPECT_FLOAT_EQ(g->vspeed, -3);
        EXPECT_FLOAT_EQ(g->gravity, 0.1f);
        EXPECT_EQ(g->depth, -10);
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(f->returning, 1);
        EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
        EXPECT_TRUE(audio_is_playing(snd_magic));
        std::vector<int> flashes;
        for (oEffect* e : with<oEffect>())
            flashes.push_back(e->sprite_index);
        std::sort(flashes.begin(), flashes.end());
        EXPECT_EQ(flashes, (std::vector<int>{1073, 1074}));
    }
}

TEST_F(BadNote, ASpentFistPassesAndAGoodNoteGoesOnceOutsideTheRoom) {
    level(kFlat, {{24, kFloorY}});
    hero()->freeze = 1;
    oBadNote* n = note(200, kFloorY);
    n->movespeed = 0;
    oFist* f = fist_at(200, kFloorY - 16, 1);
    f->used = 1; // it has already struck on this throw
    steps(1);
    EXPECT_TRUE(instance_exists<oBadNote>());
    EXPECT_FALSE(instance_exists<oGoodNote>());
    auto* g = make<oGoodNote>(470, 100);
    g->hspeed = 3;
    int out = 0;
    while (instance_exists<oGoodNote>() && out < 100) {
        steps(1);
        ++out;
    }
    EXPECT_LT(out, 100);
}

TEST_F(BadNote, ItSwitchesFormsAndMasksAtEachEndAndAStuckOneRepeatsItsFirst) {
    level(kFlat);
    oBadNote* n = note(200, kFloorY);
    oBadNote* s = note(300, 60);
    s->stuck = 1;
    EXPECT_EQ(n->mask_index, mask_badnote1);
    n->image_index = s->image_index = 43;
    steps(1);
    EXPECT_EQ(n->sprite_index, spr_badnote2);
    EXPECT_EQ(n->mask_index, mask_enemy);
    EXPECT_EQ(s->sprite_index, spr_badnote1);
    steps(31);
    EXPECT_EQ(n->sprite_index, spr_badnote2);
    steps(1);
    EXPECT_EQ(n->sprite_index, spr_badnote1);
    EXPECT_EQ(n->mask_index, mask_badnote1);
    // The stuck one has hung in place through it all.
    EXPECT_EQ(s->sprite_index, spr_badnote1);
    EXPECT_EQ(s->x, 300);
    EXPECT_EQ(s->y, 60);
}

TEST_F(BadNote, AStartFrameOfTheFrameCountFoldsToTheSecondFormAtOnce) {
    level(kFlat);
    oBadNote* n = note(200, kFloorY);
    EXPECT_GE(n->image_index, 0);
    EXPECT_LE(n->image_index, 44);
    n->image_index = 44;
    steps(1);
    EXPECT_EQ(n->sprite_index, spr_badnote2);
    EXPECT_EQ(n->image_index, 0);
}

TEST_F(BadNote, ItHurtsOnTouchAlsoWhenStuckAndLivesOnBelowTheRoom) {
    level(kFlat, {{200, kFloorY}}); // a frozen hero could not be hurt
    oBadNote* s = note(200, kFloorY - 20);
    s->stuck = 1;
    steps(1);
    EXPECT_TRUE(hurt());
    std::vector<std::string> pit = kFlat;
    pit[8] = pit[9] = std::string(30, '.');
    level(pit);
    oBadNote* n = note(200, 100);
    const int id = n->id;
    steps(200);
    ASSERT_TRUE(instance_exists(id));
    EXPECT_GT(n->y, 400);
}

// ---- the red robot ----

class Redbot : public EnemyTest {
  protected:
    // A robot on the floor at x 240 and the frozen hero where given.
    oRedbot* robot(float hero_x, float hero_y = kFloorY) {
        level(kFlat, {{hero_x, hero_y}});
        hero()->freeze = 1;
        return make<oRedbot>(240, kFloorY);
    }
    // The robot with its ball out, the hero in its box to the left.
    oRedbot* thrown() {
        oRedbot* r = robot(100, 60);
        for (int i = 0; i < 30 && !flag(r->thrown); ++i)
            steps(1);
        return r;
    }
    void hit(oRedbot* r) {
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        fist_at(r->x, r->y - 40, -1);
        steps(1);
    }
};

TEST_F(Redbot, TheHeroSetsAThrowOffWithinItsBoxAndNotAPixelBeyond) {
    // The robot placed against the box of a hero standing still: on the floor, or on a ledge
    // above (for the top edge).
    std::vector<std::string> ledge = kFlat;
    for (int c = 13; c < 18; ++c)
        ledge[2][c] = '#';
    for (const char* edge : {"left", "right", "top", "bottom"}) {
        for (int shift : {0, 1}) {
            SCOPED_TRACE(testing::Message() << edge << " +" << shift);
            const std::string e = edge;
            level(e == "top" ? ledge : kFlat, {{240, e == "top" ? 31.f : kFloorY}});
            const oPlayer* h = hero();
            double rx = h->x, ry = kFloorY;
            if (e == "left") rx = h->bbox_right() + 192 + shift; // the hero on its left
            if (e == "right") rx = h->bbox_left() - 192 - shift;
            if (e == "top") ry = h->bbox_bottom() + 96 + shift;
            if (e == "bottom") ry = h->bbox_top() - 32 - shift;
            oRedbot* r = make<oRedbot>(rx, ry);
            steps(1);
            EXPECT_EQ(r->sprite_index, shift == 0 ? spr_redrobot_attack : spr_redrobot_idle);
            EXPECT_EQ(r->launchdir, e == "left" && shift == 0 ? 180 : 0);
        }
    }
}

TEST_F(Redbot, AFistMeetsTheGuardInItsFirstStepWhichHoldsAndIsPlayedBack) {
    oRedbot* r = robot(24);
    steps(3);
    ASSERT_EQ(r->sprite_index, spr_redrobot_idle);
    oFist* f = fist_at(24, 60, 1);
    steps(1);
    EXPECT_EQ(r->sprite_index, spr_redrobot_guard);
    EXPECT_EQ(r->image_index, 0);
    steps(30);
    EXPECT_EQ(r->sprite_index, spr_redrobot_guard);
    EXPECT_GE(r->image_index, 5);
    EXPECT_LT(r->image_index, 7);
    f->instance_destroy();
    int down = 0;
    while (r->sprite_index == spr_redrobot_guard && down < 20) {
        steps(1);
        ++down;
        if (r->sprite_index == spr_redrobot_guard) {
            EXPECT_EQ(r->image_speed, -1);
        }
    }
    EXPECT_EQ(r->sprite_index, spr_redrobot_idle);
    EXPECT_EQ(r->image_speed, 1);
    EXPECT_LE(down, 8);
}

TEST_F(Redbot, AWindUpIsBrokenOffByTheGuardAndAGuardedRobotThrowsNothing) {
    oRedbot* r = robot(100, 60);
    steps(5);
    ASSERT_EQ(r->sprite_index, spr_redrobot_attack);
    fist_at(100, 40, 1);
    steps(1);
    EXPECT_EQ(r->sprite_index, spr_redrobot_guard);
    EXPECT_EQ(r->image_index, 0);
    steps(40);
    EXPECT_FALSE(instance_exists<oRedrobotSpikeball>());
    // The fist that reaches the guard bounces off.
    oFist* f = fist_at(r->x, r->y - 40, -1);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(r->hp, 6);
}

TEST_F(Redbot, SixPlainHitsWhileTheBallIsOutKillItWithOnlyTheDeathSoundOnTheLast) {
    oRedbot* r = thrown();
    ASSERT_EQ(r->thrown, 1);
    for (int i = 1; i <= 5; ++i) {
        audio_stop_all();
        hit(r);
        EXPECT_EQ(r->hp, 6 - i);
        EXPECT_EQ(r->sprite_index, spr_redrobot_hurt);
        EXPECT_EQ(r->hurt, 1);
        EXPECT_TRUE(audio_is_playing(snd_hit));
    }
    audio_stop_all();
    hit(r);
    EXPECT_FALSE(instance_exists<oRedbot>());
    oEnemyDead* body = first<oEnemyDead>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite_index, spr_redrobot_hurt);
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    EXPECT_FALSE(audio_is_playing(snd_hit));
}

TEST_F(Redbot, AHurtEndingWhileTheBallIsOutThrowsASecondBallAndTheFirstStillReturns) {
    oRedbot* r = thrown();
    hit(r);
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        most = std::max(most, instance_number<oRedrobotSpikeball>());
    }
    EXPECT_EQ(most, 2);
    // Whichever comes home first puts the robot back into frame 12 of its throw.
    int guard = 0;
    while (instance_number<oRedrobotSpikeball>() == 2 && guard++ < 60)
        steps(1);
    EXPECT_EQ(r->sprite_index, spr_redrobot_attack);
    EXPECT_EQ(r->thrown, 0);
    EXPECT_GE(r->image_index, 12);
}

// ---- the trumpet ----

class Trumpet : public EnemyTest {
  protected:
    oTrumpet* trumpet(std::vector<std::string> rows, float hero_x, float hero_y, double dirx = 1,
                      double type = 0) {
        level(rows, {{hero_x, hero_y}});
        auto* t = make<oTrumpet>(240, kFloorY);
        t->dirx = dirx;
        t->type = type;
        return t;
    }
};

TEST_F(Trumpet, TheGustComesOnce20StepsOnForAHeroInTheAirOrOnIce) {
    std::vector<std::string> ice = kFlat;
    ice[8] = std::string(30, 'I');
    struct Case {
        const char* what;
        bool on_ice, jump;
        float hero_x;
        double dirx, type;
        double pushed; // the hero's speed after the gust, 0 when not moved
    };
    for (const Case& c : {Case{"in the air", false, true, 340, 1, 0, 6},
                          Case{"on plain ground", false, false, 340, 1, 0, 0},
                          Case{"on ice", true, false, 340, 1, 0, 6},
                          Case{"drawn in from the left", false, true, 140, -1, 1, 6},
                          Case{"left before the gust", false, true, 340, 1, 0, 0},
                          Case{"on a ledge", false, true, 340, 1, 0, 0}}) {
        SCOPED_TRACE(c.what);
        oTrumpet* t = trumpet(c.on_ice ? ice : kFlat, c.hero_x, kFloorY, c.dirx, c.type);
        oPlayer* h = hero();
        steps(1);
        EXPECT_EQ(t->action, 1);
        EXPECT_EQ(t->sprite_index, c.type == 0 ? spr_trumpet_blow : spr_trumpet_inhale);
        EXPECT_TRUE(audio_is_playing(c.type == 0 ? 62 : 63));
        const std::string what = c.what;
        for (int i = 1; i < 20; ++i) {
            if (c.jump && i == 10)
                tap(90); // up, and in the air when the gust comes
            else
                steps(1);
            EXPECT_LT(std::fabs(h->xspeed), 0.5) << i;
            if (what == "left before the gust" && i == 15) h->x = 460;
        }
        if (what == "on a ledge") h->ledge = 1;
        steps(1);
        if (c.pushed == 0) {
            EXPECT_LT(std::fabs(h->xspeed), 0.5);
        } else {
            EXPECT_GT(h->xspeed, 5); // 6 less a step of the hero's own slowing at most
            EXPECT_EQ(h->onIce, 1);
        }
    }
}

TEST_F(Trumpet, ItRestsAfterItsAnimationAndThenTriggersAgain) {
    oTrumpet* t = trumpet(kFlat, 340, 80);
    hero()->freeze = 1;
    steps(1);
    ASSERT_EQ(t->sprite_index, spr_trumpet_blow);
    int blow = 0;
    while (t->sprite_index == spr_trumpet_blow && blow < 40) {
        steps(1);
        ++blow;
    }
    EXPECT_EQ(blow, 26);
    EXPECT_EQ(t->sprite_index, spr_trumpet_idle);
    steps(18);
    EXPECT_EQ(t->action, 1);
    EXPECT_EQ(t->sprite_index, spr_trumpet_idle);
    // The rest's alarm, set in the animation end, fires 19 steps on; the hero still in the zone
    // sets the trumpet off again in that step.
    steps(1);
    EXPECT_EQ(t->sprite_index, spr_trumpet_blow);
}

TEST_F(Trumpet, ItsMaskFollowsItsFacing) {
    level(kFlat, {},
          {placed_with("oTrumpet", 240, kFloorY, {{"dirx", Value(-1)}}),
           placed_with("oTrumpet", 100, kFloorY, {})});
    std::vector<float> scales;
    for (oTrumpet* t : with<oTrumpet>())
        scales.push_back(t->image_xscale);
    std::sort(scales.begin(), scales.end());
    EXPECT_EQ(scales, (std::vector<float>{-1, 1}));
}

// ---- the data ----

TEST(MusicData, FrameCountsSpeedsAndMasksAreAsTheCodeNeeds) {
    ensure_game();
    for (auto [spr, frames] : std::vector<std::pair<int, int>>{{308, 44},
                                                               {309, 32},
                                                               {278, 18},
                                                               {279, 17},
                                                               {280, 14},
                                                               {281, 7},
                                                               {301, 10},
                                                               {302, 26},
                                                               {303, 26},
                                                               {4101, 2},
                                                               {4102, 5}}) {
        SCOPED_TRACE(spr);
        EXPECT_EQ(sprite_get_number(spr), frames);
    }
    EXPECT_EQ(sprite_get_speed(279), 60); // one frame a step: frame 11 comes up exactly
    for (int mask : {114, 115, 4100}) {
        SCOPED_TRACE(mask);
        const SpriteInfo* m = sprite_find(mask);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->bbox_bottom, m->yorig);
        EXPECT_LE(m->xorig - m->bbox_left, 15);
        EXPECT_LE(m->bbox_right - m->xorig, 15);
    }
}

} // namespace
} // namespace kv::test
