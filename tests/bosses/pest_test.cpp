// The pest's fight: the hit only on a wall, the bar before and after the split, the wall stays,
// the split, the alarms waiting for bombs, the throw, the launch, the victory; the bombs' fall,
// burst, floor breaking (nearest first, sturdy pieces kept) and sparkle shots.
//
// Alarm numbers as the runtime counts them: alarm 0 = 60 set at the end of the throw (an
// animation end) fires 59 steps later; alarm 2 = 60 at the landing and alarm 1 at a wall, set in
// the step, and a bomb's alarm 0 = 10 set by its landing collision fire after their full count.
#include <algorithm>
#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/chessmaster/chessmaster.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "enemies/shots.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

constexpr int kIdle = 597, kJump = 598, kWalled = 599, kWalledJump = 600, kHurt = 601, kDead = 602,
              kThrow = 603;
constexpr int kBall = 606;
constexpr float kGround = 192;

// The arena: walls left of x 16 and right of x 304; no tiles under the floor line.
std::vector<std::string> arena() {
    std::vector<std::string> rows(15, std::string(20, '.'));
    for (int r = 0; r < 12; ++r)
        rows[static_cast<size_t>(r)].front() = rows[static_cast<size_t>(r)].back() = '#';
    return rows;
}

class PestFixture : public BossTest {
  protected:
    std::vector<oToyBossFloor*> floor;

    // The arena with the hero at `hero_x` (none when negative), the twenty floor pieces (looks
    // 5 x5, 0 to 4, 0 to 4, 5 x5) and, unless `pest_x` is negative, a pest standing there.
    oThePest* begin(float hero_x = 64, float pest_x = 240, double difficulty = 0) {
        if (hero_x >= 0)
            level(arena(), std::pair<float, float>{hero_x, kGround - 1});
        else
            level(arena());
        global.bossdifficulty = difficulty;
        global.cheat[kCheatInvincible] = 1;
        floor.clear();
        for (int i = 0; i < 20; ++i) {
            auto* p = make<oToyBossFloor>(16 * i, kGround);
            p->image_index = static_cast<float>(i < 5 || i >= 15 ? 5 : (i - 5) % 5);
            floor.push_back(p);
        }
        return pest_x >= 0 ? make<oThePest>(pest_x, kGround) : nullptr;
    }
    int until(const std::function<bool()>& done, int limit = 3000) {
        return step_until(w(), done, limit);
    }
    // Puts the pest in a state, still (no alarm pending).
    static void pose(oThePest& p, int sprite, float x, float y) {
        p.sprite_index = sprite;
        p.image_index = 0;
        p.x = x;
        p.y = y;
        p.alarm[0] = p.alarm[1] = p.alarm[2] = -1;
    }
    // An unused fist on the pest, then one step.
    oFist* punch(oThePest& p) {
        oFist* f = fist_at(p.x, p.y - 16, 1);
        steps(1);
        return f;
    }
};

class ThePestTest : public PestFixture {};
class PestBombTest : public PestFixture {};

// ---- the pest ----

TEST_F(ThePestTest, TheFistCountsOnlyOnAWallAndBouncesOffEveryOtherState) {
    struct Case {
        int sprite;
        bool counts;
    };
    const Case cases[] = {{kIdle, false},  {kJump, false}, {kWalled, true}, {kWalledJump, true},
                          {kThrow, false}, {kBall, false}, {kHurt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        oThePest* p = begin(64);
        pose(*p, c.sprite, 160, 150);
        p->alarm[1] = 50;
        oFist* f = punch(*p);
        EXPECT_DOUBLE_EQ(f->used, 1);
        EXPECT_DOUBLE_EQ(f->returning, 1);
        EXPECT_EQ(effects(1073), 1);
        EXPECT_DOUBLE_EQ(bar_hp(), c.counts ? 8 : 9);
        EXPECT_EQ(voices(snd_hit), c.counts ? 1 : 0);
        EXPECT_EQ(voices(snd_fist_bounce), c.counts ? 0 : 1);
        EXPECT_DOUBLE_EQ(p->phase, c.counts ? 1 : 0);
        if (c.counts) {
            EXPECT_EQ(p->sprite_index, kHurt);
            EXPECT_DOUBLE_EQ(p->subPhase, 2);
            EXPECT_FLOAT_EQ(p->gravity, 0.2f);
            EXPECT_FLOAT_EQ(p->hspeed, static_cast<float>(p->dirx));
            EXPECT_EQ(p->alarm[1], -1);
        }
    }
}

TEST_F(ThePestTest, AUsedFistOrADeadPestTakesNothing) {
    oThePest* p = begin(64);
    pose(*p, kWalled, 160, 150);
    oFist* f = fist_at(p->x, p->y - 16, 1);
    f->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 9);
    EXPECT_DOUBLE_EQ(f->returning, 0);
    f->instance_destroy();
    p->dead = 1;
    oFist* g = punch(*p);
    EXPECT_DOUBLE_EQ(bar_hp(), 9);
    EXPECT_DOUBLE_EQ(g->used, 0);
    EXPECT_EQ(p->sprite_index, kWalled);
}

