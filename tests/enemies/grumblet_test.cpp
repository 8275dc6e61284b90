// The Grumblets: their shared fist hit, hero contact and drawing, and each kind's movement.
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "enemies/grumblets/grumblets.h"
#include "enemies/hunter.h"
#include "enemies/piranha.h"
#include "enemies/piranha_sender.h"
#include "enemies/shots.h"
#include "enemies/snare.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

constexpr float kFeet = kFloorY; // a Grumblet's origin on the fixture floor

// A state of the hunter: its sprite at a frame, and whether the gun is live in it.
struct HunterState {
    int sprite;
    float frame;
    bool live; // the gun is live: while aiming, and while firing from frame 10
};
constexpr HunterState kHunterStates[] = {
    {175, 0, true}, {176, 10, true}, {176, 9, false}, {173, 0, false}, {174, 0, false},
};

class Grumblets : public EnemyTest {
  protected:
    // A flat floor and a still hero far to the right (a fist needs one).
    void flat() {
        level(kFlat, {{440, kFloorY}});
        hero()->freeze = 1;
    }
    oGrumbletWalk* walker(float x, float y = kFeet, double dirx = -1) {
        auto* g = make<oGrumbletWalk>(x, y);
        g->dirx = dirx;
        return g;
    }
    // A hunter at (200, kFeet) facing right, held in a state: the frame stays, and the flag that
    // goes with the state keeps it from spotting the hero or leaving the state.
    oHunter* held_hunter(const HunterState& s) {
        auto* h = make<oHunter>(200, kFeet);
        h->dirx = 1;
        h->sprite_index = s.sprite;
        h->image_index = s.frame;
        h->image_speed = 0;
        if (s.sprite == spr_hunter_aim || s.sprite == spr_hunter_shoot) h->attack = 1;
        if (s.sprite == spr_hunter_idle) h->cooldown = 1;
        if (s.sprite == spr_hunter_hurt) h->hurt = 1;
        return h;
    }
};

// ---- family rules ----

TEST_F(Grumblets, OneFistHitLeavesOneBodyFlyingTheFistsWayAndOnePairOfEyes) {
    for (double dir : {1.0, -1.0}) {
        SCOPED_TRACE(dir);
        flat();
        oGrumbletWalk* g = walker(200, kFeet, 1);
        steps(2);
        const float gx = g->x + 1, gy = g->y; // where it stands when the hit lands
        oFist* f = fist_at(gx, gy - 4, dir);
        steps(1);
        EXPECT_EQ(instance_number<oGrumbletWalk>(), 0);
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(f->returning, 1);
        ASSERT_EQ(instance_number<oEnemyDead>(), 1);
        ASSERT_EQ(instance_number<oGrumbletEyes>(), 1);
        auto* body = first<oEnemyDead>();
        EXPECT_EQ(body->sprite_index, spr_grumblet_rules_body);
        EXPECT_FLOAT_EQ(body->hspeed, 10 * dir);
        EXPECT_FLOAT_EQ(body->image_xscale, dir);
        auto* eyes = first<oGrumbletEyes>();
        EXPECT_FLOAT_EQ(eyes->x, body->xstart);
        EXPECT_FLOAT_EQ(eyes->y, body->ystart - 8);
        EXPECT_EQ(eyes->dirx, 1);
        EXPECT_TRUE(audio_is_playing(snd_knock));
        EXPECT_EQ(instance_number<oEffect>(), 1);
        (void)gx;
    }
}

TEST_F(Grumblets, AUsedFistPassesAndOneThrowTakesOnlyTheFirstOfTwo) {
    flat();
    walker(200);
    walker(202);
    oFist* f = fist_at(201, kFeet - 4, 1);
    steps(1);
    EXPECT_EQ(instance_number<oGrumbletWalk>(), 1);
    EXPECT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(f->used, 1);
}

