// The Stonekragg: its throw cycle, the guard against a jumping hero, the block, the guarded line
// and the fists at its two open spots, and its defeat. The runtime's alarm numbers: its create's
// alarm 0 = 100 fires in the 100th step; alarm 0 = 60 set at the end of the catch (723) or of
// hurt2 (726) fires 59 steps later; the scissor, made at the end of the wind-up before the alarm
// stage, gets alarm 0 = 20 and turns back 19 steps later; what the step sets (alarm 0 = 60 after
// the guard, alarm 1 = 20 after a block) counts n.
#include <gtest/gtest.h>

#include <functional>

#include "bosses/chimera_fixture.h"
#include "bosses/kragg/kragg.h"
#include "enemies/fireline.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"

namespace kv::test {
namespace {

constexpr float kX = 256, kY = 224; // where the chimera makes it

class Stonekragg : public ChimeraFightTest {
  protected:
    oStonekragg* boss = nullptr;

    // The arena with the hero on the floor at `hero_x`, the bar and the Stonekragg.
    void start(float hero_x = 40) {
        arena(hero_x);
        global.healthCurrent = global.healthMax; // the cases that let it hurt start afresh
        make<oBossStats>(0, 0)->hp = 24;
        boss = make<oStonekragg>(kX, kY);
    }
    // Steps until `done` holds; the steps taken (-1 when it did not within `limit`).
    int until(const std::function<bool()>& done, int limit = 400) {
        for (int s = 1; s <= limit; ++s) {
            steps(1);
            if (done()) return s;
        }
        return -1;
    }
    int until_sprite(int sprite, int limit = 400) {
        return until([&] { return boss->sprite_index == sprite; }, limit);
    }
    // The hero kept in the air for `n` steps, clear of the floor.
    void airborne(int n) {
        for (int i = 0; i < n; ++i) {
            hero()->y = 120;
            hero()->yspeed = 0;
            steps(1);
        }
    }
    void state(int sprite) {
        boss->sprite_index = sprite;
        boss->image_index = 0;
        boss->alarm[0] = -1;
    }
};

TEST_F(Stonekragg, ThrowsAndCatchesByTheRuntimesNumbers) {
    start();
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_idle);
    EXPECT_EQ(boss->image_xscale, 1);
    EXPECT_EQ(until_sprite(spr_stonekragg_throw1), 100) << "the create's alarm 0 counts n";
    EXPECT_EQ(boss->hurtlimit, kX - 40);
    EXPECT_EQ(until_sprite(spr_stonekragg_throw2), 17) << "the wind-up's 17 frames";
    ASSERT_EQ(count<oKraggScissor>(), 1);
    auto* s = first<oKraggScissor>();
    EXPECT_EQ(s->xstart, kX - 100);
    EXPECT_EQ(s->ystart, kY - 18);
    EXPECT_EQ(s->x, kX - 106) << "made before the motion stage, it has flown its first step";
    EXPECT_FLOAT_EQ(s->hspeed, -6);
    EXPECT_DOUBLE_EQ(s->returnspd, 0.4);
    EXPECT_EQ(voices(snd_whoosh), 1);
    EXPECT_EQ(count<oFireline>(), 0) << "only the harder boss lights the floor";
    steps(1);
    EXPECT_EQ(boss->hurtlimit, kX - 80) << "the line moves out while the scissor flies";
    EXPECT_EQ(until([&] { return s->returning == 1; }), 18) << "turned 19 steps after it was made";
    const int caught = until_sprite(spr_stonekragg_throw3);
    ASSERT_GT(caught, 0);
    EXPECT_EQ(count<oKraggScissor>(), 0);
    EXPECT_EQ(boss->hurtlimit, kX - 40);
    EXPECT_EQ(until_sprite(spr_stonekragg_idle), 37) << "the catch's 37 frames";
    EXPECT_EQ(until_sprite(spr_stonekragg_throw1), 59) << "alarm 0 = 60 from the animation end";
    EXPECT_EQ(boss->x, kX);
    EXPECT_EQ(boss->y, kY);
}

TEST_F(Stonekragg, AJumpingHeroKeepsItGuardedAndItLowersTheGuardBackwards) {
    start();
    airborne(1);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_protect1);
    EXPECT_EQ(boss->alarm[0], -1);
    airborne(300);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_protect2) << "the guard held, no throw";
    EXPECT_EQ(count<oKraggScissor>(), 0);
    // Landed: the raising plays backwards from 18, one frame a step, and ends on 0.
    hero()->y = kArenaFloor;
    ASSERT_EQ(until([&] { return hero()->onGround == 1; }, 5), 1);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_protect1);
    EXPECT_EQ(boss->image_index, 18);
    EXPECT_EQ(boss->image_speed, -1);
    EXPECT_EQ(until_sprite(spr_stonekragg_idle), 18);
    EXPECT_EQ(boss->image_speed, 1);
    EXPECT_EQ(boss->alarm[0], 60);
    EXPECT_EQ(until_sprite(spr_stonekragg_throw1), 60) << "alarm 0 set in the step counts n";
}

