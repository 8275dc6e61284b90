// Cages: the hits, the break and what it gives, the golden cage of a later visit, unrecorded
// cages and pairs outside the cage table, the fall, the finder and the 40 steps of the break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/locator.h"
#include "items/tings.h"
#include "level/cages/cage.h"
#include "level/cages/cage_rewards.h"
#include "level/scenery/scenery_props.h"
#include "level_fixture.h"

namespace kv {
namespace {

using namespace test;

class CageTest : public LevelTest {
  protected:
    // A cage standing on the floor, checked in its first step.
    oCage* cage(double level, double cageId, float x = 200) {
        auto* c = make<oCage>(x, kFloorY);
        c->level = level;
        c->cageId = cageId;
        steps(1);
        return c;
    }
    // One throw into the cage; the fist is gone again afterwards (the damage reads the fist).
    void hit(oCage& c, double storepower = 10, double air = 0) {
        oFist* f = fist(storepower, air);
        c.on_fist(*f);
        f->instance_destroy();
    }
    // Hits the cage until it breaks (at most 5 hits); the number of hits.
    int break_cage(oCage& c, double storepower = 10, double air = 0) {
        int hits = 0;
        for (; c.hp > 0 && hits < 5; ++hits)
            hit(c, storepower, air);
        return hits;
    }
    // A new world with a quiet level, for each case of a table: the medallion a break shows is
    // persistent, so a new level alone would keep the last case's.
    void fresh_level() {
        TearDown();
        SetUp();
        quiet_level();
    }
};

TEST_F(CageTest, TheFistsDamageDecidesTheHits) {
    struct Case {
        double fistType, storepower, air;
        int hits;
    };
    const Case cases[] = {{0, 10, 0, 2}, {0, 20, 0, 1}, {0, 10, 1, 1}, {1, 10, 0, 1}};
    for (const Case& c : cases) {
        fresh_level();
        global.fistType = c.fistType;
        oCage* k = cage(1, 0);
        EXPECT_EQ(break_cage(*k, c.storepower, c.air), c.hits)
            << c.fistType << " " << c.storepower << " " << c.air;
    }
}

TEST_F(CageTest, AHitTurnsTheFistBackAndAUsedFistDoesNothing) {
    quiet_level();
    oCage* c = cage(0, 0);
    oFist* used = fist();
    used->used = 1;
    c->on_fist(*used);
    EXPECT_EQ(c->hp, 2);
    EXPECT_EQ(used->returning, 0);
    used->instance_destroy();
    oFist* f = fist();
    c->on_fist(*f);
    EXPECT_EQ(c->hp, 1);
    EXPECT_EQ(f->returning, 1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(c->sprite_index, spr_cage_hit);
    EXPECT_EQ(c->image_index, 0);
}

TEST_F(CageTest, AFirstBreakRecordsFreesTenGlimmetsAndShowsTheMedallion) {
    quiet_level();
    oCage* c = cage(3, 4);
    EXPECT_EQ(c->golden, 0);
    break_cage(*c);
    EXPECT_EQ(global.cage[3][4], 1);
    EXPECT_EQ(c->spriteSet, spr_cage_broken_parts);
    EXPECT_EQ(instance_number<oGlimmet>(), 10);
    int right = 0;
    for (oGlimmet* g : with<oGlimmet>())
        right += g->hspeed > 0;
    EXPECT_EQ(right, 5);
    ASSERT_EQ(instance_number<oCageMedallion>(), 1);
    EXPECT_EQ(first<oCageMedallion>()->level, 3);
    EXPECT_EQ(newest<oFlyPart>()->sprite_index, spr_cage_piece);
    EXPECT_EQ(instance_number<oTing_special>(), 0);
}

// The table's corners are cages like the rest: the first cage of the first level, the first and
// last of another, and the last of the last regular level are each recorded alone, and the cage
// found broken on a later visit is golden.
TEST_F(CageTest, TheFirstAndLastCagesOfALevelAreRecorded) {
    for (const auto& [level, cageId] : {std::pair{0.0, 0.0}, {9.0, 0.0}, {9.0, 5.0}, {27.0, 5.0}}) {
        SCOPED_TRACE(testing::Message() << level << " " << cageId);
        fresh_level();
        global.cage = {};
        oCage* c = cage(level, cageId);
        EXPECT_EQ(c->golden, 0);
        break_cage(*c);
        int recorded = 0;
        for (const auto& row : global.cage)
            for (double v : row)
                recorded += v != 0;
        EXPECT_EQ(recorded, 1);
        EXPECT_EQ(global.cage[static_cast<size_t>(level)][static_cast<size_t>(cageId)], 1);
        EXPECT_EQ(instance_number<oCageMedallion>(), 1);
        EXPECT_EQ(cage(level, cageId)->golden, 1) << "found broken again";
    }
}

TEST_F(CageTest, TheBrokenCageLastsFortyStepsThenLeavesItsLidAndRemains) {
    quiet_level();
    global.quilbo_item[0] = 1;
    oCage* c = cage(0, 1);
    ASSERT_EQ(instance_number<oLocator>(), 1);
    const int id = c->id;
    break_cage(*c);
    steps(39);
    ASSERT_TRUE(instance_exists(id));
    EXPECT_EQ(c->spriteSet, spr_cage_broken_parts); // drawn with the broken sheet all along
    EXPECT_EQ(c->sprite_index,
              spr_cage_idle); // the hit animation has run once and the idle goes on
    steps(1);
    EXPECT_FALSE(instance_exists(id));
    auto* remains = newest<oScenery>();
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->sprite_index, spr_cage_remains);
    auto* lid = newest<oEnemyDead>();
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->sprite_index, spr_cage_broken_parts);
    EXPECT_EQ(lid->image_index, 3);
    EXPECT_EQ(lid->vspeed, -8);
    steps(1);
    EXPECT_EQ(instance_number<oLocator>(), 0); // the finder goes with its cage
}

TEST_F(CageTest, ACageOpenedBeforeIsGoldenOnReentryAndAfterADeath) {
    quiet_level();
    global.quilbo_item[0] = 1;
    break_cage(*cage(2, 5));
    EXPECT_EQ(global.cage[2][5], 1);
    enter(kRoom); // the room built anew, as after a death or on the next visit
    oCage* c = cage(2, 5);
    EXPECT_EQ(c->golden, 1);
    EXPECT_EQ(c->spriteSet, spr_cage_golden_parts);
    EXPECT_EQ(instance_number<oLocator>(), 0);
    break_cage(*c);
    EXPECT_EQ(instance_number<oTing_special>(), 8);
    EXPECT_EQ(instance_number<oGlimmet>(), 0);
    EXPECT_EQ(instance_number<oCageMedallion>(), 0);
    for (oTing_special* t : with<oTing_special>()) {
        EXPECT_EQ(t->canCollect, 0);
        EXPECT_EQ(t->alarm[0], 40);
        EXPECT_NEAR(std::hypot(t->hspeed, t->vspeed), 2, 0.03);
    }
    steps(40);
    EXPECT_EQ(newest<oScenery>()->sprite_index, spr_cage_remains_golden);
}

// The sounds of a cage: a hit its own; a break adds the break and the Glimmets' freeing, a
// golden cage's break the golden sound in place of the Glimmets'. Each with its priority.
TEST_F(CageTest, HitsAndBreaksPlayTheirOwnSounds) {
    quiet_level();
    // The sounds now playing, each with its priority, in sound order.
    const auto sounds = [] {
        std::vector<std::pair<int, int>> out;
        for (const AudioVoiceState& v : audio_debug_playing())
            out.emplace_back(v.sound, v.priority);
        std::sort(out.begin(), out.end());
        return out;
    };
    using Sounds = std::vector<std::pair<int, int>>;
    for (const bool golden : {false, true}) {
        SCOPED_TRACE(golden);
        global.cage[1][2] = golden ? 1 : 0;
        oCage* c = cage(1, 2);
        ASSERT_EQ(c->golden, golden ? 1 : 0);
        audio_reset();
        hit(*c);
        ASSERT_GT(c->hp, 0);
        EXPECT_EQ(sounds(), (Sounds{{snd_cage_hit, 10}}));
        audio_reset();
        break_cage(*c);
        const Sounds broken =
            golden ? Sounds{{snd_golden, 10}, {snd_cage_hit, 10}, {snd_cage_break, 10}}
                   : Sounds{{snd_cage_hit, 10}, {snd_cage_break, 10}, {snd_cage_freed, 1}};
        EXPECT_EQ(sounds(), broken);
        c->instance_destroy();
    }
}

TEST_F(CageTest, UnrecordedCagesAndPairsOutsideTheTableStillFreeTheirGlimmets) {
    struct Case {
        double level, cageId;
        bool logs;
    };
    const Case cases[] = {
        {0, -1, false}, {28, 1, true}, {0, 6, true}, {-1, 0, true}, {1.5, 0, true}};
    quiet_level();
    global.quilbo_item[0] = 1;
    for (const Case& k : cases) {
        debug_log_clear();
        global.cage = {};
        oCage* c = cage(k.level, k.cageId);
        EXPECT_EQ(c->golden, 0);
        EXPECT_EQ(instance_number<oLocator>(), 0);
        break_cage(*c);
        int recorded = 0;
        for (const auto& row : global.cage)
            for (double v : row)
                recorded += v != 0;
        EXPECT_EQ(recorded, 0) << k.level << " " << k.cageId;
        EXPECT_EQ(instance_number<oCageMedallion>(), 0);
        EXPECT_EQ(instance_number<oGlimmet>(), 10);
        EXPECT_EQ(logged("outside the cage table"), k.logs) << k.level << " " << k.cageId;
        for (oGlimmet* g : with<oGlimmet>())
            g->instance_destroy();
        c->instance_destroy();
        steps(1);
    }
}

TEST_F(CageTest, ACageInTheAirFallsOntoTheFloor) {
    quiet_level();
    auto* c = make<oCage>(200, 60);
    std::vector<double> speeds, ys;
    for (int i = 0; i < 4; ++i) {
        steps(1);
        speeds.push_back(c->yspeed);
        ys.push_back(c->y);
    }
    EXPECT_NEAR(speeds[0], 0.2, 1e-9);
    EXPECT_NEAR(speeds[1], 0.4, 1e-9);
    EXPECT_NEAR(speeds[2], 0.6, 1e-9);
    EXPECT_EQ(ys, (std::vector<double>{60, 60, 61, 62}));
    steps(100);
    EXPECT_EQ(c->y, kFloorY);
    EXPECT_EQ(c->onGround, 1);
    EXPECT_EQ(c->yspeed, 0);
}

} // namespace
} // namespace kv