TEST_F(Grumblets, TheHeroHurtsOnContactEveryStepButKnocksThemOutInRainbowMode) {
    level(kFlat, {{200, kFloorY}});
    walker(210);
    steps(2);
    EXPECT_TRUE(hurt());
    EXPECT_EQ(instance_number<oGrumbletWalk>(), 1);

    level(kFlat, {{200, kFloorY}});
    hero()->supermode = 1;
    hero()->dirx = -1;
    walker(210);
    steps(2);
    EXPECT_FALSE(hurt());
    EXPECT_EQ(instance_number<oGrumbletWalk>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_FLOAT_EQ(first<oEnemyDead>()->hspeed, -10);
}

TEST_F(Grumblets, EachKindLeavesItsBodyAndEyesWhereItsRulesSay) {
    struct Case {
        const char* kind;
        float eyes_dy;    // from the origin
        double eyes_dirx; // with the Grumblet's dirx -1 and a fist flying right
    };
    for (const Case c : {Case{"oGrumbletWalk", -8, -1}, Case{"oGrumbletChomp", -8, -1},
                         Case{"oGrumbletDash", -8, -1}, Case{"oGrumbletFly", -8, -1},
                         Case{"oGrumbletFlySquare", -8, 0}, Case{"oGrumbletFall", 8, -1}}) {
        SCOPED_TRACE(c.kind);
        level(kFlat, {{40, kFloorY}});
        hero()->freeze = 1;
        Instance* g =
            instance_create_layer(300, 60, "Instances", KindRegistry::get().find(c.kind)->number);
        EXPECT_TRUE(object_is_ancestor(g->object_index, kind_of<oEnemy>()));
        instance_set(*g, "dirx", -1.0);
        if (std::string(c.kind) == "oGrumbletFlySquare") instance_set(*g, "dirx", 0.0);
        fist_at(g->x, g->y, 1);
        const int kind = g->object_index; // g is gone after the step
        steps(1);
        EXPECT_EQ(instance_number(kind), 0);
        ASSERT_EQ(instance_number<oGrumbletEyes>(), 1);
        ASSERT_EQ(instance_number<oEnemyDead>(), 1);
        EXPECT_FLOAT_EQ(first<oEnemyDead>()->hspeed, 10);
        EXPECT_FLOAT_EQ(first<oGrumbletEyes>()->y, first<oEnemyDead>()->ystart + c.eyes_dy);
        EXPECT_EQ(first<oGrumbletEyes>()->dirx, c.eyes_dirx);
    }
}

TEST_F(Grumblets, TheSpawnerHandsOverItsDirectionOnlyWhenItHasOne) {
    for (double dirx : {0.0, 1.0}) {
        level(kFlat, {{40, kFloorY}});
        hero()->freeze = 1;
        Instance* sp = instance_create_layer(300, 60, "Instances",
                                             KindRegistry::get().find("oAppear_common")->number);
        instance_set(*sp, "dirx", dirx);
        instance_set(*sp, "yspeed", -2.0);
        instance_set(*sp, "obj", static_cast<double>(kind_of<oGrumbletWalk>()));
        steps(2);
        oGrumbletWalk* g = first<oGrumbletWalk>();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->dirx, dirx == 0 ? -1 : 1);
    }
}

// ---- walking ----

TEST_F(Grumblets, AWalkerWalksAtItsSpeedAndShowsItsPose) {
    struct Case {
        double dirx, movespeed;
        float moved; // in 10 steps
    };
    for (const Case c : {Case{1, 1, 10}, Case{-1, 1, -10}, Case{1, 2, 20}}) {
        flat();
        oGrumbletWalk* g = walker(200, kFeet, c.dirx);
        g->movespeed = c.movespeed;
        steps(10);
        EXPECT_FLOAT_EQ(g->x, 200 + c.moved);
        EXPECT_FLOAT_EQ(g->y, kFeet);
        EXPECT_EQ(g->sprite_index, spr_grumblet_walk);
        EXPECT_EQ(g->onGround, 1);
    }
}

