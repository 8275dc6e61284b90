// The small trailwarden (sight, duck, strike) and the flower trailwarden.
#include "common/zone_edges.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/trailwardens/trailwardens.h"
#include "enemy_fixture.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

class SmallOnes : public EnemyTest {
  protected:
    void flat(float hero_x = 24) { level(kFlat, {{hero_x, kFloorY}}); }
    oTrailwardenSmall* small(float x, float y = kFloorY, double dirx = -1) {
        auto* t = make<oTrailwardenSmall>(x, y);
        t->dirx = dirx;
        return t;
    }
    oTrailwardenFlower* flower(float x, float y = kFloorY, double dirx = -1) {
        auto* t = make<oTrailwardenFlower>(x, y);
        t->dirx = dirx;
        return t;
    }
};

// ---- the small trailwarden ----

TEST_F(SmallOnes, ItSeesTheHeroAheadWithinRangeAndNotTooFarBelow) {
    struct Case {
        float dx, dy; // the hero from its origin
        double dirx;
        double alert;
    };
    for (const Case c :
         {Case{-100, 0, -1, 1}, Case{100, 0, -1, 0}, Case{100, 0, 1, 1}, Case{0, 0, 1, 1},
          Case{0, 0, -1, 1}, Case{-140, 0, -1, 1}, Case{-150, 0, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " facing " << c.dirx);
        flat(300 + c.dx);
        hero()->freeze = 1;
        hero()->y += c.dy;
        oTrailwardenSmall* t = small(300, kFloorY, c.dirx);
        t->movespeed = 0;
        steps(2);
        EXPECT_EQ(t->alert, c.alert);
    }
    // On a step 16 px above the hero's floor it sees him; 32 px above, not.
    for (int rise : {16, 32}) {
        SCOPED_TRACE(rise);
        std::vector<std::string> rows = kFlat;
        for (int c = 15; c < 30; ++c)
            for (int r = 8 - rise / 16; r < 8; ++r)
                rows[r][c] = '#';
        level(rows, {{200, kFloorY}});
        hero()->freeze = 1;
        oTrailwardenSmall* t = small(300, kFloorY - static_cast<float>(rise));
        t->movespeed = 0;
        steps(2);
        EXPECT_EQ(t->alert, rise == 16 ? 1 : 0);
    }
}

TEST_F(SmallOnes, ItDucksWhileAFistFliesStaysAlertAndGetsUpWithItsMaskBack) {
    flat(200);
    hero()->freeze = 1;
    oTrailwardenSmall* t = small(300);
    steps(2);
    ASSERT_EQ(t->alert, 1);
    oFist* f = fist_at(40, 40, 1);
    steps(1);
    EXPECT_EQ(t->dodge, 1);
    EXPECT_EQ(t->mask_index, mask_enemy_low);
    EXPECT_EQ(t->sprite_index, spr_twsmall_dodge);
    EXPECT_EQ(t->alarm[0], -1);
    hero()->x = 20; // out of sight: still alert while ducking
    steps(20);
    EXPECT_EQ(t->alert, 1);
    EXPECT_EQ(t->dodge, 1);
    EXPECT_GE(t->image_index, 3); // the duck repeats from frame 3
    f->instance_destroy();
    steps(1);
    EXPECT_EQ(t->dodge, 0);
    EXPECT_EQ(t->dodgeOut, 1);
    EXPECT_EQ(t->sprite_index, spr_twsmall_dodge_out);
    EXPECT_EQ(t->mask_index, mask_enemy_low);
    EXPECT_EQ(step_until(w(), [&] { return t->dodgeOut == 0; }), 3);
    EXPECT_EQ(t->mask_index, mask_enemy);
    EXPECT_EQ(t->alarm[0], 299);
}

TEST_F(SmallOnes, ADuckStartedInTheSameStepWinsOverTheStrike) {
    flat(260);
    hero()->freeze = 1;
    oTrailwardenSmall* t = small(300);
    fist_at(40, 40, 1);
    steps(1);
    EXPECT_EQ(t->dodge, 1);
    EXPECT_EQ(t->attack, 0);
}

TEST_F(SmallOnes, TheStrikeSweepsOutTo73HurtingTheHeroAndKnocksAFistBack) {
    flat(300 - 68);
    oTrailwardenSmall* t = small(300);
    steps(1);
    ASSERT_EQ(t->attack, 1);
    ASSERT_EQ(t->sprite_index, spr_twsmall_attack);
    // The hero's box starts 61 px ahead: the point reaches it with the reach of 60 at frame 20.
    for (int f = 1; f < 20; ++f) {
        steps(1);
        ASSERT_FALSE(hurt()) << f;
    }
    steps(1);
    EXPECT_EQ(t->image_index, 20);
    EXPECT_TRUE(hurt());

    // A fist in the sweep is sent back, with sound snd_fist_bounce and no damage.
    flat(40);
    hero()->freeze = 1;
    t = small(300);
    t->attack = 1;
    t->sprite_index = spr_twsmall_attack;
    t->image_index = 14;
    oFist* fist = fist_at(300 - 73, kFloorY - 24, 1);
    const int sent_at = step_until(
        w(), [&] { return fist->used == 1; }, 20);
    EXPECT_GT(t->image_index, 14); // the point left the origin after the wind-up
    EXPECT_GT(sent_at, 0);
    EXPECT_EQ(fist->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(t->hp, 2);
    EXPECT_EQ(t->attack, 1);
}

// At frame 23 the strike's point stands 73 ahead of it and 24 up, a circle of radius 3: the
// hero's box just inside its edge is hurt, a pixel further out it is not, facing either way.
TEST_F(SmallOnes, TheStrikesPointHurtsOnlyWithinItsEdgesFacingEitherWay) {
    for (double dirx : {-1.0, 1.0}) {
        SCOPED_TRACE(dirx);
        flat(40);
        oTrailwardenSmall* t = small(300, kFloorY, dirx);
        t->attack = 1;
        t->sprite_index = spr_twsmall_attack;
        t->image_index = 23;
        expect_zone_edges(*hero(), HurtCircle{300 + 73 * dirx, kFloorY - 24, 3},
                          [&] { t->step(); });
        EXPECT_EQ(t->image_index, 23);
    }
}

TEST_F(SmallOnes, EveryTurnFlipsItOnAOneCellPlatformTheFacingFlipsEveryStep) {
    std::vector<std::string> cell(10, std::string(30, '.'));
    cell[8][10] = '#';
    cell[9] = std::string(30, '#');
    level(cell, {{24, kFloorY + 16}});
    hero()->freeze = 1;
    oTrailwardenSmall* t =
        small(186); // its box's left edge on the cell, both probes over empty cells
    steps(1);
    ASSERT_EQ(t->sprite_index, spr_twsmall_turn);
    double last = t->dirx;
    float frame = t->image_index;
    for (int i = 0; i < 10; ++i) {
        steps(1);
        EXPECT_EQ(t->dirx, -last);
        EXPECT_EQ(t->sprite_index, spr_twsmall_turn);
        EXPECT_GT(t->image_index, frame); // the animation runs on, never restarted
        last = t->dirx;
        frame = t->image_index;
    }
    EXPECT_FLOAT_EQ(t->x, 186);
    EXPECT_FLOAT_EQ(t->y, 127);
}

TEST_F(SmallOnes, ABounceEndsItsActions) {
    std::vector<std::string> rows = kFlat;
    rows[8][18] = 'B';
    flat();
    level(rows, {{24, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenSmall* t = small(296);
    t->attack = 1;
    t->dodge = 1;
    t->mask_index = mask_enemy_low;
    steps(1);
    EXPECT_FLOAT_EQ(t->yspeed, -3);
    EXPECT_EQ(t->attack, 0);
    EXPECT_EQ(t->dodge, 0);
    EXPECT_EQ(t->mask_index, mask_enemy);
    EXPECT_EQ(t->alarm[0], 300);
}

TEST_F(SmallOnes, AHitPushesItOverALedgeOrAgainstAWallAndASecondHitRestartsTheHurt) {
    std::vector<std::string> rows = kFlat;
    for (int c = 0; c < 10; ++c)
        rows[8][c] = rows[9][c] = '.';
    level(rows, {{400, kFloorY}});
    hero()->freeze = 1;
    oTrailwardenSmall* t = small(168);
    steps(1);
    fist_at(t->x + 8, t->y - 10, -1);
    steps(1);
    EXPECT_EQ(t->hp, 1);
    EXPECT_EQ(t->dirx, 1); // turned to the hero
    EXPECT_EQ(t->xspeed, -1);
    steps(10);
    EXPECT_EQ(t->image_index, 10);
    fist_at(t->x + 8, t->y - 10, -1);
    hero()->x = 20;
    steps(1);
    EXPECT_EQ(instance_number<oTrailwardenSmall>(), 0); // the second hit kills
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_twsmall_hurt);
    EXPECT_EQ(first<oEnemyDead>()->dirx, -1); // turned to the hero again

    std::vector<std::string> wall = kFlat;
    for (int r = 5; r <= 7; ++r)
        wall[r][9] = '#';
    level(wall, {{400, kFloorY}});
    hero()->freeze = 1;
    t = small(180, kFloorY, 1);
    t->hp = 3;
    steps(1);
    fist_at(t->x + 8, t->y - 10, -1);
    steps(10);
    EXPECT_EQ(t->xspeed, 0);
    EXPECT_FLOAT_EQ(t->x, 175); // the foot cell beside the wall
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    fist_at(t->x + 8, t->y - 10, -1);
    steps(1);
    EXPECT_EQ(t->hp, 1);
    EXPECT_EQ(t->image_index, 0);
}

TEST_F(SmallOnes, ASmallOneFallingOutOfTheRoomGoesOnExisting) {
    std::vector<std::string> rows(10, std::string(30, '.'));
    level(rows, {{24, 40}});
    hero()->freeze = 1;
    oTrailwardenSmall* t = small(200, 100);
    steps(200);
    EXPECT_EQ(instance_number<oTrailwardenSmall>(), 1);
    EXPECT_GT(t->y, 160 + 200);
}

// ---- the flower trailwarden ----

TEST_F(SmallOnes, TheFlowerIdlesOnItsAlarmAndFlipsAtOnceAtLedgesAndWalls) {
    flat();
    hero()->freeze = 1;
    oTrailwardenFlower* t = flower(300);
    EXPECT_EQ(t->alarm[0], 200);
    t->alarm[0] = 2;
    steps(2);
    EXPECT_EQ(t->idle, 1);
    EXPECT_EQ(t->sprite_index, spr_twflower_idle);
    EXPECT_EQ(step_until(w(), [&] { return t->idle == 0; }), 48);
    EXPECT_EQ(t->alarm[0], 199);

    std::vector<std::string> rows = kFlat;
    for (int c = 15; c < 30; ++c)
        rows[8][c] = rows[9][c] = '.';
    for (int r = 0; r <= 7; ++r)
        rows[r][2] = '#';
    level(rows, {{120, kFloorY}});
    hero()->freeze = 1;
    t = flower(220, kFloorY, 1);
    step_until(
        w(), [&] { return t->dirx == -1; }, 400);
    EXPECT_FLOAT_EQ(t->x, 233);                    // flipped at 232, keeping that step's pixel
    EXPECT_EQ(t->sprite_index, spr_twflower_walk); // no turning animation
    // Idle at the ledge it still flips.
    t->dirx = 1;
    t->idle = 1;
    t->xspeed = 0;
    steps(1);
    EXPECT_EQ(t->dirx, -1);
    t->idle = 0;
    step_until(
        w(), [&] { return t->dirx == 1; }, 400);
    EXPECT_LT(t->x, 64);

    // In the air beside a wall.
    level(rows, {{120, kFloorY}});
    hero()->freeze = 1;
    t = flower(60, 60, -1);
    steps(1);
    EXPECT_EQ(t->dirx, 1);
    EXPECT_EQ(t->sprite_index, spr_twflower_hurt);
}

TEST_F(SmallOnes, TheFlowersPushGoesOverLedgesStopsAtWallsAndASecondHitDoesNotRestart) {
    flat(400);
    hero()->freeze = 1;
    oTrailwardenFlower* t = flower(300);
    t->hp = 3;
    steps(1);
    fist_at(t->x + 8, t->y - 10, -1);
    steps(1);
    EXPECT_EQ(t->hurt, 1);
    EXPECT_EQ(t->dirx, -1); // its facing kept
    EXPECT_EQ(t->xspeed, -1);
    EXPECT_EQ(t->sprite_index, spr_twflower_walk); // the pose comes with the next step
    steps(1);
    EXPECT_EQ(t->sprite_index, spr_twflower_hurt);
    EXPECT_EQ(t->image_index, 0);
    steps(5);
    fist_at(t->x + 8, t->y - 10, -1);
    steps(1);
    EXPECT_EQ(t->hp, 1);
    EXPECT_EQ(t->image_index, 6);

    std::vector<std::string> wall = kFlat;
    for (int r = 5; r <= 7; ++r)
        wall[r][9] = '#';
    level(wall, {{400, kFloorY}});
    hero()->freeze = 1;
    t = flower(180, kFloorY, 1);
    steps(1);
    fist_at(t->x + 8, t->y - 10, -1);
    steps(10);
    EXPECT_EQ(t->xspeed, 0);
    EXPECT_FLOAT_EQ(t->x, 175);
    EXPECT_EQ(t->dirx, -1); // flipped by the wall
}

TEST_F(SmallOnes, TheFlowerLeavesWithTheRoom) {
    std::vector<std::string> rows(10, std::string(30, '.'));
    level(rows, {{24, 40}});
    hero()->freeze = 1;
    flower(200, 100);
    step_until(
        w(), [&] { return instance_number<oTrailwardenFlower>() == 0; }, 200);
    EXPECT_EQ(instance_number<oTrailwardenFlower>(), 0);
    EXPECT_EQ(instance_number<oEnemyDead>(), 0);
}

} // namespace
} // namespace kv::test
