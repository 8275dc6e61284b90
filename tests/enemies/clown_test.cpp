// The walking clowns (turns, pauses, bounces, hits, the squirt and the hammer) and the TNT
// clowns (the column under them, the chase, the fence, the single bomb and the salvo).
#include <set>

#include "core/sound.h"
#include "enemies/clowns/clowns.h"
#include "enemies/enemy_dead.h"
#include "enemies/shots.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/spawners/spawners.h"

namespace kv::test {
namespace {

// What the two walking clowns' shared tests tell apart.
struct Walker {
    const char* name;
    int walk, idle, turn, attack, hurt;
    int turn_frames, hurt_frames;
    double hp;
    int body, sheet;
};
const Walker kWater{"oWaterClown", 614, 613, 617, 615, 616, 43, 20, 4, 618, 609};
const Walker kBig{"oBigClown", 620, 619, 624, 621, 623, 24, 15, 8, 625, 610};
const Walker kWalkers[] = {kWater, kBig};

class Clowns : public EnemyTest {
  protected:
    ClownWalker* clown(const Walker& k, float x, float y = kFloorY, double dirx = -1) {
        Instance* i =
            instance_create_layer(x, y, "Instances", KindRegistry::get().find(k.name)->number);
        auto* c = static_cast<ClownWalker*>(i);
        c->dirx = dirx;
        return c;
    }
    // A hero that stands where he is put.
    void still_hero(float x, float y = kFloorY) {
        hero()->freeze = 1;
        hero()->x = x;
        hero()->y = y;
    }
    // A fist thrown at `c`'s body.
    void punch(const Instance& c) { fist_at(c.x, c.y - 20, 1); }
    template <class T> T* tnt(float x, float y) { return make<T>(x, y); }
    // The hit sound plays once, from where the clown stands and at the priority of its other
    // sounds, fading with the game's falloff.
    void expect_hit_sound_at(const Instance& c) {
        std::vector<AudioVoiceState> hits;
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.sound == snd_enemy_hit) hits.push_back(v);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_TRUE(hits[0].positional);
        EXPECT_EQ(hits[0].x, c.x);
        EXPECT_EQ(hits[0].y, c.y);
        EXPECT_EQ(hits[0].priority, 1);
        EXPECT_EQ(hits[0].falloff_ref, kFalloffRef);
        EXPECT_EQ(hits[0].falloff_max, kFalloffMax);
    }
};

// ---- the walking clowns ----

TEST_F(Clowns, TheyTurnAtLedgesWallsAndTheRoomsSideAndFaceAboutAtTheTurnsEnd) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float x;
        int steps_to_turn; // from its first step
    };
    std::vector<std::string> ledge = kFlat, wall = kFlat, side = kFlat;
    for (auto& r : {8, 9})
        ledge[r].replace(0, 10, std::string(10, '.')); // the floor from x 160
    for (int r = 5; r < 8; ++r)
        wall[r][9] = '#'; // a wall cell up to row 5
    // Walking left at 1 a step from its first step on: the ledge probe x - 8 leaves the floor's
    // first cell (160) at x 167, the wall column is beside the foot cell from x 175, the room's
    // side comes at x 7.
    for (const Walker& k : kWalkers) {
        for (const Case& c : {Case{"ledge", ledge, 200, 34}, Case{"wall", wall, 200, 26},
                              Case{"side", side, 40, 34}}) {
            SCOPED_TRACE(testing::Message() << k.name << " " << c.what);
            level(c.rows);
            ClownWalker* s = clown(k, c.x);
            const int n = step_until(w(), [&] { return s->sprite_index == k.turn; });
            EXPECT_EQ(n, c.steps_to_turn);
            EXPECT_EQ(s->xspeed, 0);
            EXPECT_EQ(s->alarm[0], -1);
            const float x = s->x;
            // It stands through the turn, faces about when it ends and walks on in that step.
            EXPECT_EQ(step_until(w(), [&] { return s->dirx == 1; }), k.turn_frames);
            EXPECT_EQ(s->x, x + 1);
            EXPECT_EQ(s->sprite_index, k.walk);
            EXPECT_EQ(s->alarm[0], 299); // the 300 set at the turn's end, counted in that step
            steps(1);
            EXPECT_EQ(s->x, x + 2);
        }
    }
    // Falling past a wall it only faces about.
    std::vector<std::string> tall = kFlat;
    for (int r = 0; r < 8; ++r)
        tall[r][9] = '#';
    for (const Walker& k : kWalkers) {
        SCOPED_TRACE(k.name);
        level(tall);
        ClownWalker* s = clown(k, 175, 40);
        steps(1);
        EXPECT_EQ(s->dirx, 1);
        EXPECT_EQ(s->sprite_index, k.hurt);
    }
}

