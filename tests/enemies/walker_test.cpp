// The old walking enemy on block objects: its patrol, turns, hits, defeat and optional settings.
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/enemy_old.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/magic_block.h"
#include "terrain/blocks.h"

namespace kv::test {
namespace {

const std::vector<std::string> kNoTiles(12, std::string(40, '.'));
constexpr float kTop = 128; // the top of the block floors
constexpr float kStand = kTop - 1;

class Walker : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        fresh();
    }
    // A new room without tiles, with a still hero far off (the fist needs one).
    void fresh() {
        level(kNoTiles, {{600, 60}});
        hero()->freeze = 1;
    }
    // A row of blocks of `kind` from x0 to x1 (block origins), 16 apart.
    void blocks(int kind, float x0, float x1, float y) {
        for (float x = x0; x <= x1; x += 16)
            instance_create_layer(x, y, "Instances", kind);
    }
    oEnemyOLD* walker(float x, float y = kStand) { return make<oEnemyOLD>(x, y); }
    // The x range a walker covers in `n` steps.
    std::pair<float, float> patrol(oEnemyOLD& w, int n) {
        float lo = w.x, hi = w.x;
        for (int i = 0; i < n; ++i) {
            steps(1);
            lo = std::min<float>(lo, w.x);
            hi = std::max<float>(hi, w.x);
        }
        return {lo, hi};
    }
};

TEST_F(Walker, WithTheDefaultsItPatrolsEachKindOfFloorTurningAtBothEnds) {
    for (const char* floor : {"oBlock", "oBlockHalf", "oBlockIce"}) {
        SCOPED_TRACE(floor);
        fresh();
        blocks(KindRegistry::get().find(floor)->number, 96, 256, kTop); // covers x 96 to 271
        oEnemyOLD* w = walker(180);
        auto [lo, hi] = patrol(*w, 400);
        EXPECT_FLOAT_EQ(w->y, kStand);
        // It turns when the strip 7 to 8 pixels ahead (walking left) or 9 to 10 (walking right)
        // has no block, and still takes that step's pixel: 102 is the first x without one on
        // the left, 263 on the right.
        EXPECT_FLOAT_EQ(lo, 101);
        EXPECT_FLOAT_EQ(hi, 264);
        EXPECT_EQ(w->alert, 0);
        EXPECT_EQ(w->idle, 0);
    }
}

TEST_F(Walker, OnlyPlainAndMagicBlocksTurnItAtAWall) {
    struct Case {
        const char* wall;
        bool turns;
        float turned_at;
    };
    for (const Case c : {Case{"oBlock", true, 232}, Case{"oBlockMagic", true, 225},
                         Case{"oBlockHalf", false, 0}}) {
        SCOPED_TRACE(c.wall);
        fresh();
        blocks(kind_of<oBlock>(), 0, 480, kTop);
        const int wall = KindRegistry::get().find(c.wall)->number;
        instance_create_layer(240, kTop - 16, "Instances", wall);
        instance_create_layer(240, kTop - 32, "Instances", wall);
        oEnemyOLD* w = walker(200);
        w->dirx = 1;
        auto [lo, hi] = patrol(*w, 100);
        // A plain wall turns it when its box moved 2 ahead meets the wall (at x 231), a magic
        // one when moved 9 ahead (at 224); it walks into a wall of half blocks and is lifted
        // onto it.
        if (c.turns) {
            EXPECT_EQ(hi, c.turned_at);
            EXPECT_LT(lo, 200);
        } else {
            EXPECT_GT(hi, 240);
        }
    }
}

TEST_F(Walker, ASlopeBlockKeepsItOnTheSurface) {
    blocks(kind_of<oBlock>(), 0, 160, kTop);
    instance_create_layer(176, kTop - 16, "Instances",
                          KindRegistry::get().find("oBlockSlopeRight")->number);
    blocks(kind_of<oBlock>(), 176, 400, kTop);
    blocks(kind_of<oBlock>(), 192, 400, kTop - 16);
    oEnemyOLD* w = walker(150);
    w->dirx = 1;
    bool sloped = false;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        sloped = sloped || w->onSlope == 1;
    }
    EXPECT_TRUE(sloped);
    EXPECT_FLOAT_EQ(w->y, kStand - 16); // up on the higher floor
}

TEST_F(Walker, AHitHurtsKnocksItBackAwayFromTheFistAndASecondHitMeanwhilePasses) {
    blocks(kind_of<oBlock>(), 0, 480, kTop);
    oEnemyOLD* w = walker(200);
    steps(2);
    oFist* f = fist_at(w->x - 4, w->y - 16, 1);
    steps(1);
    EXPECT_EQ(w->hurt, 1);
    EXPECT_EQ(w->hp, 2);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_TRUE(audio_is_playing(snd_hit));
    EXPECT_EQ(first<oEffect>()->sprite_index, spr_fx_hit_puff);
    const float x = w->x;
    oFist* second = fist_at(w->x, w->y - 16, -1);
    steps(10);
    EXPECT_EQ(second->used, 0);
    EXPECT_EQ(w->hp, 2);
    EXPECT_FLOAT_EQ(w->x, x + 10); // sliding away from the first fist, facing as before
    EXPECT_EQ(w->dirx, -1);
    second->instance_destroy();
    steps(50);
    EXPECT_EQ(w->hurt, 0);
    const float after = w->x;
    steps(5);
    EXPECT_FLOAT_EQ(w->x, after - 5); // walking on
}

