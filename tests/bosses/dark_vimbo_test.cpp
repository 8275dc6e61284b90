// The dark Vimbo: the park at 384 from either side, the shooting rhythm and the bursts a hit
// arms, both excursions by difficulty and the ones skipped, the volleys without a hero, the
// skin item's release, the defeat and the room it leads to, its part sheets.
// Alarm numbers pinned by the runtime: alarm 0 set by the hurt animation's end (30) fires after
// 29, since animation ends come before the alarm stage.
#include <gtest/gtest.h>

#include <vector>

#include "bonus/bonus.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/globals.h"
#include "enemies/shots.h"
#include "ids/sprites.h"
#include "items/item_skin.h"
#include "secret_fixture.h"

namespace kv::test {
namespace {

class DarkVimbo : public SecretTest {
  protected:
    // The boss placed at (x, 135), the rider (proof against harm) at the left unless `rider`
    // is false; one step run.
    oDarkVimbo& boss_at(float x, bool rider = true, std::vector<PlacedInstance> others = {}) {
        others.insert(others.begin(), placed("oDarkVimbo", x, 135));
        arena(std::move(others), rider ? 80 : -1);
        global.cheat[1] = 1;
        return *first<oDarkVimbo>();
    }
    // Parked on its first stand, shooting put off.
    oDarkVimbo& parked(bool rider = true) {
        oDarkVimbo& b = boss_at(384, rider);
        b.alarm[0] = -1;
        return b;
    }
    // A rider's shot on the boss for one step; the shot is left alone by the hit.
    void hit(oDarkVimbo& b) {
        oVimbo_shot* s = shot_at(b.x, b.y);
        const int id = s->id;
        run(1);
        ASSERT_NE(instance_find(id), nullptr);
        EXPECT_DOUBLE_EQ(s->used, 0);
        s->instance_destroy();
    }
    // Steps until the boss reaches `sub` (at most `limit`); the steps taken, -1 when never.
    int until_sub(const oDarkVimbo& b, double sub, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            run(1);
            if (real_eq(b.subPhase, sub)) return i;
        }
        return -1;
    }
};

TEST_F(DarkVimbo, CreatesItsBarAndParksAt384FromEitherSide) {
    struct Case {
        float x;
        double sub, hspd, parked_sub;
        int steps; // after the arena's first step
    };
    const Case cases[] = {
        {300, 0, 1, 1, 83},  // drifting in at 1 a step
        {400, 0, 1, 1, 0},   // placed beyond the stand: parked in its first step
        {450, 4, -2, 5, 33}, // back from the right at 2 a step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        fresh();
        oDarkVimbo& b = boss_at(c.x);
        if (c.sub > 0) {
            b.x = c.x;
            b.subPhase = c.sub;
            b.hspeed = static_cast<float>(c.hspd);
        }
        if (c.steps > 0) {
            EXPECT_EQ(until_sub(b, c.parked_sub), c.steps);
        }
        EXPECT_DOUBLE_EQ(b.subPhase, c.parked_sub);
        EXPECT_FLOAT_EQ(b.x, 384);
        EXPECT_FLOAT_EQ(b.hspeed, 0);
        EXPECT_EQ(b.alarm[0], 60);
        EXPECT_FLOAT_EQ(b.image_xscale, -1);
        ASSERT_EQ(instance_number<oBossStats>(), 1);
        EXPECT_DOUBLE_EQ(bar_hp(), 15);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 18);
    }
}

// Parked, it homes on 16 px above the rider: 0.2 a step towards that height (up to it counts
// as above), within 3 a step.
TEST_F(DarkVimbo, FollowsTheRidersHeight) {
    struct Case {
        float y, vspeed, hero_y;
        float after;
    };
    const Case cases[] = {{135, 0, 40, -0.2f},
                          {10, 0, 100, 0.2f},
                          {84, 0, 100, 0.2f},
                          {10, 2.9f, 100, 3},
                          {135, -3, 40, -3}};
    oDarkVimbo& b = parked();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        b.y = c.y;
        b.vspeed = c.vspeed;
        hero()->y = c.hero_y;
        hero()->yspeed = 0;
        run(1);
        EXPECT_NEAR(b.vspeed, c.after, 1e-5);
    }
}