TEST_F(Clowns, ThePausesComeAt400ThenOneStepShortOf300AfterEachPause) {
    for (const Walker& k : kWalkers) {
        SCOPED_TRACE(k.name);
        level(kFlat);
        ClownWalker* s = clown(k, 240);
        s->movespeed = 0;
        audio_reset();
        EXPECT_EQ(step_until(w(), [&] { return s->idle == 1; }), 400);
        EXPECT_TRUE(audio_is_playing(snd_clown_walker_pause));
        EXPECT_EQ(s->xspeed, 0);
        EXPECT_EQ(s->sprite_index, k.idle);
        EXPECT_GT(step_until(w(), [&] { return s->idle == 0; }), 0);
        EXPECT_EQ(s->alarm[0], 299);
        // An alarm set in an animation end fires one step early.
        EXPECT_EQ(step_until(w(), [&] { return s->idle == 1; }), 299);
    }
}

TEST_F(Clowns, OnTile17TheyHopAgainAndAgainAndABouncedPauseStopsThePauses) {
    std::vector<std::string> rows = kFlat;
    rows[8] = std::string(30, 'B');
    for (const Walker& k : kWalkers) {
        SCOPED_TRACE(k.name);
        level(rows);
        ClownWalker* s = clown(k, 240);
        s->movespeed = 0;
        s->idle = 1; // a pause under way, its alarm spent
        s->alarm[0] = -1;
        int hops = 0;
        for (int i = 0; i < 600; ++i) {
            steps(1);
            if (s->yspeed == -3) ++hops;
            ASSERT_EQ(s->idle, 0); // no further pause
        }
        EXPECT_GE(hops, 10);
        EXPECT_EQ(s->alarm[0], -1);
    }
}

TEST_F(Clowns, TheFistTakesFourOrEightHitsTheLastWithoutTheHitSound) {
    for (const Walker& k : kWalkers) {
        SCOPED_TRACE(k.name);
        level(kFlat, {{100, kFloorY}});
        still_hero(100);
        ClownWalker* s = clown(k, 300);
        const int id = s->id;
        for (int hit = 1; hit <= k.hp; ++hit) {
            SCOPED_TRACE(hit);
            audio_reset();
            punch(*s);
            steps(1);
            if (hit < k.hp) {
                ASSERT_TRUE(instance_find(id));
                EXPECT_EQ(s->hp, k.hp - hit);
                expect_hit_sound_at(*s);
                EXPECT_EQ(s->sprite_index, k.hurt);
                EXPECT_EQ(s->dirx, -1); // towards the hero
                EXPECT_EQ(s->alarm[0], -1);
                steps(3);
            } else {
                EXPECT_FALSE(instance_find(id));
                EXPECT_FALSE(audio_is_playing(snd_enemy_hit));
                EXPECT_TRUE(audio_is_playing(snd_enemy_death));
                const oEnemyDead* body = first<oEnemyDead>();
                ASSERT_NE(body, nullptr);
                EXPECT_EQ(body->sprite_index, k.body);
                EXPECT_EQ(body->partset, k.sheet);
            }
        }
    }
    // A spent fist passes.
    level(kFlat, {{100, kFloorY}});
    still_hero(100);
    ClownWalker* s = clown(kWater, 300);
    oFist* f = fist_at(s->x, s->y - 20, 1);
    f->used = 1;
    steps(1);
    EXPECT_EQ(s->hp, 4);
}