TEST_F(Grumblets, AWalkerTurnsAtLedgesButWalksOffOverWater) {
    std::vector<std::string> ledge = kFlat;
    ledge[8] = ledge[9] = "##########......~~~~~~~~~~~~~~";
    // Over the empty cells from x 160 it turns back while its probe 8 px ahead is there.
    level(ledge, {{20, kFloorY}});
    hero()->freeze = 1;
    oGrumbletWalk* g = walker(140, kFeet, 1);
    float hi = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        hi = std::max<float>(hi, g->x);
    }
    EXPECT_EQ(g->dirx, -1);
    EXPECT_FLOAT_EQ(hi, 153); // turned at 152, still taking that step's pixel
    EXPECT_FLOAT_EQ(g->y, kFeet);

    // Over water (tiles that are not empty) it does not turn, and drops into the room's bottom.
    std::vector<std::string> water = kFlat;
    water[8] = water[9] = "##########~~~~~~~~~~~~~~~~~~~~";
    level(water, {{20, kFloorY}});
    hero()->freeze = 1;
    g = walker(140, kFeet, 1);
    steps(40);
    EXPECT_EQ(g->dirx, 1);
    EXPECT_GT(g->y, kFeet);
    EXPECT_EQ(g->sprite_index, spr_grumblet_fly);
}

// A floor of jump-through tiles holds a walker as solid ground does: it lands on it, walks along
// it and turns at its end.
TEST_F(Grumblets, AWalkerStandsAndWalksOnJumpThroughTiles) {
    std::vector<std::string> rows = kFlat;
    rows[5] = "..........==========..........";
    level(rows, {{440, kFloorY}});
    hero()->freeze = 1;
    constexpr float kPlatformFeet = 5 * 16 - 1;
    oGrumbletWalk* g = walker(220, kPlatformFeet - 20, 1);
    steps(20);
    EXPECT_FLOAT_EQ(g->y, kPlatformFeet) << "landed on the platform";
    EXPECT_EQ(g->onGround, 1);
    float hi = 0;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        hi = std::max<float>(hi, g->x);
    }
    EXPECT_FLOAT_EQ(g->y, kPlatformFeet);
    EXPECT_LT(hi, 320) << "turned at the platform's end";
    EXPECT_EQ(g->sprite_index, spr_grumblet_walk);
}

TEST_F(Grumblets, AWalkerTurnsAtTheRoomSidesOnlyOnTheGround) {
    flat();
    oGrumbletWalk* g = walker(20, kFeet, -1);
    float lo = 100;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        lo = std::min<float>(lo, g->x);
    }
    EXPECT_FLOAT_EQ(lo, 6); // turned at 7, once x - 8 < 0, still taking that step's pixel
    EXPECT_EQ(g->dirx, 1);

    // In the air beyond the side it keeps going.
    g = walker(4, 40, -1);
    steps(3);
    EXPECT_EQ(g->dirx, -1);
}

TEST_F(Grumblets, AWalkerTurnsAtWallsAndTwoTurnsInOneStepCancel) {
    std::vector<std::string> walls = kFlat;
    walls[7] = "........#.........B.....#.....";
    walls[8] = walls[9] = "########################......";
    level(walls, {{440, 40}});
    hero()->freeze = 1;
    // A solid wall at column 8 (x 128): it turns in the cell beside it.
    oGrumbletWalk* g = walker(170, kFeet, -1);
    float lo = 200;
    for (int i = 0; i < 30; ++i) {
        steps(1);

        lo = std::min<float>(lo, g->x);
    }
    EXPECT_EQ(g->dirx, 1);
    EXPECT_FLOAT_EQ(lo, 158); // turned at 159, in the cell beside the wall's
    // A bounce wall (17) turns it too.
    g = walker(270, kFeet, 1);
    steps(30);
    EXPECT_EQ(g->dirx, -1);
    // A wall over the drop at the floor's end (column 24): walking right at 17 px a step it comes
    // to x 376, where the wall beside its cell and the empty cell 8 px ahead both turn it, and
    // the two turns undo each other, so it goes on the same way.
    g = walker(359, kFeet, 1);
    g->movespeed = 17;
    steps(2);
    EXPECT_FLOAT_EQ(g->x, 393);
    EXPECT_EQ(g->dirx, 1);
}

TEST_F(Grumblets, AFallingWalkerCapsItsSpeedAndShowsTheAirPose) {
    std::vector<std::string> deep(40, std::string(30, '.'));
    deep.back() = std::string(30, '#');
    level(deep, {{440, 40}});
    hero()->freeze = 1;
    oGrumbletWalk* g = walker(200, 20, 1);
    double top = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        top = std::max(top, g->yspeed);
    }
    EXPECT_NEAR(top, 4.2, 1e-9);
    EXPECT_EQ(g->sprite_index, spr_grumblet_fly);
}