// Before the split the bar goes 9, 8, 7, 6 and the pest's own hp stays 3; each hit drops it to
// the ground, where it turns idle and throws 60 steps after the landing.
TEST_F(ThePestTest, BeforeTheSplitHitsLowerOnlyTheBarAndTheLandingLeadsToAThrow) {
    oThePest* p = begin(64);
    for (double bar : {8.0, 7.0, 6.0}) {
        pose(*p, kWalled, 280, 150);
        p->dirx = -1;
        punch(*p);
        EXPECT_DOUBLE_EQ(bar_hp(), bar);
        EXPECT_DOUBLE_EQ(p->hp, 3);
        EXPECT_DOUBLE_EQ(p->dead, 0);
        ASSERT_GT(until([&] { return p->sprite_index == kIdle; }, 200), 0);
        EXPECT_FLOAT_EQ(p->y, kGround);
        EXPECT_FLOAT_EQ(p->speed, 0);
        EXPECT_FLOAT_EQ(p->gravity, 0);
        EXPECT_LT(p->x, 304); // it drifted off the wall
        EXPECT_EQ(until([&] { return p->sprite_index == kThrow; }, 200), 60);
    }
    EXPECT_DOUBLE_EQ(p->phase, 3);
}

// The wall stay is 120 - 10 x phase, plus a delay that is used once (the split gives the first
// pest (80 - 10 x 3) / 2 = 25).
TEST_F(ThePestTest, AWallStopsTheFlightForAStayShortenedByHits) {
    struct Case {
        double phase, delay;
        float x;
        double hspeed;
        int stay;
        float wall;
        double dirx;
    };
    const Case cases[] = {
        {0, 0, 300, 5, 120, 304, -1}, {2, 0, 20, -5, 100, 16, 1}, {3, 25, 20, -5, 115, 16, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stay);
        oThePest* p = begin(-1);
        pose(*p, kBall, c.x, 100);
        p->subPhase = 1;
        p->phase = c.phase;
        p->delay = c.delay;
        p->hspeed = static_cast<float>(c.hspeed);
        const int n = until([&] { return p->sprite_index == kWalled; }, 50);
        ASSERT_GT(n, 0);
        EXPECT_FLOAT_EQ(p->x, c.wall);
        EXPECT_DOUBLE_EQ(p->dirx, c.dirx);
        EXPECT_FLOAT_EQ(p->speed, 0);
        EXPECT_DOUBLE_EQ(p->subPhase, 0);
        EXPECT_DOUBLE_EQ(p->delay, 0);
        EXPECT_EQ(voices(snd_catch), 1);
        EXPECT_EQ(until([&] { return p->sprite_index == kWalledJump; }, 200), c.stay);
    }
}

// A flight past the bottom or the top line is put back on it and turned.
TEST_F(ThePestTest, AFlightBouncesBetweenTheTopAndBottomLines) {
    struct Case {
        float y, vspeed, after;
    };
    for (const Case& c : {Case{180, 4, 172}, Case{12, -4, 20}}) {
        SCOPED_TRACE(c.y);
        oThePest* p = begin(-1);
        pose(*p, kBall, 160, c.y);
        p->subPhase = 1;
        p->vspeed = c.vspeed;
        steps(1);
        EXPECT_FLOAT_EQ(p->vspeed, -c.vspeed);
        EXPECT_FLOAT_EQ(p->y, c.after);
    }
}