TEST_F(Clowns, TheHurtAnimationEndsInWalkingAndTheSpawnersFacingIsKept) {
    for (const Walker& k : kWalkers) {
        SCOPED_TRACE(k.name);
        level(kFlat, {{400, kFloorY}});
        still_hero(400);
        ClownWalker* s = clown(k, 200);
        punch(*s);
        steps(1);
        EXPECT_EQ(s->dirx, 1);
        EXPECT_EQ(step_until(w(), [&] { return s->hurt == 0; }), k.hurt_frames);
        EXPECT_EQ(s->sprite_index, k.walk);
        EXPECT_EQ(s->alarm[0], 299);

        level(kFlat);
        global.gendoor = 0;
        auto* sp = make<oAppear_common>(200, kFloorY);
        sp->gen = 5;
        const int kind = KindRegistry::get().find(k.name)->number;
        sp->obj = kind;
        sp->dirx = 1;
        steps(1);
        global.gendoor = 5;
        steps(2); // the spawner makes the clown and is gone
        Instance* made = world().first(kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(instance_get(*made, "dirx").real(), 1);
    }
}

TEST_F(Clowns, TheAttackZoneLiesInFrontUpTo128AndReachesBelowOnlyForTheBigClown) {
    struct Case {
        float dx, dy; // the hero's feet from the clown's, the clown facing left
        bool water, big;
    };
    // The hero's box is 13 px wide (x - 7 to x + 5) and 64 high above his feet.
    for (const Case c :
         {Case{-100, 0, true, true}, Case{40, 0, false, false}, Case{-100, 70, false, true},
          Case{-100, 90, false, false}, Case{-100, -100, true, true}}) {
        for (const Walker& k : kWalkers) {
            SCOPED_TRACE(testing::Message() << k.name << " " << c.dx << "," << c.dy);
            // The clown on a ledge 96 px up, the hero frozen in the air or on the floor below.
            std::vector<std::string> rows = kOpen;
            rows[7].replace(10, 20, std::string(20, '#'));
            level(rows, {{300 + c.dx, 111}});
            still_hero(300 + c.dx, 111 + c.dy);
            ClownWalker* s = clown(k, 300, 111);
            s->movespeed = 0;
            audio_reset();
            steps(2);
            const bool want = &k == &kWalkers[0] ? c.water : c.big;
            EXPECT_EQ(s->attack, want ? 1 : 0);
            if (!want) continue;
            EXPECT_EQ(s->sprite_index, k.attack);
            EXPECT_EQ(s->cooldown, (&k == &kWalkers[0] ? 100 : 200) - 1);
            EXPECT_EQ(audio_is_playing(snd_water_clown_attack), &k == &kWalkers[0]);
        }
    }
    // Without a hero they never attack.
    for (const Walker& k : kWalkers) {
        level(kFlat);
        ClownWalker* s = clown(k, 300);
        for (int i = 0; i < 800; ++i) {
            steps(1);
            ASSERT_EQ(s->attack, 0) << k.name;
        }
    }
}

// ---- the water clown ----

TEST_F(Clowns, TheWaterClownSquirtsAtFrame11AndAgainAfterAHit) {
    level(kFlat, {{200, kFloorY}});
    still_hero(200);
    ClownWalker* s = clown(kWater, 300);
    steps(1);
    ASSERT_EQ(s->attack, 1);
    audio_reset();
    EXPECT_EQ(step_until(w(), [&] { return instance_number<oWaterdrop>() > 0; }), 11);
    EXPECT_TRUE(audio_is_playing(snd_squirt));
    const oWaterdrop* d = first<oWaterdrop>();
    EXPECT_EQ(d->xspeed, -2);
    EXPECT_EQ(d->image_xscale, -1);
    EXPECT_EQ(d->x, s->x - 16);
    EXPECT_EQ(d->y, s->y - 50);
    EXPECT_EQ(d->yspeed, -5);
    EXPECT_EQ(step_until(w(), [&] { return s->attack == 0; }), 32 - 11);
    EXPECT_EQ(s->alarm[0], 299);

    // Hit at frame 5: no drop then, the shot starts over after the hurt animation.
    level(kFlat, {{200, kFloorY}});
    still_hero(200);
    s = clown(kWater, 300);
    steps(6);
    ASSERT_EQ(s->sprite_index, spr_waterclown_shoot);
    punch(*s);
    steps(1);
    EXPECT_EQ(s->attack, 1);
    EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_waterclown_shoot; }), 20);
    EXPECT_EQ(instance_number<oWaterdrop>(), 0);
    EXPECT_EQ(step_until(w(), [&] { return instance_number<oWaterdrop>() > 0; }), 11);
}