// Both bounce tiles throw it up: the bouncy block (B) and the bouncy platform (b).
TEST_F(Grumblets, AWalkerBouncesOnBounceTilesWithTenPiecesEveryLanding) {
    for (const char* tiles : {"BB", "bb"}) {
        SCOPED_TRACE(tiles);
        std::vector<std::string> pad = kFlat;
        pad[8] = "############" + std::string(tiles) + "################";
        level(pad, {{440, kFloorY}});
        hero()->freeze = 1;
        oGrumbletWalk* g = walker(200, kFeet, 1);
        g->movespeed = 0;
        int bounces = 0;
        for (int i = 0; i < 120; ++i) {
            steps(1);
            if (g->yspeed == -3.5) {
                ++bounces;
                EXPECT_TRUE(audio_is_playing(snd_bounce));
            }
        }
        EXPECT_GE(bounces, 2) << "no bounce on the tiles " << tiles;
        const int pieces = instance_number<oFlyPart>();
        EXPECT_GE(pieces, 10);
        EXPECT_EQ(pieces % 10, 0);
    }
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

// ---- the other kinds ----

TEST_F(Grumblets, AChomperTakesOffTheStepAfterNoticingTheHeroAboveAndBites) {
    // The hero on a ledge above it; the chomper on the floor below.
    std::vector<std::string> rows = kFlat;
    rows[3] = "..........=====...............";
    level(rows, {{200, 47}});
    hero()->freeze = 1;
    auto* g = make<oGrumbletChomp>(200, kFeet);
    steps(1); // lands and notices the hero: the take-off that its own standing stage undoes
    EXPECT_EQ(g->alert, 1);
    EXPECT_EQ(g->jump, 0);
    EXPECT_EQ(g->sprite_index, spr_grumblet_idle);
    steps(1); // now off the ground: the real take-off
    EXPECT_EQ(g->jump, 1);
    EXPECT_EQ(g->sprite_index, spr_grumblet_mouth);
    EXPECT_LT(g->y, kFeet);
    steps(14);
    EXPECT_EQ(g->sprite_index, spr_grumblet_mouth);
    steps(1); // the bite 15 steps after the last take-off stage
    EXPECT_EQ(g->sprite_index, spr_grumblet_chomp);
    EXPECT_TRUE(audio_is_playing(snd_snap));
    int guard = 0;
    while (g->onGround == 0 && guard++ < 200)
        steps(1);
    EXPECT_FLOAT_EQ(g->y, kFeet);
}

TEST_F(Grumblets, ADasherHopsOnceAndDashesTheWayItFacedAtTheHop) {
    level(kFlat, {{200, kFloorY}});
    hero()->freeze = 1;
    auto* g = make<oGrumbletDash>(230, 140); // below the hero's feet: he is in its box
    steps(1);
    EXPECT_EQ(g->jump, 1);
    EXPECT_EQ(g->dirx, -1);
    EXPECT_EQ(g->sprite_index, spr_grumblet_mouth);
    steps(40);
    EXPECT_EQ(g->sprite_index, spr_grumblet_dash); // the dash pose 40 steps after the hop
    const float top = g->y;
    hero()->x = 400; // the hero running past is not followed
    // Alarm 5 is set in alarm 4: under the engine's rule it fires 4 steps later, not the 5 that
    // a count from the setting step gives.
    steps(3);
    EXPECT_EQ(g->xspeed, 0);
    steps(1);
    EXPECT_FLOAT_EQ(g->xspeed, -6);
    EXPECT_TRUE(audio_is_playing(snd_dash));
    steps(10);
    EXPECT_FLOAT_EQ(g->y, top); // it never falls
}

TEST_F(Grumblets, AFlierSleepsUntilTheViewComesNearThenBobsAboutItsStartHeight) {
    std::vector<std::string> wide(10, std::string(100, '.'));
    wide[8] = wide[9] = std::string(100, '#');
    for (int r = 0; r < 8; ++r)
        wide[r][20] = '!';
    level(wide, {{40, kFloorY}});
    hero()->freeze = 1;
    auto* far = make<oGrumbletFly>(1400, 64);
    auto* near = make<oGrumbletFly>(200, 64);
    near->dirx = 1;
    steps(1);
    EXPECT_EQ(far->sleepOutsideView, 1);
    EXPECT_FLOAT_EQ(far->x, 1400);
    EXPECT_EQ(near->sleepOutsideView, 0);
    EXPECT_FLOAT_EQ(near->x, 200); // the waking step: 3 down, none sideways
    EXPECT_FLOAT_EQ(near->y, 67);
    float lo = 64, hi = 64;
    for (int i = 0; i < 130; ++i) {
        steps(1);
        lo = std::min<float>(lo, near->y);
        hi = std::max<float>(hi, near->y);
    }
    EXPECT_FLOAT_EQ(hi, 64 + 24);
    EXPECT_FLOAT_EQ(lo, 64 - 24);
    EXPECT_EQ(near->dirx, -1); // turned at the marker column at x 320
    EXPECT_FLOAT_EQ(far->x, 1400);
}

TEST_F(Grumblets, ASquareFlierCirclesItsEnclosureClockwise) {
    std::vector<std::string> box(10, std::string(30, '.'));
    for (int c = 2; c <= 8; ++c)
        box[1][c] = box[7][c] = '!';
    for (int r = 1; r <= 7; ++r)
        box[r][2] = box[r][8] = '!';
    level(box, {{400, 100}});
    hero()->freeze = 1;
    auto* g = make<oGrumbletFlySquare>(80, 60);
    g->square = 1;
    g->dirx = 1;
    std::vector<std::pair<double, double>> seen;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        if (seen.empty() || seen.back() != std::make_pair(g->dirx, g->diry))
            seen.emplace_back(g->dirx, g->diry);
    }
    ASSERT_GE(seen.size(), 4u);
    const std::vector<std::pair<double, double>> order = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i], order[i]) << i;
}