TEST_F(Stonekragg, AJumpInTheWindUpBlocksAndTheCatchOpensWithNoScissor) {
    start();
    ASSERT_EQ(until_sprite(spr_stonekragg_throw1), 100);
    airborne(16);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_throw1);
    EXPECT_EQ(boss->throwblock, 1);
    airborne(1);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_throw_block) << "the wind-up ends in the block";
    EXPECT_EQ(count<oKraggScissor>(), 0);
    airborne(50);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_throw_block)
        << "the block lasts while the hero is up";
    EXPECT_EQ(boss->outblock, 0);
    hero()->y = kArenaFloor;
    ASSERT_EQ(until([&] { return boss->outblock == 1; }, 5), 1);
    EXPECT_EQ(until_sprite(spr_stonekragg_throw3), 20);
    EXPECT_EQ(boss->throwblock, 0);
    EXPECT_EQ(boss->outblock, 0);
    oFist* f = fist_at(kX - 46, kY - 110, 1); // spot B, left of the line
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_hurt2);
    EXPECT_EQ(boss->hp, 3);
}

TEST_F(Stonekragg, PushesTheHeroAtOrPastTheLineEveryStepInvincibleOrNot) {
    struct Case {
        int sprite;
        float hero_x;
        bool pushed;
    };
    const Case cases[] = {
        {718, kX - 40, true},  {718, kX - 41, false}, {722, kX - 80, true},
        {722, kX - 81, false}, {724, kX - 80, true},  {723, kX - 79, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sprite << " at " << k.hero_x);
        start(k.hero_x);
        global.cheat[kCheatInvincible] = 0;
        state(k.sprite);
        for (int i = 0; i < 3; ++i) {
            hero()->x = k.hero_x;
            hero()->xspeed = 0;
            hero()->onIce = 0;
            boss->step();
            EXPECT_EQ(hero()->xspeed, k.pushed ? -3 : 0) << "step " << i;
            EXPECT_EQ(hero()->onIce, k.pushed ? 1 : 0);
            EXPECT_EQ(hurt(), k.pushed) << "hurt once, then invincible and still pushed";
        }
    }
}

// The fist at the spots: the line's bounce comes first, so only a fist left of it scores.
TEST_F(Stonekragg, TakesAFistOnlyAtItsOpenSpotLeftOfTheLine) {
    struct Case {
        const char* what;
        int sprite;
        float fx, fy;
        bool spent;
        int after; // the sprite after the step
        int snd;   // 38 a hit, 45 a bounce, 0 nothing
    };
    const Case cases[] = {
        {"spot A in the throw", 722, kX - 86, kY - 80, false, 725, 38},
        {"spot A past the line", 722, kX - 78, kY - 80, false, 722, 45},
        {"spot B in the catch", 723, kX - 46, kY - 110, false, 726, 38},
        {"spot B past the line", 723, kX - 38, kY - 110, false, 723, 45},
        {"a spent fist at spot A", 722, kX - 86, kY - 80, true, 722, 0},
        {"spot A in the catch", 723, kX - 86, kY - 80, false, 723, 0},
        {"spot A when idle", 718, kX - 86, kY - 80, false, 718, 0},
        {"spot B in the throw, past its line", 722, kX - 46, kY - 110, false, 722, 45},
        {"spot A in the block, past its line", 724, kX - 78, kY - 80, false, 724, 45},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start();
        make<oGlasspainting>(60, 60)->sprite_index = spr_glasspainting_third;
        make<oGlasspainting>(120, 60)->sprite_index = spr_glasspainting_fourth;
        state(k.sprite);
        oFist* f = fist_at(k.fx, k.fy, 1);
        f->used = k.spent;
        steps(1);
        const bool hit = k.snd == 38;
        EXPECT_EQ(boss->sprite_index, k.after);
        EXPECT_EQ(boss->hp, hit ? 3 : 4);
        EXPECT_EQ(bar_hp(), hit ? 23 : 24);
        EXPECT_EQ(voices(snd_hit), hit);
        EXPECT_EQ(voices(snd_boss_hurt), hit);
        EXPECT_EQ(voices(snd_fist_bounce), k.snd == 45);
        EXPECT_EQ(f->used, k.spent || k.snd != 0);
        EXPECT_EQ(f->returning, k.snd != 0);
        EXPECT_EQ(effects(1073), k.snd != 0);
        if (hit) {
            EXPECT_EQ(boss->image_index, 0);
        }
        int flickered = 0;
        for (oGlasspainting* p : with<oGlasspainting>())
            flickered += p->alarm[0] == 1 ? p->sprite_index : 0;
        EXPECT_EQ(flickered, hit ? 900 : 0);
    }
}