// ---- the big clown ----

class BigClownBlow : public Clowns {
  protected:
    // A big clown that has begun its swing at the hero, then the steps up to the blow's frame.
    ClownWalker* swing_to_frame16() {
        level(kFlat, {{200, kFloorY}});
        still_hero(200);
        ClownWalker* s = clown(kBig, 300);
        steps(1);
        EXPECT_EQ(s->sprite_index, spr_bigclown_hammer1);
        steps(16);
        EXPECT_EQ(s->image_index, 16);
        global.screenShake = 0;
        return s;
    }
};

TEST_F(BigClownBlow, TheSwingThenTheRecoveryHoldTheAttack) {
    ClownWalker* s = swing_to_frame16();
    EXPECT_EQ(step_until(w(), [&] { return s->sprite_index == spr_bigclown_hammer2; }), 21 - 16);
    EXPECT_EQ(s->attack, 1);
    EXPECT_EQ(s->alarm[0], -1);
    EXPECT_EQ(step_until(w(), [&] { return s->attack == 0; }), 12);
    EXPECT_EQ(s->alarm[0], 299);
}

TEST_F(BigClownBlow, TheBlowHurtsAHeroOnTheGroundAnywhereAndShakesAHangingOneOff) {
    struct Case {
        const char* what;
        double onGround, ledge;
        bool hurt;
    };
    for (const Case c : {Case{"on the ground, left the zone", 1, 0, true},
                         Case{"in the air", 0, 0, false}, Case{"hanging", 0, 1, false}}) {
        SCOPED_TRACE(c.what);
        ClownWalker* s = swing_to_frame16();
        hero()->x = 20; // far out of the zone
        if (c.ledge == 1) {
            hero()->ledge = 1; // held there by the freeze
        } else {
            hero()->freeze = 0; // a frozen hero is not hurt
            if (c.onGround == 0) hero()->y = 40;
        }
        audio_reset();
        steps(1);
        EXPECT_TRUE(audio_is_playing(snd_heavy_land));
        EXPECT_EQ(global.screenShake, 16);
        EXPECT_EQ(hurt(), c.hurt);
        if (c.ledge == 1) {
            EXPECT_EQ(hero()->ledge, 0);
            EXPECT_EQ(hero()->alarm[4], 10);
        }
        EXPECT_EQ(s->sprite_index, spr_bigclown_hammer1);
    }
}