TEST_F(Grumblets, AFallerDropsThirtyStepsAfterTheHeroPassesBelowAndBecomesAWalker) {
    level(kFlat, {{300, kFloorY}});
    hero()->freeze = 1;
    auto* g = make<oGrumbletFall>(300, 40);
    steps(1);
    EXPECT_EQ(g->fall, 1);
    EXPECT_FLOAT_EQ(g->x, 301);
    steps(29);
    EXPECT_EQ(g->image_yscale, 1);
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_snap));
    EXPECT_EQ(g->image_yscale, -1);
    int guard = 0;
    while (instance_number<oGrumbletFall>() && guard++ < 200)
        steps(1);
    ASSERT_EQ(instance_number<oGrumbletWalk>(), 1);
    EXPECT_EQ(first<oGrumbletWalk>()->dirx, 1); // the hero at its x: facing right
    EXPECT_FALSE(hurt());
}

// The faller's sway pulls its angle back towards 0; an angle within the tolerance of 0 is not
// pulled either way.
TEST_F(Grumblets, AFallersSwayLeavesAnAngleAtNoneUnpulled) {
    level(kFlat, {{100, kFloorY}});
    hero()->freeze = 1;
    auto* g = make<oGrumbletFall>(300, 40);
    for (double angle : {0.000004, -0.000004}) {
        g->t = angle;
        g->tp = 0.5;
        g->step();
        EXPECT_NEAR(g->tp, 0.5, 1e-12) << angle;
    }
    g->t = 0.0001;
    g->tp = 0.5;
    g->step();
    EXPECT_LT(g->tp, 0.5) << "past the tolerance it is pulled";
}

TEST_F(Grumblets, AHunterSpotsTheHeroAimsAndFiresAtTheMuzzle) {
    level(kFlat, {{300, kFloorY}});
    hero()->freeze = 1;
    auto* h = make<oHunter>(200, kFeet); // facing left, the hero behind it
    steps(1);
    EXPECT_EQ(h->dirx, 1);
    EXPECT_EQ(h->attack, 1);
    EXPECT_EQ(h->sprite_index, spr_hunter_aim);
    int guard = 0;
    while (!instance_number<oBullet>() && guard++ < 100)
        steps(1);
    ASSERT_EQ(instance_number<oBullet>(), 1);
    EXPECT_FLOAT_EQ(first<oBullet>()->xstart, 251);
    EXPECT_EQ(first<oBullet>()->dirx, 1);
}

