// The small stone boss: the stones from the sides and in the air, the fist's hop, the walls on
// x, the hop cycle, the victory and the body. Alarms set in the step or the create count their
// full number.
#include <algorithm>

#include "bouldrek_fixture.h"
#include "core/controller.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/rings/furniture.h"

namespace kv::test {
namespace {

// Plays the small stone boss against a real arena one step at a time and reads the outcome from
// its fields, the bar, the pile and the hero. Each test calls begin(), which builds the arena anew
// and puts the bar and the boss in it, and most then call still() so that no timed act of the boss
// mixes with the event under test. The event is planted directly, as a pile frame, a fist, a
// position or an alarm, and a single step carries it through. The last test leaves the boss out
// and watches the body it turns into.
constexpr int kSpawn = spr_bouldrek_small_spawn, kIdle = spr_bouldrek_small_idle,
              kJump = spr_bouldrek_small_jump, kHurt = spr_bouldrek_small_hurt,
              kLand = spr_bouldrek_small_land;

class Small : public BouldrekTest {
  protected:
    // The hit that empties the bar destroys this instance, so after it a test may only ask the
    // world what exists and must not read through this pointer.
    oBouldrekSmall* small = nullptr;

    // The small form as the burst leaves it: the bar at 4.
    void begin(float x = 200, bool with_pile = true, bool with_bar = true) {
        arena(with_pile, 20);
        if (with_bar) {
            // Made by hand because no big boss runs here to leave it: six hits on a bar of 10 give
            // the 4 set below.
            auto* bar = make<oBossStats>(0, 0);
            bar->hp = 4;
            bar->hpmax = 10;
        }
        small = make<oBouldrekSmall>(x, kArenaFloorY);
    }
    // Must follow begin() and come before the first step. -1 is an idle alarm, and alarm 1 is the
    // one that brings the rings.
    void still() {
        small->alarm[0] = -1;
        small->alarm[1] = -1;
    }
};

TEST_F(Small, ItSwitchesThePilesCooldownOffAndBringsTheRingsAndItsFirstJump) {
    begin();
    EXPECT_DOUBLE_EQ(pile->smallTime, 1);
    EXPECT_EQ(small->sprite_index, kSpawn);
    // The counts add up from the creation: rings after 100 steps, the jump sprite 20 later at 120,
    // the take-off 14 later at 134.
    EXPECT_EQ(step_until(w(), [&] { return instance_exists<oPinkring>(); }), 100);
    std::vector<std::pair<float, float>> rings;
    for (oPinkring* r : with<oPinkring>())
        rings.push_back({r->x, r->y});
    // Sorted so that the order in which the instances are visited does not matter. The two x
    // values lie 96 to either side of the pile at 192.
    std::sort(rings.begin(), rings.end());
    EXPECT_EQ(rings, (std::vector<std::pair<float, float>>{{96, 128}, {288, 128}}));
    EXPECT_EQ(step_until(w(), [&] { return small->sprite_index == kJump; }), 20);
    // The take-off at frame 14, once; the jump holds its last frame until the landing, which
    // arms the next jump 80 steps on.
    EXPECT_EQ(step_until(w(), [&] { return small->yspeed < 0; }), 14);
    EXPECT_DOUBLE_EQ(small->xspeed, -1.5) << "towards the hero, on its left";
}

TEST_F(Small, TheStonesStrikeFromTheSidesOnlyInTheAirToo) {
    struct Case {
        const char* what;
        float x;
        bool airborne;
        int pile_sprite;
        double knock; // 0: no hit
    };
    // The side zones begin 80 pixels from the pile and include their edge: 192 + 80 = 272 is hit
    // and 271 is not, 192 - 80 = 112 is hit and 113 is not. The knock points away from the pile.
    // The wobble sprites 374 and 375 do no harm even deep inside a zone.
    for (const Case c :
         {Case{"at 272, right throw", 272, false, 372, 3},
          Case{"at 112, left throw", 112, false, 373, -3}, Case{"at 271", 271, false, 372, 0},
          Case{"at 113", 113, false, 373, 0}, Case{"in a jump", 300, true, 372, 3},
          Case{"a wobble right", 300, false, 374, 0}, Case{"a wobble left", 100, false, 375, 0}}) {
        begin(c.x);
        still();
        if (c.airborne) {
            small->onGround = 0;
            small->y = 150;
        }
        stones_next_step(c.pile_sprite);
        steps(1);
        const bool hit = c.knock != 0;
        EXPECT_DOUBLE_EQ(bar_hp(), hit ? 3 : 4) << c.what;
        if (!hit) continue;
        EXPECT_EQ(small->sprite_index, kHurt) << c.what;
        EXPECT_DOUBLE_EQ(small->xspeed, c.knock) << c.what;
        EXPECT_DOUBLE_EQ(small->yspeed, -1) << c.what;
    }
}

TEST_F(Small, TheFistBouncesAndOnlyOnTheGroundMakesItHop) {
    for (bool airborne : {false, true}) {
        begin();
        still();
        if (airborne) {
            small->onGround = 0;
            small->y = 150;
        }
        // The fist starts 4 pixels to the left and flies right, so the hop goes right, with xspeed
        // 1. The bar stays at 4 because a fist does no damage.
        oFist* f = fist_at(small->x - 4, small->y - 30, 1);
        steps(1);
        EXPECT_DOUBLE_EQ(f->used, 1);
        EXPECT_DOUBLE_EQ(bar_hp(), 4);
        EXPECT_DOUBLE_EQ(small->xspeed, airborne ? 0 : 1) << "airborne " << airborne;
        if (!airborne) {
            EXPECT_DOUBLE_EQ(small->yspeed, -2);
        }
    }
}

TEST_F(Small, TheWallsAreTestedOnXItself) {
    struct Case {
        float x, want;
    };
    // Both limits are allowed positions. Only beyond them is it moved, by 2 pixels inwards: -1
    // becomes 1 and 385 becomes 383.
    for (const Case c : {Case{-1, 1}, Case{0, 0}, Case{384, 384}, Case{385, 383}}) {
        begin(c.x);
        still();
        steps(1);
        EXPECT_EQ(small->x, c.want) << "from " << c.x;
    }
}

TEST_F(Small, StandingItFacesTheHeroInTheAirItKeepsItsFacing) {
    begin(200);
    still();
    hero()->x = 300;
    steps(1);
    EXPECT_EQ(small->image_xscale, 1);
    small->onGround = 0;
    small->y = 100;
    // The hero is now on the other side, so a turn would show as -1.
    hero()->x = 40;
    steps(1);
    EXPECT_EQ(small->image_xscale, 1);
}

TEST_F(Small, TheLastHitWinsTheFightInOneStep) {
    for (double hp_before : {1.0, 0.5}) { // to 0, and below 0
        begin(300);
        still();
        // Alarm 1 fires in the next step and brings the two rings, so that the win has something
        // to clear away.
        small->alarm[1] = 1;
        steps(1);
        ASSERT_EQ(instance_number<oPinkring>(), 2);
        set_bar_hp(hp_before);
        stones_next_step(372);
        steps(1);
        EXPECT_FALSE(instance_exists<oBouldrekSmall>());
        ASSERT_EQ(instance_number<oBouldrekDead>(), 1) << "from " << hp_before;
        const oBouldrekDead* body = first<oBouldrekDead>();
        // The hit is worked out in full before the body appears: 300 plus the knock of 3 gives
        // 303.
        EXPECT_EQ(body->x, 303) << "where the knock took it in that step";
        EXPECT_DOUBLE_EQ(body->partSet, 348);
        EXPECT_EQ(body->image_xscale, -1) << "facing the hero";
        EXPECT_FALSE(instance_exists<oPinkring>());
        EXPECT_GE(effects(1074), 2); // the rings' leaving
        const GameController* game = first<GameController>();
        EXPECT_EQ(game->music[3], mus_after_fight);
        EXPECT_EQ(game->alarm[2], 600);
        EXPECT_EQ(voices(mus_after_fight), 1);
        EXPECT_DOUBLE_EQ(hero()->ring, 0);
        EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
        EXPECT_DOUBLE_EQ(global.levelcompleted[10], 1);
        EXPECT_DOUBLE_EQ(global.achievement[11], 2);
        // Cleared so that the second pass has to set both marks itself.
        global.levelcompleted[10] = 0;
        global.achievement[11] = 0;
    }
}

TEST_F(Small, WithoutAPileOrABarItHopsOnUnbeaten) {
    begin(200, false, false);
    // Long enough to go past the first jump at step 120. A missing bar must not count as an empty
    // one, or the boss would be beaten here.
    steps(400);
    EXPECT_TRUE(instance_exists<oBouldrekSmall>());
    EXPECT_FALSE(instance_exists<oBouldrekDead>());
}

TEST_F(Small, TheBodyStopsOnTheFloorLineAndHoldsItsLastFrame) {
    arena(false, 20);
    // The floor line is tested before the fall: 250 is above 255, so it drops 6 to 256, and only
    // the next step sets it back to 255.
    oBouldrekDead* fell = make<oBouldrekDead>(100, 250);
    oBouldrekDead* deep = make<oBouldrekDead>(200, 300);
    steps(1);
    EXPECT_EQ(fell->y, 256) << "one fall of 6";
    EXPECT_EQ(deep->y, 255) << "below the line: set on it in its first step";
    EXPECT_DOUBLE_EQ(deep->done, 1);
    steps(1);
    EXPECT_EQ(fell->y, 255);
    EXPECT_DOUBLE_EQ(fell->done, 1);
    EXPECT_EQ(fell->vspeed, 0);
    EXPECT_EQ(fell->image_number(), 14);
    // 40 steps are far more than the 14 frames, so an animation that looped would not still be on
    // its last frame, 13.
    steps(40);
    EXPECT_EQ(fell->y, 255);
    EXPECT_EQ(static_cast<int>(fell->image_index), 13);
}

} // namespace
} // namespace kv::test