TEST_F(Stonekragg, AScissorBackDuringHurt1IsCaughtAsHurt1Ends) {
    start();
    ASSERT_EQ(until_sprite(spr_stonekragg_throw2), 117);
    fist_at(kX - 86, kY - 80, 1);
    steps(1);
    ASSERT_EQ(boss->sprite_index, spr_stonekragg_hurt1);
    auto* s = first<oKraggScissor>();
    s->x = s->xstart + 10;
    s->hspeed = 0;
    s->alarm[0] = -1;
    const int ended = until_sprite(spr_stonekragg_throw3, 30);
    EXPECT_EQ(ended, 21) << "caught in the step in which hurt1's 21 frames end";
    EXPECT_EQ(count<oKraggScissor>(), 0);
}

TEST_F(Stonekragg, TheFourthHitTakesTheScissorAndLeavesTheChimeraWhereItIs) {
    start();
    auto* c = make<oDarkChimera>(300, 40);
    c->active = 0;
    c->speed = 0;
    set_bar_hp(1);
    auto* fg = make<oForeground>(0, 0);
    ASSERT_EQ(until_sprite(spr_stonekragg_throw2), 117);
    boss->hp = 1;
    fist_at(kX - 86, kY - 80, 1);
    steps(1);
    EXPECT_EQ(count<oStonekragg>(), 0);
    EXPECT_EQ(count<oKraggScissor>(), 0);
    EXPECT_EQ(effects(639), 40) << "30 of its own and 10 of the scissor's";
    EXPECT_EQ(bar_hp(), 0);
    EXPECT_EQ(c->alarm[2], 1);
    EXPECT_EQ(c->x, 300);
    EXPECT_EQ(c->y, 40);
    EXPECT_EQ(c->dead, 0);
    EXPECT_EQ(fg->alarm[5], 1);
    EXPECT_EQ(voices(snd_defeat), 1);
}

// The harder throw lights the floor on the 16 px grid 128 px to its left; the block lights none.
TEST_F(Stonekragg, TheHarderThrowLightsTheGridPointAhead) {
    struct Case {
        float bx, by;
        float fx, fy;
    };
    for (const Case& k :
         {Case{256, 224, 136, 216}, Case{250, 201, 120, 200}, Case{263.5f, 230, 136, 216}}) {
        SCOPED_TRACE(k.bx);
        arena();
        global.bossdifficulty = 1;
        boss = make<oStonekragg>(k.bx, k.by);
        EXPECT_EQ(boss->partSet, 707);
        state(721);
        boss->image_index = 16.5;
        steps(1);
        ASSERT_EQ(boss->sprite_index, spr_stonekragg_throw2);
        ASSERT_EQ(count<oFireline>(), 1);
        EXPECT_EQ(first<oFireline>()->x, k.fx);
        EXPECT_EQ(first<oFireline>()->y, k.fy);
        EXPECT_EQ(first<oFireline>()->dirx, -1);
        EXPECT_EQ(effects(1077), 1);
        EXPECT_EQ(voices(snd_fire), 1);
    }
    arena();
    global.bossdifficulty = 1;
    boss = make<oStonekragg>(kX, kY);
    state(721);
    boss->throwblock = 1;
    boss->image_index = 16.5;
    steps(1);
    EXPECT_EQ(boss->sprite_index, spr_stonekragg_throw_block);
    EXPECT_EQ(count<oFireline>(), 0);
}

// Alone, with no hero, no bar and no chimera, it still throws and falls at its fourth hit.
TEST_F(Stonekragg, StandsAloneWithNoBarAndNoChimera) {
    arena(-1);
    boss = make<oStonekragg>(kX, kY);
    ASSERT_EQ(until_sprite(spr_stonekragg_throw2), 117);
    boss->hp = 1;
    fusion_hit(*boss);
    steps(1);
    EXPECT_EQ(count<oStonekragg>(), 0);
    EXPECT_EQ(count<oKraggScissor>(), 0);
}

// What it draws: the animation of each state, none for another sprite.
TEST_F(Stonekragg, DrawsTheAnimationOfItsState) {
    start();
    const std::vector<DrawCall> idle = drawn(*boss);
    EXPECT_FALSE(idle.empty());
    for (int sprite : {719, 720, 721, 722, 723, 724, 725, 726}) {
        state(sprite);
        EXPECT_FALSE(drawn(*boss).empty()) << sprite;
    }
    state(727);
    EXPECT_TRUE(drawn(*boss).empty());
}

} // namespace
} // namespace kv::test