TEST_F(Grumblets, ThreePlainFistHitsKillAHunter) {
    level(kFlat, {{40, kFloorY}});
    hero()->freeze = 1;
    auto* h = make<oHunter>(300, kFeet);
    const int id = h->id;
    for (int hit = 1; hit <= 3; ++hit) {
        fist_at(300, kFeet - 10, 1);
        steps(1);
        if (hit < 3) {
            ASSERT_TRUE(instance_find(id));
            EXPECT_EQ(h->hp, 3 - hit);
            EXPECT_EQ(h->sprite_index, spr_hunter_hurt);
            EXPECT_EQ(h->hurt, 1);
        }
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        steps(1);
    }
    EXPECT_FALSE(instance_find(id));
    EXPECT_EQ(instance_number<oEnemyDead>(), 1);
}

TEST_F(Grumblets, OnlyTheLiveGunsMuzzleHurtsTheHero) {
    for (const HunterState& s : kHunterStates) {
        SCOPED_TRACE(testing::Message() << s.sprite << " frame " << s.frame);
        level(kFlat, {{250, kFloorY}}); // in the muzzle box (x 230 to 245), clear of the body
        held_hunter(s);
        steps(1);
        EXPECT_EQ(hurt(), s.live);
    }
}

TEST_F(Grumblets, TheLiveGunSendsTheFistBackBeforeItCanHitTheBody) {
    for (const HunterState& s : kHunterStates) {
        SCOPED_TRACE(testing::Message() << s.sprite << " frame " << s.frame);
        level(kFlat, {{440, kFloorY}}); // out of sight
        hero()->freeze = 1;
        audio_stop_all();
        oHunter* h = held_hunter(s);
        oFist* f = fist_at(226, kFeet - 30, -1); // over the muzzle and the body's front
        steps(1);
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(f->returning, 1);
        EXPECT_EQ(h->hp, s.live ? 3 : 2);
        EXPECT_EQ(audio_is_playing(snd_fist_bounce), s.live);
        EXPECT_EQ(audio_is_playing(snd_hit), !s.live);
        EXPECT_EQ(instance_number<oEffect>(), 1);
    }
}

TEST_F(Grumblets, AfterAShotTheHunterRestsFromIdleFrame20UntilTheIdleEnds) {
    level(kFlat, {{300, kFloorY}}); // in sight all along
    hero()->freeze = 1;
    auto* h = make<oHunter>(200, kFeet);
    int guard = 0;
    while (h->sprite_index != spr_hunter_shoot && guard++ < 100)
        steps(1);
    while (h->sprite_index == spr_hunter_shoot && guard++ < 200)
        steps(1);
    ASSERT_EQ(h->sprite_index, spr_hunter_idle);
    EXPECT_EQ(h->image_index, 20);
    EXPECT_EQ(h->cooldown, 1);
    EXPECT_EQ(h->attack, 0);
    // Frames 20 to 67 at one a step; the step in which the idle ends aims again.
    int rest = 0;
    while (h->attack == 0 && rest < 200) {
        steps(1);
        ++rest;
    }
    EXPECT_EQ(rest, 48);
    EXPECT_EQ(h->sprite_index, spr_hunter_aim);
    EXPECT_EQ(h->cooldown, 0);
}

TEST_F(Grumblets, TheIdleHunterCleansHisGunAtFrame35AndStopsWhenHeSpotsTheHero) {
    level(kFlat, {{440, kFloorY}}); // out of sight
    hero()->freeze = 1;
    auto* h = make<oHunter>(200, kFeet);
    steps(34);
    EXPECT_EQ(h->image_index, 34);
    EXPECT_FALSE(audio_is_playing(snd_hunter_clean));
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_hunter_clean));
    EXPECT_GE(h->sndClean, 0);
    hero()->x = 300;
    steps(1);
    EXPECT_EQ(h->attack, 1);
    EXPECT_FALSE(audio_is_playing(snd_hunter_clean));
    EXPECT_TRUE(audio_is_playing(snd_lose));
}