TEST_F(Walker, AnAttackingWalkerSendsTheFistBackUntouched) {
    blocks(kind_of<oBlock>(), 0, 480, kTop);
    oEnemyOLD* w = walker(200);
    steps(2);
    w->attack = 1;
    oFist* f = fist_at(w->x, w->y - 16, 1);
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_EQ(w->hp, 3);
    EXPECT_EQ(w->hurt, 0);
}

TEST_F(Walker, TurnWhenHurtFacesTheHeroWhileTheKnockBackLeadsAwayFromTheFist) {
    blocks(kind_of<oBlock>(), 0, 640, kTop);
    oEnemyOLD* w = walker(200);
    w->turnWhenHurt = 1;
    steps(2);
    fist_at(w->x + 4, w->y - 16, -1); // from behind, the hero off to the right
    steps(1);
    EXPECT_EQ(w->dirx, 1);
    EXPECT_EQ(w->xspeed, -1);
}

TEST_F(Walker, EachBlowCostsTheFistsDamage) {
    struct Case {
        double storepower;
        int blows;
    };
    for (const Case c : {Case{10, 3}, Case{20, 2}, Case{30, 1}}) {
        SCOPED_TRACE(c.storepower);
        fresh();
        blocks(kind_of<oBlock>(), 0, 480, kTop);
        oEnemyOLD* w = walker(200);
        const int id = w->id;
        steps(2);
        int blows = 0;
        while (instance_find(id) && blows < 5) {
            w->hurt = 0;
            fist_at(w->x, w->y - 16, 1)->storepower = c.storepower;
            steps(1);
            ++blows;
        }
        EXPECT_EQ(blows, c.blows);
    }
}

TEST_F(Walker, ABeatenWalkerLeavesABodyThatPopsUpOrIsKnockedAwayWithEyes) {
    for (double type : {0.0, 1.0}) {
        SCOPED_TRACE(type);
        fresh();
        blocks(kind_of<oBlock>(), 0, 480, kTop);
        oEnemyOLD* w = walker(200);
        w->hp = 1;
        w->bodyType = type;
        w->bodySprite = 161;
        steps(2);
        const float x = w->x, y = w->y;
        fist_at(x, y - 16, 1);
        steps(1);
        EXPECT_FALSE(instance_exists<oEnemyOLD>());
        oEnemyDead* b = first<oEnemyDead>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->sprite_index, spr_grumblet_rules_body);
        if (type == 0) {
            EXPECT_TRUE(audio_is_playing(snd_enemy_death));
            EXPECT_EQ(b->vspeed, -8);
            EXPECT_EQ(b->image_xscale, -1);
            EXPECT_FALSE(instance_exists<oGrumbletEyes>());
        } else {
            EXPECT_TRUE(audio_is_playing(snd_knock));
            EXPECT_EQ(b->hspeed, 10);
            EXPECT_EQ(b->image_xscale, 1);
            oGrumbletEyes* e = first<oGrumbletEyes>();
            ASSERT_NE(e, nullptr);
            EXPECT_FLOAT_EQ(e->x, x - 1); // it had taken that step's pixel when the fist met it
            EXPECT_FLOAT_EQ(e->y, y - 8);
            EXPECT_EQ(e->image_xscale, -1);
            EXPECT_EQ(e->dirx, 0);
        }
    }
}

// Two settings leave the walker stuck for good, as the settings say.
TEST_F(Walker, AStandPauseOfNoLengthAndADodgeWithNoRecoveryNeverEnd) {
    blocks(kind_of<oBlock>(), 0, 480, kTop);
    oEnemyOLD* pausing = walker(200);
    pausing->idleTime = 10;
    pausing->alarm[1] = 10; // as its room start would set it
    steps(12);
    EXPECT_EQ(pausing->idle, 1);
    const float x = pausing->x;
    steps(200);
    EXPECT_EQ(pausing->idle, 1);
    EXPECT_FLOAT_EQ(pausing->x, x);

    oEnemyOLD* dodger = walker(400);
    dodger->alertRange = 300;
    dodger->willDodge = 1;
    dodger->dirx = 1; // facing the hero at x 600
    hero()->y = kStand;
    steps(2);
    oFist* f = fist_at(40, 40, 1);
    steps(1);
    EXPECT_EQ(dodger->dodge, 1);
    EXPECT_EQ(dodger->mask_index, mask_enemy_low);
    f->instance_destroy();
    steps(1);
    EXPECT_EQ(dodger->dodge, 0);
    EXPECT_EQ(dodger->dodgeOut, 1);
    const float dx = dodger->x;
    steps(200);
    EXPECT_EQ(dodger->dodgeOut, 1);
    EXPECT_EQ(dodger->mask_index, mask_enemy_low);
    EXPECT_FLOAT_EQ(dodger->x, dx);
}

} // namespace
} // namespace kv::test