TEST_F(ThePestTest, TheSpinStaysStrictlyInsideAFullTurn) {
    oThePest* p = begin(-1);
    pose(*p, kBall, 160, 100);
    p->tspeed = 90;
    p->dirx = -1;
    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        steps(1);
        seen.push_back(p->t);
    }
    EXPECT_EQ(seen, (std::vector<double>{90, 180, 270, 0, 90}));
    p->dirx = 1;
    p->t = -270;
    steps(1);
    EXPECT_DOUBLE_EQ(p->t, 0);
    EXPECT_EQ(p->mask_index, mask_pest_ball);
    p->sprite_index = kIdle;
    steps(1);
    EXPECT_EQ(p->mask_index, mask_enemy);
}

struct LaunchCase {
    const char* name;
    float hero_x; // negative: no hero
    float x;
    int from; // the jump the launch ends
    double dirx;
    bool straight; // hspeed +-5 and no vertical speed, else aimed at the hero
};

TEST_F(ThePestTest, TheLaunchFliesStraightOrAtTheHero) {
    const LaunchCase cases[] = {
        {"ground, left half, hero ahead", 250, 100, kJump, 1, false},
        {"ground, left half, hero behind", 110, 100, kJump, 1, true},
        {"wall, right half, hero behind", 296, 304, kWalledJump, -1, true},
        {"wall, right half, hero ahead", 64, 304, kWalledJump, -1, false},
        {"no hero, left", -1, 16, kWalledJump, 1, true},
        {"no hero, right", -1, 200, kJump, -1, true},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        oThePest* p = begin(c.hero_x);
        const float y = c.from == kJump ? kGround : 120;
        pose(*p, c.from, c.x, y);
        p->animation_end();
        EXPECT_EQ(p->sprite_index, kBall);
        EXPECT_DOUBLE_EQ(p->subPhase, 1);
        EXPECT_FLOAT_EQ(p->y, c.from == kJump ? kGround - 32 : y);
        EXPECT_DOUBLE_EQ(p->dirx, c.dirx);
        EXPECT_NEAR(p->speed, 5, 1e-4);
        if (c.straight) {
            EXPECT_FLOAT_EQ(p->hspeed, static_cast<float>(5 * c.dirx));
        } else {
            EXPECT_NEAR(p->direction, point_direction(p->x, p->y, hero()->x, hero()->y - 24), 1e-3);
        }
    }
}

// The launch after the third hit: to the centre, a spin-up of 70 steps, then two pests leave
// horizontally, the first to the left; the new one draws from the split sheet and never takes
// its opening jump.
TEST_F(ThePestTest, AtSixTheLaunchGoesToTheCentreAndSplitsThePest) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        oThePest* p = begin(64, 304, difficulty);
        set_bar_hp(6);
        p->phase = 3;
        pose(*p, kWalledJump, 304, 60);
        p->animation_end();
        EXPECT_DOUBLE_EQ(p->subPhase, 4);
        ASSERT_GT(until([&] { return real_eq(p->subPhase, 5); }, 200), 0);
        EXPECT_FLOAT_EQ(p->x, 160);
        EXPECT_FLOAT_EQ(p->y, 100);
        EXPECT_EQ(voices(snd_orbwidow_spin), 1);
        EXPECT_EQ(until([&] { return instance_number<oThePest>() == 2; }, 200), 70);
        oThePest* q = instance_find<oThePest>(static_cast<int>(p->otherPest));
        ASSERT_NE(q, nullptr);
        EXPECT_DOUBLE_EQ(q->otherPest, p->id);
        EXPECT_DOUBLE_EQ(p->red, 1);
        EXPECT_DOUBLE_EQ(q->red, 1);
        EXPECT_DOUBLE_EQ(p->delay, 25);
        EXPECT_DOUBLE_EQ(q->delay, 0);
        EXPECT_LT(p->hspeed, 0);
        EXPECT_GT(q->hspeed, 0);
        EXPECT_EQ(p->sprite_index, kBall);
        EXPECT_EQ(q->sprite_index, kBall);
        EXPECT_DOUBLE_EQ(p->tspeed, 30);
        EXPECT_DOUBLE_EQ(p->partSet, difficulty == 1 ? 594 : 593);
        EXPECT_DOUBLE_EQ(q->partSet, difficulty == 1 ? 596 : 595);
        EXPECT_EQ(q->alarm[0], -1);
        EXPECT_EQ(instance_number<oBossStats>(), 1);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 14);
        EXPECT_EQ(effects(1077), 1);
        EXPECT_EQ(voices(snd_explosion), 1);
    }
}

