// The rooms of level 12, the first of the drawing world, as their files lay them out: what the
// spawners bring out stands or moves as its settings say, and the yin-yangs of Canvasburg1_3
// start loose or stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hazards/yinyang.h"
#include "hero/player.h"
#include "platforms/moving_platforms.h"
#include "rides/pens.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class CanvasburgLevel12 : public test::LevelRoomsTest {
  protected:
    // The instances of T that the trigger of `gen` brings out: those there after it that were
    // not there before.
    template <class T> std::vector<T*> made_by(int gen) {
        std::set<int> before;
        for (T* t : with<T>())
            before.insert(t->id);
        touch_trigger(gen);
        std::vector<T*> out;
        for (T* t : with<T>())
            if (!before.count(t->id)) out.push_back(t);
        return out;
    }
    // The hero put away from everything the test watches, standing still high in the room.
    void park_hero() {
        oPlayer* hero = first<oPlayer>();
        hero->x = 8;
        hero->y = -200;
        hero->xspeed = hero->yspeed = 0;
    }
};

// A spawned sharpener without movement settings stands where it appears; one with `diry` -1 and
// `movespeed` 2 rises at once; with `moveOnContact` too it waits until the hero lands on it.
TEST_F(CanvasburgLevel12, SpawnedSharpenersStandOrRiseAsTheirSpawnersSay) {
    struct Case {
        const char* room;
        int gen;
        size_t standing, rising;
    };
    const std::vector<Case> cases = {
        {"Canvasburg1_2", 2, 1, 1}, {"Canvasburg1_2", 20, 1, 0}, {"Canvasburg1_3", 5, 6, 0},
        {"Canvasburg1_3", 7, 0, 1}, {"Canvasburg1_3", 11, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " gen " << c.gen);
        enter_room(c.room);
        const std::vector<oSharpener*> made = made_by<oSharpener>(c.gen);
        ASSERT_EQ(made.size(), c.standing + c.rising);
        std::vector<float> ys;
        for (oSharpener* s : made)
            ys.push_back(s->y);
        park_hero();
        steps(20);
        size_t standing = 0, rising = 0;
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_FLOAT_EQ(made[i]->x, made[i]->xstart);
            if (real_eq(made[i]->y, ys[i]))
                ++standing;
            else if (real_eq(made[i]->y, ys[i] - 40))
                ++rising; // 2 pixels a step
        }
        EXPECT_EQ(standing, c.standing);
        EXPECT_EQ(rising, c.rising);
    }
}

TEST_F(CanvasburgLevel12, TheFirstRoomsSharpenerRisesOnceTheHeroLandsOnIt) {
    enter_room("Canvasburg1_1");
    const std::vector<oSharpener*> made = made_by<oSharpener>(7);
    ASSERT_EQ(made.size(), 1u);
    oSharpener& s = *made[0];
    park_hero();
    steps(30);
    EXPECT_FLOAT_EQ(s.y, s.ystart) << "it moved before the hero came";
    oPlayer* hero = first<oPlayer>();
    hero->x = s.x + 16;
    hero->y = s.y;
    steps(1);
    ASSERT_TRUE(flag(hero->onGround));
    steps(10);
    EXPECT_LT(s.y, s.ystart - 15) << "it did not rise under the hero";
    EXPECT_NEAR(hero->y, s.y, 2) << "the hero did not ride it";
}

// Pens that spawners bring out get the spawner's yspeed, 0 here, and stand where they appear,
// nibs up or down; so do the placed pens whose code sets yspeed 0. The placed bobbing pens move.
TEST_F(CanvasburgLevel12, PensWithYspeedZeroStandStill) {
    struct Case {
        const char* room;
        int gen;
        size_t made;
    };
    for (const Case& c : std::vector<Case>{
             {"Canvasburg1_1", 10, 2}, {"Canvasburg1_2", 2, 1}, {"Canvasburg1_3", 4, 3}}) {
        SCOPED_TRACE(testing::Message() << c.room << " gen " << c.gen);
        enter_room(c.room);
        std::vector<Instance*> made;
        std::set<int> before;
        for (oPen_up* p : with<oPen_up>())
            before.insert(p->id);
        for (oPen_down* p : with<oPen_down>())
            before.insert(p->id);
        touch_trigger(c.gen);
        for (oPen_up* p : with<oPen_up>())
            if (!before.count(p->id)) made.push_back(p);
        for (oPen_down* p : with<oPen_down>())
            if (!before.count(p->id)) made.push_back(p);
        ASSERT_EQ(made.size(), c.made);
        std::vector<float> ys;
        for (Instance* p : made)
            ys.push_back(p->y);
        park_hero();
        steps(60);
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_FLOAT_EQ(made[i]->y, ys[i]);
    }

    // Placed: Canvasburg1_3's three pens of yspeed 0 and its four bobbing ones.
    enter_room("Canvasburg1_3");
    std::vector<oPen_down*> pens;
    std::vector<float> ys;
    for (oPen_down* p : with<oPen_down>()) {
        pens.push_back(p);
        ys.push_back(p->y);
    }
    ASSERT_EQ(pens.size(), 7u);
    park_hero();
    steps(60);
    size_t still = 0;
    for (size_t i = 0; i < pens.size(); ++i)
        if (real_eq(pens[i]->y, ys[i])) ++still;
    EXPECT_EQ(still, 3u);
}