TEST_F(Grumblets, ASenderLaunchesWithinAHundredStepsThenEveryLoopTime) {
    level(kFlat, {{40, kFloorY}});
    hero()->freeze = 1;
    auto* s = make<oPiranhaSender>(300, 200);
    s->loopTime = 20;
    int first_launch = -1;
    for (int i = 1; i <= 100 && first_launch < 0; ++i) {
        steps(1);
        if (instance_number<oPiranha>()) first_launch = i;
    }
    ASSERT_GT(first_launch, 0);
    steps(20);
    EXPECT_EQ(instance_number<oPiranha>(), 2);
}

TEST_F(Grumblets, ASnareWaitsUntilTheHeroLandsOnItThenThrowsHimAndWalks) {
    level(kFlat, {{40, kFloorY}});
    hero()->freeze = 1;
    auto* s = make<oSnare>(200, kFeet);
    steps(30);
    EXPECT_FLOAT_EQ(s->x, 200);
    EXPECT_EQ(s->move, 0);
    hero()->x = 200;
    hero()->y = kFeet - 45;
    hero()->yspeed = 1;
    hero()->heli = 1;
    steps(1);
    EXPECT_EQ(s->move, 1);
    EXPECT_EQ(s->sprite_index, spr_snare_bounce);
    EXPECT_EQ(hero()->yspeed, -6);
    EXPECT_EQ(hero()->sprite_index, spr_player_jump_run);
    EXPECT_EQ(hero()->heli, 0);
    EXPECT_TRUE(audio_is_playing(snd_snare_bounce));
    hero()->x = 40;
    hero()->y = kFloorY;
    steps(80);
    EXPECT_LT(s->x, 200); // walking left after the bounce animation
}

TEST_F(Grumblets, AWalkingSnareTurnsAtALedgeAWallAndTheRoomsEdge) {
    std::vector<std::string> ledge = kFlat, wall = kFlat;
    for (int c = 0; c < 5; ++c)
        ledge[8][static_cast<size_t>(c)] = ledge[9][static_cast<size_t>(c)] = '.';
    wall[5][4] = wall[6][4] =
        '#'; // at head height: the snare's feet would climb a wall on the ground
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float turns_at; // where it stands while it turns
    };
    // Walking left at 1 a step. The ledge: the ground 8 ahead and 8 down is gone once x - 8 is
    // left of 80. The wall (x 64 to 79, one and two rows above the foot row): it is in the
    // column beside the snare's own cell once that cell is column 5 (x 80 to 95). The edge:
    // once x - 8 is below 0.
    const Case cases[] = {{"ledge", ledge, 87}, {"wall", wall, 95}, {"room edge", kFlat, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(c.rows, {{440, kFloorY}});
        hero()->freeze = 1;
        auto* s = make<oSnare>(120, kFeet);
        s->move = 1;
        s->sprite_index = spr_snare_walk;
        float least = s->x;
        int guard = 0;
        while (s->sprite_index != spr_snare_turn && guard++ < 200) {
            steps(1);
            least = std::min<float>(least, s->x);
        }
        ASSERT_EQ(s->sprite_index, spr_snare_turn);
        EXPECT_EQ(s->x, c.turns_at);
        EXPECT_EQ(least, c.turns_at);
        EXPECT_EQ(s->xspeed, 0);
        // It stands through the turn, then walks back the other way.
        while (s->sprite_index == spr_snare_turn && guard++ < 300) {
            steps(1);
            if (s->sprite_index == spr_snare_turn) {
                EXPECT_EQ(s->x, c.turns_at);
            }
        }
        EXPECT_EQ(s->dirx, 1);
        steps(5);
        EXPECT_GT(s->x, c.turns_at);
    }
}

TEST_F(Grumblets, TheFistPassesTheSnare) {
    level(kFlat, {{40, kFloorY}});
    hero()->freeze = 1;
    auto* s = make<oSnare>(200, kFeet);
    oFist* f = fist_at(200, kFeet - 10, 1);
    steps(1);
    EXPECT_EQ(f->used, 0);
    EXPECT_EQ(s->move, 0);
}

} // namespace
} // namespace kv::test