// The rhythm, 80 − 2 × hits apart, and a spark on each shooting animation's frame 6; after a
// hit, the burst the hit count arms once the boss stands: 5 firings 30 apart after hits 1 to 4,
// 10 five apart after 5 to 9, 15 five apart from 10 on.
TEST_F(DarkVimbo, ShootsInItsRhythmAndBurstsAfterAHit) {
    struct Case {
        double phase; // hits before this one
        int shots, every;
    };
    const Case cases[] = {{0, 5, 30}, {6, 10, 5}, {11, 15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        fresh();
        oDarkVimbo& b = parked();
        b.phase = c.phase;
        b.alarm[0] = 1;
        std::vector<int> sparks;
        for (int i = 1; i <= 200; ++i) {
            mark();
            run(1);
            if (!made<oSparkleshot>().empty()) sparks.push_back(i);
        }
        ASSERT_GE(sparks.size(), 2u);
        EXPECT_EQ(sparks[1] - sparks[0], static_cast<int>(80 - 2 * c.phase));
        auto* spark = first<oSparkleshot>();
        EXPECT_DOUBLE_EQ(spark->dirx, -1);
        EXPECT_DOUBLE_EQ(spark->movespeed, 5);

        hit(b);
        EXPECT_DOUBLE_EQ(b.phase, c.phase + 1);
        EXPECT_EQ(b.sprite_index, spr_kavgnat_hurt);
        EXPECT_DOUBLE_EQ(b.inviTimer, 200);
        run(1);
        EXPECT_DOUBLE_EQ(b.fastShoot, c.shots);
        EXPECT_DOUBLE_EQ(b.fastTime, c.every);
        // The alarm 0 firings from here on.
        std::vector<int> firings;
        int prev = b.alarm[0];
        for (int i = 1; i <= 600 && firings.size() < static_cast<size_t>(c.shots) + 3; ++i) {
            run(1);
            if (prev == 1 && b.alarm[0] > 0) firings.push_back(i);
            prev = b.alarm[0];
        }
        ASSERT_EQ(firings.size(), static_cast<size_t>(c.shots) + 3);
        EXPECT_EQ(firings[0], 26 + 29); // the hurt animation's 27 steps, then alarm 0 = 30
        for (int k = 1; k <= c.shots; ++k)
            EXPECT_EQ(firings[k] - firings[k - 1], c.every) << k;
        EXPECT_EQ(firings[c.shots + 1] - firings[c.shots],
                  static_cast<int>(80 - 2 * (c.phase + 1)));
    }
}

// The burst by the hits taken, at its bounds: up to 4 hits, from 5, from 10.
TEST_F(DarkVimbo, TheBurstGrowsAtTheFifthAndTenthHit) {
    struct Case {
        double hits_before;
        double shots, every;
    };
    const Case cases[] = {{3, 5, 30}, {4, 10, 5}, {8, 10, 5}, {9, 15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits_before);
        fresh();
        oDarkVimbo& b = parked();
        b.phase = c.hits_before;
        hit(b);
        run(1);
        EXPECT_DOUBLE_EQ(b.fastShoot, c.shots);
        EXPECT_DOUBLE_EQ(b.fastTime, c.every);
    }
}

// Both excursions: after the fifth hit on the first stand it leaves right and sends volleys
// from x 480 at the rider's height, after the tenth on the second stand left, from x 0; 6
// volleys 80 apart at ±3, or 10 volleys 50 apart, the even-numbered ones (10, 8, ...) at ±6.
// A bullet goes only past the room's left edge, so those from the left stay.
TEST_F(DarkVimbo, LeavesForVolleysAfterItsFifthAndTenthHit) {
    struct Case {
        double difficulty;
        int volleys, every;
    };
    const Case cases[] = {{0, 6, 80}, {1, 10, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        fresh();
        oDarkVimbo& b = parked();
        global.bossdifficulty = c.difficulty;
        hero()->y = 150;
        for (const bool right : {true, false}) {
            SCOPED_TRACE(right);
            b.phase = right ? 4 : 9;
            b.inviTimer = 0;
            hit(b);
            ASSERT_GT(until_sub(b, right ? 2 : 7, 60), 0);
            ASSERT_GT(until_sub(b, right ? 3 : 8, 200), 0);
            EXPECT_DOUBLE_EQ(b.swayTimes, c.volleys);
            EXPECT_TRUE(right ? b.x >= 608 : b.x <= -288);
            std::vector<int> at;
            std::vector<double> spreads;
            mark();
            for (int i = 1; i <= 1000 && !real_eq(b.subPhase, right ? 4 : 0); ++i) {
                mark();
                run(1);
                std::vector<oSwaybullet*> pair = made<oSwaybullet>();
                if (pair.empty()) continue;
                ASSERT_EQ(pair.size(), 2u);
                at.push_back(i);
                spreads.push_back(pair[1]->vspeed);
                EXPECT_FLOAT_EQ(pair[0]->vspeed, -pair[1]->vspeed);
                EXPECT_FLOAT_EQ(pair[0]->xstart, right ? 480 : 0);
                EXPECT_FLOAT_EQ(pair[0]->ystart, 150);
                EXPECT_FLOAT_EQ(pair[0]->hspeed, right ? -3 : 3);
            }
            ASSERT_EQ(static_cast<int>(at.size()), c.volleys);
            for (size_t k = 1; k < at.size(); ++k)
                EXPECT_EQ(at[k] - at[k - 1], c.every);
            for (size_t k = 0; k < spreads.size(); ++k)
                EXPECT_FLOAT_EQ(spreads[k], c.difficulty > 0.5 && k % 2 == 0 ? 6 : 3) << k;
            EXPECT_FLOAT_EQ(b.hspeed, right ? -2 : 2);
            ASSERT_GT(until_sub(b, right ? 5 : 1, 400), 0);
            EXPECT_FLOAT_EQ(b.x, 384);
        }
        // The bullets from the left have flown out on the right and stay until the room ends.
        bool beyond = false;
        for (oSwaybullet* s : with<oSwaybullet>())
            beyond = beyond || s->x > 480;
        EXPECT_TRUE(beyond);
    }
}

// The fifth hit's hurt animation ending while the boss still enters skips the right excursion
// for good; the tenth's ending while it comes back from the right skips the left one.
TEST_F(DarkVimbo, AnExcursionNotStartedFromItsStandIsSkipped) {
    oDarkVimbo& b = boss_at(200);
    b.phase = 4;
    hit(b);
    run(400);
    EXPECT_DOUBLE_EQ(b.subPhase, 1);
    EXPECT_DOUBLE_EQ(b.phase, 5);

    fresh();
    oDarkVimbo& c = boss_at(470);
    c.x = 470;
    c.subPhase = 4;
    c.hspeed = -2;
    c.phase = 9;
    hit(c);
    run(400);
    EXPECT_DOUBLE_EQ(c.subPhase, 5);
    EXPECT_FLOAT_EQ(c.x, 384);
}

// With no hero the volleys stop for good and the boss stays away, gliding to a vertical stop.
TEST_F(DarkVimbo, WithoutAHeroTheVolleysStop) {
    oDarkVimbo& b = parked(false);
    b.subPhase = 3;
    b.x = 608;
    b.swayTimes = 6;
    b.alarm[1] = 1;
    b.vspeed = 2;
    run(300);
    EXPECT_EQ(instance_number<oSwaybullet>(), 0);
    EXPECT_DOUBLE_EQ(b.subPhase, 3);
    EXPECT_DOUBLE_EQ(b.swayTimes, 6);
    EXPECT_EQ(b.alarm[1], -1);
    EXPECT_NEAR(b.vspeed, 0, 1e-3);
}

// 1200 steps in, the skin item drifts left at 5, except in a boss rush.
TEST_F(DarkVimbo, ReleasesTheSkinItemOnlyOutsideARush) {
    for (bool rush : {false, true}) {
        SCOPED_TRACE(rush);
        fresh();
        std::vector<PlacedInstance> others{placed("oItemSkin", 240, 60)};
        if (rush) others.push_back(placed("oBossrushController", 0, 0));
        oDarkVimbo& b = boss_at(300, false, others);
        EXPECT_EQ(b.alarm[5], 1199);
        b.alarm[5] = 2;
        run(2);
        EXPECT_FLOAT_EQ(first<oItemSkin>()->hspeed, rush ? 0 : -5);
    }
}

// The fifteenth hit: the music stops, the boss sinks in puffs, blinks without end and no longer
// hurts; 400 steps later the respawn point is cleared and the game goes to room 123, or in a
// rush to the lobby with the next fight counted.
TEST_F(DarkVimbo, TheDefeatLeavesForTheNextRoomOrTheLobby) {
    for (bool rush : {false, true}) {
        SCOPED_TRACE(rush);
        fresh();
        std::vector<PlacedInstance> others;
        if (rush) others.push_back(placed("oBossrushController", 0, 0));
        oDarkVimbo& b = boss_at(384, true, others);
        global.savepos = {120, 80};
        set_bar_hp(1);
        const double boss_before = rush ? first<oBossrushController>()->currentBoss : 0;
        hit(b);
        EXPECT_DOUBLE_EQ(b.subPhase, 10);
        EXPECT_EQ(starts(162), 1);
        EXPECT_EQ(b.alarm[3], 400);
        mark();
        run(300);
        EXPECT_DOUBLE_EQ(b.inviTimer, 200);
        EXPECT_GT(b.vspeed, 2.5);
        EXPECT_GT(effects(639), 0);
        run(99);
        EXPECT_EQ(instance_number<oTransitionIn>(), 0);
        run(1);
        EXPECT_DOUBLE_EQ(iris_destination(), rush ? 155 : 123);
        EXPECT_DOUBLE_EQ(global.savepos[0], 0);
        EXPECT_DOUBLE_EQ(global.savepos[1], 0);
        if (rush) {
            run(1);
            EXPECT_DOUBLE_EQ(first<oBossrushController>()->currentBoss, boss_before + 1);
        }
    }
}

// The rider's part sheet by difficulty and skin; the mosquito's is always 110.
TEST_F(DarkVimbo, DrawsWithThePartSheetOfDifficultyAndSkin) {
    struct Case {
        double difficulty, skin;
        double sheet;
    };
    const Case cases[] = {{0, 0, 79}, {0, 14, 101}, {1, 0, 101}, {1, 21, 79}};
    oDarkVimbo& b = parked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        global.bossdifficulty = c.difficulty;
        global.skin = c.skin;
        run(1);
        EXPECT_DOUBLE_EQ(b.partSet, c.sheet);
        bool rider = false, mosquito = false;
        for (const DrawCall& d : drawn(b)) {
            if (d.function != "draw_sprite_ext") continue;
            rider = rider || d.args[0] == c.sheet;
            mosquito = mosquito || d.args[0] == spr_gnat_skin4;
        }
        EXPECT_TRUE(rider);
        EXPECT_TRUE(mosquito);
    }
    global.skin = 0;
}

// Its box is centred on its position: the rider's parts are drawn about the middle of the box,
// not behind it where the hero's ride draws them.
TEST_F(DarkVimbo, DrawsTheRiderOverItsBox) {
    oDarkVimbo& b = parked(false);
    double sum = 0;
    int parts = 0;
    for (const DrawCall& d : drawn(b)) {
        if (d.function != "draw_sprite_ext" || d.args[0] != b.partSet) continue;
        sum += d.args[2];
        ++parts;
    }
    ASSERT_GT(parts, 0);
    EXPECT_NEAR(sum / parts, b.x, 8);
}

} // namespace
} // namespace kv::test