// Canvasburg1_3's three placed yin-yangs start loose: with the hero on the ledge before their
// slope they fall on it and roll down it towards him. The three its trigger of number 11 brings out
// hang stuck where they appear until the fist strikes one, which then falls.
TEST_F(CanvasburgLevel12, TheLooseYinyangsFallAndTheSpawnedOnesHangUntilStruck) {
    enter_room("Canvasburg1_3");
    std::vector<oYinyangEvil*> placed;
    for (oYinyangEvil* y : with<oYinyangEvil>())
        placed.push_back(y);
    ASSERT_EQ(placed.size(), 3u);
    oPlayer* hero = first<oPlayer>();
    hero->x = 960; // on the ledge above the slope, the balls in view
    hero->y = 415;
    steps(40);
    for (oYinyangEvil* y : placed) {
        EXPECT_FALSE(flag(y->stuck));
        EXPECT_LT(y->x, y->xstart - 16)
            << "a placed ball at x " << y->xstart << " did not roll down the slope";
    }

    std::vector<oYinyangEvil*> hanging = made_by<oYinyangEvil>(11);
    ASSERT_EQ(hanging.size(), 3u);
    std::sort(hanging.begin(), hanging.end(), [](auto* a, auto* b) { return a->x < b->x; });
    std::vector<float> ys;
    for (oYinyangEvil* y : hanging) {
        EXPECT_TRUE(flag(y->stuck));
        ys.push_back(y->y);
    }
    steps(60); // the hero stays on the trigger, the balls in view
    for (size_t i = 0; i < hanging.size(); ++i)
        EXPECT_FLOAT_EQ(hanging[i]->y, ys[i]) << "spawned " << i;

    oYinyangEvil& struck = *hanging[0]; // the nearest: a loose ball far out of view goes back
    auto* fist = instance_create_layer<oFist>(struck.x, struck.y, "Instances");
    fist->dir = 1;
    struck.begin_step();
    fist->instance_destroy();
    EXPECT_FALSE(flag(struck.stuck)) << "the fist did not knock it loose";
    steps(20);
    EXPECT_GT(struck.y, ys[0]);
    EXPECT_FLOAT_EQ(hanging[1]->y, ys[1]);
}

// The level's four rooms played one after another by their walkthroughs from a new game, as the
// level's chain plays them (seed 1; each script counted from the step its room was entered): no
// hit is taken, and the pirate play's win completes level 12 with its six cages, token and gift.
TEST_F(CanvasburgLevel12, TheChainedWalkthroughsCompleteTheLevelWithoutAHit) {
    const std::vector<std::string> names = {"Canvasburg1_1", "Canvasburg1_2", "Canvasburg1_3",
                                            "Canvasburg1_4"};
    connect_walkthroughs();
    w().rng.seed_with(1);
    start(load_room_file(names[0]));
    const double health = global.healthCurrent;
    play_walkthroughs(names, 3 /* the world map, where the theatre's win leads */, [&](size_t i) {
        if (i < 3) {
            EXPECT_EQ(global.healthCurrent, health) << "a hit was taken";
        }
    });
    EXPECT_EQ(global.levelcompleted[12], 1);
    for (size_t c = 0; c < 6; ++c)
        EXPECT_EQ(global.cage[12][c], 1) << "cage " << c;
    EXPECT_EQ(global.token[12], 1);
    EXPECT_EQ(global.present[12], 1);
}

} // namespace
} // namespace kv
