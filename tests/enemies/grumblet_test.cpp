// The Grumblets: their shared fist hit, hero contact and drawing, and each kind's movement.
#include "enemies/enemy_dead.h"
#include "enemies/grumblet_eyes.h"
#include "enemies/grumblets.h"
#include "effects/effect.h"
#include "engine/audio.h"
#include "engine/kind.h"
#include "enemy_fixture.h"

namespace kv::test {
namespace {

constexpr float kFeet = kFloorY;  // a Grumblet's origin on the fixture floor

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
};

// ---- family rules ----

TEST_F(Grumblets, OneFistHitLeavesOneBodyFlyingTheFistsWayAndOnePairOfEyes) {
    for (double dir : {1.0, -1.0}) {
        SCOPED_TRACE(dir);
        flat();
        oGrumbletWalk* g = walker(200, kFeet, 1);
        steps(2);
        const float gx = g->x + 1, gy = g->y;  // where it stands when the hit lands
        oFist* f = fist_at(gx, gy - 4, dir);
        steps(1);
        EXPECT_EQ(instance_number<oGrumbletWalk>(), 0);
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(f->returning, 1);
        ASSERT_EQ(instance_number<oEnemyDead>(), 1);
        ASSERT_EQ(instance_number<oGrumbletEyes>(), 1);
        auto* body = first<oEnemyDead>();
        EXPECT_EQ(body->sprite_index, 161);
        EXPECT_FLOAT_EQ(body->hspeed, 10 * dir);
        EXPECT_FLOAT_EQ(body->image_xscale, dir);
        auto* eyes = first<oGrumbletEyes>();
        EXPECT_FLOAT_EQ(eyes->x, body->xstart);
        EXPECT_FLOAT_EQ(eyes->y, body->ystart - 8);
        EXPECT_EQ(eyes->dirx, 1);
        EXPECT_TRUE(audio_is_playing(40));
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

TEST_F(Grumblets, EveryKindIsAnEnemy) {
    for (const char* kind : {"oGrumbletWalk"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(object_is_ancestor(KindRegistry::get().find(kind)->number, kind_of<oEnemy>()));
    }
}

// ---- walking ----

TEST_F(Grumblets, AWalkerWalksAtItsSpeedAndShowsItsPose) {
    struct Case {
        double dirx, movespeed;
        float moved;  // in 10 steps
    };
    for (const Case c : {Case{1, 1, 10}, Case{-1, 1, -10}, Case{1, 2, 20}}) {
        flat();
        oGrumbletWalk* g = walker(200, kFeet, c.dirx);
        g->movespeed = c.movespeed;
        steps(10);
        EXPECT_FLOAT_EQ(g->x, 200 + c.moved);
        EXPECT_FLOAT_EQ(g->y, kFeet);
        EXPECT_EQ(g->sprite_index, 151);
        EXPECT_EQ(g->onGround, 1);
    }
}

TEST_F(Grumblets, AWalkerTurnsAtLedgesButWalksOffOverWater) {
    const std::vector<std::string> ledge = {
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "##########......~~~~~~~~~~~~~~",
        "##########......~~~~~~~~~~~~~~",
    };
    // Over the empty cells from x 160 it turns back while its probe 8 px ahead is there.
    level(ledge, {{20, kFloorY}});
    hero()->freeze = 1;
    oGrumbletWalk* g = walker(140, kFeet, 1);
    float hi = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        hi = std::max(hi, g->x);
    }
    EXPECT_EQ(g->dirx, -1);
    EXPECT_FLOAT_EQ(hi, 153);  // turned at 152, still taking that step's pixel
    EXPECT_FLOAT_EQ(g->y, kFeet);

    // Over water (tiles that are not empty) it does not turn, and drops into the room's bottom.
    const std::vector<std::string> water = {
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "##########~~~~~~~~~~~~~~~~~~~~",
        "##########~~~~~~~~~~~~~~~~~~~~",
    };
    level(water, {{20, kFloorY}});
    hero()->freeze = 1;
    g = walker(140, kFeet, 1);
    steps(40);
    EXPECT_EQ(g->dirx, 1);
    EXPECT_GT(g->y, kFeet);
    EXPECT_EQ(g->sprite_index, 157);
}

TEST_F(Grumblets, AWalkerTurnsAtTheRoomSidesOnlyOnTheGround) {
    flat();
    oGrumbletWalk* g = walker(20, kFeet, -1);
    float lo = 100;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        lo = std::min(lo, g->x);
    }
    EXPECT_FLOAT_EQ(lo, 6);  // turned at 7, once x - 8 < 0, still taking that step's pixel
    EXPECT_EQ(g->dirx, 1);

    // In the air beyond the side it keeps going.
    g = walker(4, 40, -1);
    steps(3);
    EXPECT_EQ(g->dirx, -1);
}

TEST_F(Grumblets, AWalkerTurnsAtWallsAndTwoTurnsInOneStepCancel) {
    const std::vector<std::string> walls = {
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "..............................",
        "..............................", "........#.........B.....#.....", "########################......",
        "########################......",
    };
    level(walls, {{440, 40}});
    hero()->freeze = 1;
    // A solid wall at column 8 (x 128): it turns in the cell beside it.
    oGrumbletWalk* g = walker(170, kFeet, -1);
    float lo = 200;
    for (int i = 0; i < 30; ++i) {
        steps(1);

        lo = std::min(lo, g->x);
    }
    EXPECT_EQ(g->dirx, 1);
    EXPECT_FLOAT_EQ(lo, 158);  // turned at 159, in the cell beside the wall's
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
    EXPECT_EQ(g->sprite_index, 157);
}

TEST_F(Grumblets, AWalkerBouncesOnBounceTilesWithTenPiecesEveryLanding) {
    const std::vector<std::string> pad = {
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "..............................",
        "..............................", "..............................", "############BB################",
        "##############################",
    };
    level(pad, {{440, kFloorY}});
    hero()->freeze = 1;
    oGrumbletWalk* g = walker(200, kFeet, 1);
    g->movespeed = 0;
    int bounces = 0;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        if (g->yspeed == -3.5) {
            ++bounces;
            EXPECT_TRUE(audio_is_playing(179));
        }
    }
    EXPECT_GE(bounces, 2);
    const int pieces = instance_number<oFlyPart>();
    EXPECT_GE(pieces, 10);
    EXPECT_EQ(pieces % 10, 0);
}

}  // namespace
}  // namespace kv::test