TEST_F(BigClownBlow, AHitBeforeTheBlowEndsTheAttackAndItStrikesAgainAfterTheHurt) {
    level(kFlat, {{200, kFloorY}});
    still_hero(200);
    ClownWalker* s = clown(kBig, 300);
    steps(6);
    punch(*s);
    steps(1);
    EXPECT_EQ(s->attack, 0);
    EXPECT_EQ(s->cooldown, 0);
    global.screenShake = 0;
    EXPECT_EQ(step_until(w(), [&] { return s->hurt == 0; }), 15);
    EXPECT_EQ(global.screenShake, 0);
    EXPECT_FALSE(hurt());
    steps(1);
    EXPECT_EQ(s->attack, 1);
    EXPECT_EQ(s->sprite_index, spr_bigclown_hammer1);
}

// ---- the TNT clowns ----

TEST_F(Clowns, TheColumnUnderATntClownHasStrictBounds) {
    struct Case {
        float dx, dy; // the hero's feet from the clown
        bool plain, super;
    };
    for (const Case c :
         {Case{0, 100, true, true}, Case{15, 100, true, true}, Case{-15, 100, true, true},
          Case{16, 100, false, true}, Case{-16, 100, false, true}, Case{31, 100, false, true},
          Case{32, 100, false, false}, Case{-32, 100, false, false}, Case{0, 223, true, true},
          Case{0, 224, false, false}, Case{0, 0, false, false}, Case{0, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // The hero stands on a floor at feet 351, the clowns hover `dy` above him.
        std::vector<std::string> rows(24, std::string(30, '.'));
        rows[22] = rows[23] = std::string(30, '#');
        level(rows, {{240 + c.dx, 351}});
        still_hero(240 + c.dx, 351);
        const float cy = 351 - c.dy;
        TntClown* p = tnt<oTntClown>(240, cy);
        TntClown* q = tnt<oTntClownSuper>(240, cy);
        steps(1);
        EXPECT_EQ(p->sprite_index, c.plain ? spr_tntclown_drop : spr_tntclown_idle);
        EXPECT_EQ(p->cooldown, c.plain ? 60 : 0);
        EXPECT_EQ(q->sprite_index, c.super ? spr_tntclown_dropbig : spr_tntclown_idle);
        EXPECT_EQ(q->attack, c.super ? 1 : 0);
    }
}

TEST_F(Clowns, ATntClownChasesTheHeroKeepingItsFacingAtAnEqualXAndStopsAtTheFence) {
    level(kFlat, {{240, kFloorY}});
    still_hero(240, 20); // level with the clown: no attack
    TntClown* p = tnt<oTntClown>(240, 20);
    steps(1);
    EXPECT_EQ(p->dirx, -1);
    EXPECT_NEAR(p->xspeed, 0.1, 1e-9);
    EXPECT_NEAR(p->x, 240.1, 1e-4);
    steps(1);
    EXPECT_EQ(p->dirx, -1); // now to its left
    EXPECT_NEAR(p->xspeed, 0, 1e-9);
    // Its speed is held at 4.
    hero()->x = 460;
    steps(60);
    EXPECT_EQ(p->xspeed, 4);

    // A marker cell from x 320 to 335 fences the hero off: it comes to rest 8 px before it.
    std::vector<std::string> rows = kFlat;
    rows[1][20] = '!';
    level(rows, {{240, kFloorY}});
    still_hero(440, 20);
    p = tnt<oTntClown>(240, 24);
    steps(300);
    // Zeroed once x + 8 lies in the marker cell, after a last move of at most 4.
    const float rest = p->x;
    EXPECT_GE(rest, 320 - 8);
    EXPECT_LT(rest, 320 - 4);
    steps(30);
    EXPECT_EQ(p->x, rest);

    // Without a hero it drifts at its speed until the fence stops it.
    level(rows);
    p = tnt<oTntClown>(100, 24);
    p->xspeed = 2;
    steps(30);
    EXPECT_EQ(p->xspeed, 2);
    EXPECT_NEAR(p->x, 160, 1e-3);
    steps(200);
    EXPECT_EQ(p->xspeed, 0);
    EXPECT_LT(p->x, 320);
}

TEST_F(Clowns, ThePlainTntClownDropsOneBombAtFrame10AndItsCooldownRunsThroughTheHurt) {
    level(kFlat, {{240, kFloorY}});
    still_hero(240);
    TntClown* p = tnt<oTntClown>(240, 40);
    steps(1);
    ASSERT_EQ(p->sprite_index, spr_tntclown_drop);
    EXPECT_EQ(step_until(w(), [&] { return instance_number<oBombDrop>() > 0; }), 10);
    const oBombDrop* b = first<oBombDrop>();
    EXPECT_EQ(b->xspeed, p->dirx);
    EXPECT_EQ(b->image_xscale, p->dirx);
    EXPECT_EQ(step_until(w(), [&] { return p->sprite_index == spr_tntclown_idle; }), 10);
    // A hit now: the next attack comes 60 steps after the last one began, the hurt long over.
    const double left = p->cooldown;
    punch(*p);
    steps(1);
    EXPECT_EQ(p->sprite_index, spr_tntclown_hurt);
    EXPECT_EQ(p->cooldown, left - 1);
    EXPECT_EQ(step_until(w(), [&] { return p->sprite_index == spr_tntclown_drop; }), left - 1);

    // A hit before frame 10 ends the drop without its bomb.
    level(kFlat, {{240, kFloorY}});
    still_hero(240);
    p = tnt<oTntClown>(240, 40);
    steps(5);
    punch(*p);
    steps(30);
    EXPECT_EQ(instance_number<oBombDrop>(), 0);
}

TEST_F(Clowns, TheSuperTntClownsSalvoDropsSevenBombsAfterTheHeroHasGone) {
    std::vector<std::string> rows = kFlat;
    rows[2][18] = '!'; // keeps the clown from following him
    level(rows, {{240, kFloorY}});
    still_hero(240);
    TntClown* q = tnt<oTntClownSuper>(240, 40);
    steps(1);
    ASSERT_EQ(q->attack, 1);
    hero()->x = 400; // beyond the fence, out of the column at once
    std::set<int> bombs;
    for (int i = 0; i < 7 * 32 + 10; ++i) {
        steps(1);
        for (oBombDrop* b : with<oBombDrop>())
            bombs.insert(b->id);
    }
    EXPECT_EQ(bombs.size(), 7u);
    EXPECT_EQ(q->attack, 0);
    EXPECT_EQ(q->droptimes, 0);
    EXPECT_EQ(q->sprite_index, spr_tntclown_idle);
}

TEST_F(Clowns, ATntClownTakesThreeHitsWithTheHitSoundOnTheLastAndIsKnockedBack) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super);
        level(kFlat, {{100, kFloorY}});
        still_hero(100);
        TntClown* c = super ? static_cast<TntClown*>(tnt<oTntClownSuper>(300, 40))
                            : static_cast<TntClown*>(tnt<oTntClown>(300, 40));
        const int id = c->id;
        for (int hit = 1; hit <= 3; ++hit) {
            SCOPED_TRACE(hit);
            audio_reset();
            fist_at(c->x - 4, c->y, 1); // from its left: knocked to the right
            steps(1);
            if (hit < 3) {
                expect_hit_sound_at(*c);
                EXPECT_EQ(c->hp, 3 - hit);
                EXPECT_EQ(c->sprite_index, spr_tntclown_hurt);
                EXPECT_EQ(c->xspeed, 2); // then pulled back towards the hero
                steps(12);
            } else {
                EXPECT_FALSE(instance_find(id));
                EXPECT_TRUE(audio_is_playing(snd_enemy_hit));
                EXPECT_TRUE(audio_is_playing(snd_enemy_death));
                const oEnemyDead* body = first<oEnemyDead>();
                ASSERT_NE(body, nullptr);
                EXPECT_EQ(body->sprite_index, spr_tntclown_hurt);
                EXPECT_EQ(body->partset, super ? 612 : 611);
            }
        }
    }
}

} // namespace
} // namespace kv::test