TEST_F(ThePestTest, ItLeavesTheGroundOrAWallOnlyOnceNoBombIsLeft) {
    oThePest* p = begin(-1);
    pose(*p, kIdle, 240, kGround);
    auto* bomb = make<oPestBomb>(40, 40);
    bomb->yspeed = 0;
    bomb->grav = 0;
    p->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(p->sprite_index, kIdle);
    EXPECT_EQ(p->alarm[0], 20);
    pose(*p, kWalled, 16, 100);
    p->alarm[1] = 1;
    steps(1);
    EXPECT_EQ(p->sprite_index, kWalled);
    EXPECT_EQ(p->alarm[1], 20);
    bomb->instance_destroy();
    EXPECT_EQ(until([&] { return p->sprite_index == kWalledJump; }, 50), 20);
}

// The throw: the hand's flash at frame 5, the bomb at frame 28 aimed by the hero's distance,
// back to idle at the end, and the jump 59 steps later (alarm 0 = 60 from the animation end).
TEST_F(ThePestTest, TheThrowReleasesItsBombsAtFrame28) {
    struct Case {
        const char* name;
        float hero_x;
        double difficulty;
        double sheet;
        std::vector<double> xspeeds;
        int bomb_sprite;
    };
    const Case cases[] = {
        {"aimed", 40, 0, 593, {-200.0 / 50}, 604},
        {"no hero", -1, 0, 593, {-2}, 604},
        {"harder", 40, 1, 594, {-200.0 / 50, -200.0 / 40}, 604},
        {"split-off half", 40, 0, 595, {-200.0 / 50}, 605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oThePest* p = begin(c.hero_x, 240, c.difficulty);
        p->partSet = c.sheet;
        pose(*p, kThrow, 240, kGround);
        p->dirx = -1;
        ASSERT_GT(until([] { return effects(1074) > 0; }, 10), 0);
        EXPECT_FLOAT_EQ(first<oEffect>()->x, 240 - 34);
        EXPECT_EQ(voices(snd_magic), 1);
        ASSERT_GT(until([] { return instance_exists<oPestBomb>(); }, 40), 0);
        EXPECT_EQ(voices(snd_ship_pirate_bomb), 1);
        std::vector<oPestBomb*> bombs;
        for (oPestBomb* b : with<oPestBomb>())
            bombs.insert(bombs.begin(), b); // oldest first
        ASSERT_EQ(bombs.size(), c.xspeeds.size());
        for (size_t i = 0; i < bombs.size(); ++i) {
            EXPECT_DOUBLE_EQ(bombs[i]->xspeed, c.xspeeds[i]);
            EXPECT_DOUBLE_EQ(bombs[i]->yspeed,
                             i == 0 ? -1 : -2); // made in the step stage, not yet moved
            EXPECT_EQ(bombs[i]->sprite_index, c.bomb_sprite);
        }
        for (oPestBomb* b : bombs)
            b->instance_destroy();
        ASSERT_GT(until([&] { return p->sprite_index == kIdle; }, 40), 0);
        EXPECT_EQ(until([&] { return p->sprite_index == kJump; }, 100), 59);
    }
}

// The contact hurts the hero with its sound in every living state; a dead pest hurts no more.
TEST_F(ThePestTest, ContactHurtsTheHeroWhileThePestLives) {
    oThePest* p = begin(100);
    global.cheat[kCheatInvincible] = 0;
    pose(*p, kBall, 100, 170);
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_EQ(voices(snd_pestmama_touch), 1);
    hero()->inviTimer = 0;
    p->dead = 1;
    p->sprite_index = kDead;
    steps(1);
    EXPECT_FALSE(hurt());
}

// The bar holds 9: three hits before the split and three on each half after it. One dead half
// wins nothing, and stays where it fell; the hit that kills the other wins the fight.
TEST_F(ThePestTest, BothHalvesDeadWinTheFight) {
    oThePest* p = begin(64);
    global.levelTimer = 777;
    oThePest* q = make<oThePest>(200, 100);
    p->otherPest = q->id;
    q->otherPest = p->id;
    p->red = q->red = 1;
    set_bar_hp(2);
    p->hp = 1;
    q->hp = 1;
    pose(*p, kWalled, 16, 120);
    punch(*p);
    EXPECT_DOUBLE_EQ(p->dead, 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 1);
    EXPECT_EQ(game()->alarm[2], -1);
    EXPECT_DOUBLE_EQ(hero()->bossVictory, 0);
    ASSERT_GT(until([&] { return p->sprite_index == kDead; }, 100), 0);
    ASSERT_GT(until([&] { return real_eq(p->subPhase, 0); }, 100), 0);
    EXPECT_FLOAT_EQ(p->y, kGround);
    steps(120);
    EXPECT_EQ(p->sprite_index, kDead); // no throw, no jump
    EXPECT_EQ(instance_number<oThePest>(), 2);

    pose(*q, kWalledJump, 280, 120);
    punch(*q);
    EXPECT_DOUBLE_EQ(bar_hp(), 0);
    EXPECT_DOUBLE_EQ(q->dead, 1);
    EXPECT_EQ(game()->music[3], mus_after_fight);
    EXPECT_TRUE(audio_is_playing(mus_after_fight));
    EXPECT_EQ(game()->alarm[2], 600);
    EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
    EXPECT_DOUBLE_EQ(global.achievement[14], 2);
    EXPECT_DOUBLE_EQ(global.levelcompleted[23], 1);
    EXPECT_DOUBLE_EQ(global.levelTime[23], 777);
}

// A half whose other half cannot be found counts that one as alive.
TEST_F(ThePestTest, AMissingOtherHalfIsNotDead) {
    oThePest* p = begin(64);
    p->red = 1;
    p->hp = 1;
    p->otherPest = 99999;
    set_bar_hp(1);
    pose(*p, kWalled, 16, 120);
    punch(*p);
    EXPECT_DOUBLE_EQ(p->dead, 1);
    EXPECT_EQ(game()->alarm[2], -1);
    EXPECT_DOUBLE_EQ(global.levelcompleted[23], 0);
}

TEST_F(ThePestTest, TheFirstPestMakesTheBarAndTheSecondFindsIt) {
    oThePest* p = begin(64);
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    const oBossStats* bar = first<oBossStats>();
    EXPECT_DOUBLE_EQ(bar->hp, 9);
    EXPECT_DOUBLE_EQ(bar->hpmax, 9);
    EXPECT_DOUBLE_EQ(bar->face, 13);
    EXPECT_EQ(p->alarm[0], 120);
    EXPECT_EQ(p->sprite_index, kIdle);
    make<oThePest>(100, kGround);
    EXPECT_EQ(instance_number<oBossStats>(), 1);
}

// ---- the bombs and the floor ----

TEST_F(PestBombTest, BothArcsEndFallingFourPixelsAStep) {
    for (double rise : {-1.0, -2.0}) {
        begin(-1, -1);
        auto* b = make<oPestBomb>(160, 40);
        b->yspeed = rise;
        steps(40);
        EXPECT_NEAR(b->yspeed, 4.2, 1e-9);
        const float y = b->y;
        steps(1);
        EXPECT_FLOAT_EQ(b->y, y + 4);
    }
}

// The landing at the ground line: burst, still, invisible and gone 10 steps later. A breaking
// bomb takes the pieces about it one a step, nearest first, with their edges; a sparkle bomb
// breaks nothing and sends two shots along the floor.
TEST_F(PestBombTest, ABreakingBurstTakesTheNearestPiecesOneAStep) {
    begin(-1, -1);
    auto* b = make<oPestBomb>(100, 170);
    b->yspeed = 4;
    ASSERT_GT(until([&] { return flag(b->explo); }, 20), 0);
    EXPECT_FLOAT_EQ(b->y, kGround);
    EXPECT_FALSE(b->visible);
    EXPECT_DOUBLE_EQ(b->xspeed, 0);
    EXPECT_EQ(b->alarm[0], 10);
    EXPECT_EQ(effects(1077), 1);
    EXPECT_EQ(voices(snd_explosion), 1);
    EXPECT_EQ(instance_number<oSparkleshot>(), 0);
    // Pieces at 96, 112 and 80 overlap the burst's square; 96 is nearest, then 112, then 80.
    // Their ids are kept first: a broken piece is gone from memory too.
    std::vector<int> order;
    for (size_t piece : {6, 7, 5})
        order.push_back(floor[piece]->id);
    for (size_t n = 0; n < order.size(); ++n) {
        steps(1);
        EXPECT_EQ(instance_number<oToyBossFloor>(), static_cast<int>(19 - n));
        EXPECT_EQ(instance_number<oToyBossFloorEdge>(), static_cast<int>(19 - n));
        EXPECT_EQ(instance_find<oToyBossFloor>(order[n]), nullptr);
    }
    steps(5);
    EXPECT_EQ(instance_number<oToyBossFloor>(), 17);
    EXPECT_EQ(until([] { return !instance_exists<oPestBomb>(); }, 20), 2);
}

TEST_F(PestBombTest, TheBurstStopsAtASturdyPieceAndSparkleBombsBreakNothing) {
    struct Case {
        const char* name;
        int sprite;
        float x;
        int left; // pieces left
        int shots;
    };
    const Case cases[] = {
        {"nearest sturdy: nothing broken", 604, 70, 20, 0},
        {"one broken, then the sturdy one is nearest", 604, 78, 19, 0},
        {"sparkle bomb", 605, 100, 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin(-1, -1);
        auto* b = make<oPestBomb>(c.x, 170);
        b->sprite_index = c.sprite;
        b->yspeed = 4;
        ASSERT_GT(until([&] { return flag(b->explo); }, 20), 0);
        EXPECT_EQ(instance_number<oSparkleshot>(), c.shots);
        EXPECT_EQ(voices(snd_shots), c.shots ? 1 : 0);
        std::vector<double> dirs;
        for (oSparkleshot* s : with<oSparkleshot>())
            dirs.push_back(s->dirx);
        std::sort(dirs.begin(), dirs.end());
        if (c.shots) {
            EXPECT_EQ(dirs, (std::vector<double>{-1, 1}));
        }
        steps(12);
        EXPECT_EQ(instance_number<oToyBossFloor>(), c.left);
        EXPECT_EQ(instance_number<oToyBossFloorEdge>(), c.left);
    }
}

TEST_F(PestBombTest, ABombInAHoleFallsThroughAndLeavesTheRoom) {
    begin(-1, -1);
    floor[7]->instance_destroy(); // the hole from x 112 to 127
    // Its box (x - 6 to x + 5) brushes the piece left of the hole, below the ground line.
    auto* b = make<oPestBomb>(116, 196);
    b->yspeed = 4;
    const int id = b->id;
    steps(1);
    EXPECT_DOUBLE_EQ(b->explo, 0);
    EXPECT_GT(until([&] { return instance_find<oPestBomb>(id) == nullptr; }, 60), 0);
    EXPECT_EQ(instance_number<oToyBossFloor>(), 19);
}

TEST_F(PestBombTest, AVulnerableHeroIsHurtOnceAndTheBombIsGone) {
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        begin(160, -1);
        global.cheat[kCheatInvincible] = 0;
        if (invincible) hero()->inviTimer = 50;
        auto* b = make<oPestBomb>(160, 150);
        b->yspeed = 0;
        b->grav = 0;
        const int id = b->id;
        steps(1);
        EXPECT_EQ(instance_find<oPestBomb>(id) == nullptr, !invincible);
        EXPECT_EQ(effects(1077), invincible ? 0 : 1);
        EXPECT_TRUE(hurt());
    }
}

} // namespace
} // namespace kv::test
