// The Vimbo mamas: the pull towards the hero's height, the strict window of the shot and its
// cooldown, the beam by side and difficulty, the shared hits and the defeat. What the step and
// the collision set counts n: a shot's cooldown of 60 lets the next start 60 steps later.
#include <gtest/gtest.h>

#include "bosses/chimera_fixture.h"
#include "bosses/theatre/theatre_bosses.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// Each test builds its own fight from start() or arena() and mama(), so the cases of a loop begin
// with a new arena and not with the state the last case left.
class Vimbomama : public ChimeraFightTest {
  protected:
    // The arena with the hero on the floor at x 160 and the bar.
    void start(float hero_x = 160) {
        arena(hero_x);
        // The bar is filled to 24 by hand, which is why one scored hit reads 23 in the tests
        // below.
        make<oBossStats>(0, 0)->hp = 24;
    }
    // The scale gives the side: 1 for a mama at the right looking left, -1 for one at the left
    // looking right.
    oVimbomama* mama(float mx, float my, float xs = 1) {
        auto* m = make<oVimbomama>(mx, my);
        m->image_xscale = xs;
        return m;
    }
};

TEST_F(Vimbomama, FollowsTheHerosHeightWithinItsSpeed) {
    struct Case {
        float y;
        double yspeed, after;
    };
    // The hero stands at y 223: it is pulled towards y 199.
    const Case cases[] = {{100, 2, 2.2}, {100, 3, 3},      {210, -2.9, -3},
                          {199, 0, 0.2}, {198.9f, 0, 0.2}, {199.1f, 0, -0.2}};
    // The pull changes the speed by 0.2 a step and holds it within 3 either way: from -2.9 it
    // would reach -3.1 and stays at -3. Exactly at 199 the pull is still downwards, so 0 becomes
    // 0.2.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        start();
        auto* m = mama(288, k.y);
        EXPECT_EQ(m->yspeed, 2) << "its create's speed";
        m->yspeed = k.yspeed;
        m->step();
        EXPECT_NEAR(m->yspeed, k.after, 1e-9);
        // The position takes the speed already changed in this step: 100 with speed 2 ends at
        // 102.2.
        EXPECT_NEAR(m->y, k.y + k.after, 1e-4);
        EXPECT_EQ(m->x, 288);
    }
    // With no hero it keeps its last speed.
    arena(-1);
    auto* m = mama(288, -32);
    // Ten steps at the unchanged speed 2 lead from -32 to -12; any pull would show in both values.
    steps(10);
    EXPECT_EQ(m->y, -12);
    EXPECT_EQ(m->yspeed, 2);
}

TEST_F(Vimbomama, ShootsOnlyWithTheHeroStrictlyLevelAndCooledDown) {
    struct Case {
        float y; // the hero stands at 223
        double cooldown;
        int sprite;
        bool shoots;
    };
    const Case cases[] = {
        {183, 0, 729, false}, {183.5f, 0, 729, true}, {238.5f, 0, 729, true}, {239, 0, 729, false},
        {200, 1, 729, true},  {200, 2, 729, false},   {200, 0, 728, false},   {200, 0, 730, false},
    };
    // The hero's y less the mama's must lie strictly between -16 and 40, so 183 and 239 are just
    // outside. The height counts before the move: 183 would move to 185.2, inside the window, and
    // yet gives no shot. The cooldown is lowered before it is tested, so 1 shoots and 2 does not.
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.y << " cooldown " << k.cooldown << " sprite " << k.sprite);
        start();
        auto* m = mama(288, k.y);
        m->cooldown = k.cooldown;
        m->sprite_index = k.sprite;
        m->step();
        EXPECT_EQ(m->sprite_index, k.shoots ? spr_vimbomama_shoot : k.sprite);
        if (k.shoots) {
            EXPECT_EQ(m->cooldown, 60);
        }
    }
    // Held level, its shots start 60 steps apart.
    start();
    auto* m = mama(288, 200);
    std::vector<int> shots;
    for (int s = 1; s <= 130; ++s) {
        // Height and speed are put back before each step, or the pull would carry her out of the
        // window and the cooldown alone would not set the pace.
        m->y = 200;
        m->yspeed = 0;
        steps(1);
        // Frame 0 marks only the step in which a shot starts, so the later frames of the same shot
        // are not counted.
        if (m->sprite_index == spr_vimbomama_shoot && m->image_index == 0) shots.push_back(s);
    }
    // The first shot sets 60 in step 1; steps 2 to 61 lower it to 0, and step 61 shoots again.
    EXPECT_EQ(shots, (std::vector<int>{1, 61, 121}));
}

TEST_F(Vimbomama, FiresItsBeamAtFrameOneAwayFromItself) {
    struct Case {
        float xs;
        int difficulty;
        double length;
    };
    for (const Case& k : {Case{1, 0, 1}, Case{-1, 0, 1}, Case{1, 1, 10}, Case{-1, 1, 10}}) {
        SCOPED_TRACE(testing::Message() << k.xs << " difficulty " << k.difficulty);
        start();
        // The difficulty has to be set before the mama is made, since her partSet is already
        // chosen when mama() returns.
        global.bossdifficulty = k.difficulty;
        auto* m = mama(k.xs > 0 ? 288 : 32, 200, k.xs);
        EXPECT_EQ(m->partSet, k.difficulty ? 709 : 708);
        m->yspeed = 0;
        steps(1);
        ASSERT_EQ(m->sprite_index, spr_vimbomama_shoot);
        EXPECT_EQ(count<oSpaceray>(), 0);
        const float my = m->y;
        steps(1);
        ASSERT_EQ(count<oSpaceray>(), 1) << "the beam leaves at frame 1";
        const oSpaceray* beam = first<oSpaceray>();
        // The beam starts 44 px in front of her, towards the middle: from 288 at x 244, from 32 at
        // x 76.
        EXPECT_EQ(beam->xstart, m->x - 44 * k.xs);
        EXPECT_NEAR(beam->ystart, m->y + 20, 1e-4);
        EXPECT_NE(m->y, my) << "made after this step's move";
        EXPECT_EQ(beam->image_xscale, -k.xs);
        EXPECT_EQ(beam->length, k.length);
        EXPECT_EQ(beam->spd, 5);
        EXPECT_EQ(voices(snd_beam), 1);
        // These steps stay well short of the 60 of the cooldown, so a second beam could only come
        // from the same shot.
        steps(30);
        EXPECT_EQ(count<oSpaceray>(), 1) << "one beam a shot";
    }
}

TEST_F(Vimbomama, AHitOnEitherLowersBothAndRestartsItsHurt) {
    start(40);
    auto* right = mama(288, 120);
    auto* left = mama(32, 120, -1);
    right->cooldown = 30;
    left->cooldown = 30;
    // Starting in the middle of the hurt shows that being hurt does not shield her from another
    // hit, and that the animation goes back to 0.
    left->sprite_index = spr_vimbomama_hurt;
    left->image_index = 10;
    // Calling the collision directly runs no step, so the other mama's cooldown must still read
    // exactly 30.
    left->on_fist(*fist_at(32, 120, -1));
    EXPECT_EQ(left->hp, 3);
    EXPECT_EQ(right->hp, 3);
    EXPECT_EQ(bar_hp(), 23);
    EXPECT_EQ(left->cooldown, 0);
    EXPECT_EQ(right->cooldown, 30) << "only the one hit may shoot again";
    EXPECT_EQ(left->sprite_index, spr_vimbomama_hurt);
    EXPECT_EQ(left->image_index, 0) << "the hurt starts over";
    EXPECT_EQ(voices(snd_vimbomama_ouch), 1);
    EXPECT_EQ(voices(snd_boss_hurt), 1);
    // A spent fist does nothing.
    oFist* spent = fist_at(288, 120, 1);
    spent->used = 1;
    right->on_fist(*spent);
    EXPECT_EQ(right->hp, 3);
    EXPECT_EQ(right->sprite_index, spr_vimbomama_idle);
}

// Two mamas on one fist in the same collision stage: the first spends it.
TEST_F(Vimbomama, OneThrowThroughBothScoresOnce) {
    start(40);
    auto* a = mama(150, 120);
    auto* b = mama(170, 120);
    // With no starting speed both stay over the fist; the pull moves them just 0.2 in the step.
    a->yspeed = b->yspeed = 0;
    oFist* f = fist_at(160, 120, 1);
    steps(1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(a->hp, 3);
    EXPECT_EQ(b->hp, 3);
    EXPECT_EQ(bar_hp(), 23);
    // The sum demands exactly one hurt mama without fixing which is met first. Had both scored,
    // each hp would be 2 and the bar 22.
    EXPECT_EQ((a->sprite_index == spr_vimbomama_hurt) + (b->sprite_index == spr_vimbomama_hurt), 1)
        << "only the one met first is hurt";
}

TEST_F(Vimbomama, TheFourthHitTakesThePairAndBringsTheChimeraToTheOneHit) {
    start(40);
    auto* c = make<oDarkChimera>(160, 96);
    // The chimera is kept idle, so that its new position can only come from the defeat.
    c->active = 0;
    c->speed = 0;
    auto* right = mama(288, 120);
    mama(32, 150, -1);
    right->yspeed = 0;
    // The points are shared, so both mamas and the bar are brought to their last point together.
    for (oVimbomama* m : with<oVimbomama>())
        m->hp = 1;
    set_bar_hp(1);
    fist_at(288, 120, 1);
    steps(1);
    EXPECT_EQ(count<oVimbomama>(), 0);
    EXPECT_EQ(effects(639), 60);
    EXPECT_EQ(bar_hp(), 0);
    EXPECT_EQ(c->x, 288);
    // The pull adds 0.2 to the speed of 0 and moves her from 120 before the collision is handled.
    EXPECT_NEAR(c->y, 120.2, 1e-4) << "where the hit one was in that step";
    EXPECT_EQ(c->alarm[2], 1);
    EXPECT_EQ(c->dead, 0);
    EXPECT_EQ(voices(snd_defeat), 1);
    EXPECT_EQ(voices(snd_thud), 1);
}

TEST_F(Vimbomama, HurtsTheHeroOnContactUnlessInvincible) {
    start(288);
    global.cheat[kCheatInvincible] = 0;
    auto* m = mama(288, 200);
    m->yspeed = 0;
    hero()->inviTimer = 5;
    // Only the mama's step runs, so nothing counts the timer down: a value still at 5 means the
    // contact was ignored.
    m->step();
    EXPECT_EQ(hero()->inviTimer, 5);
    hero()->inviTimer = 0;
    m->step();
    EXPECT_TRUE(hurt());
}

// Alone, with no hero, no bar and no chimera: its hits and its defeat.
TEST_F(Vimbomama, StandsAloneWithNoBarAndNoChimera) {
    arena(-1);
    auto* m = mama(288, 100);
    m->hp = 1;
    m->on_fist(*make<oFist>(288, 100));
    steps(1);
    EXPECT_EQ(count<oVimbomama>(), 0);
}

TEST_F(Vimbomama, DrawsTheAnimationOfItsState) {
    start();
    auto* m = mama(288, 120, -1);
    for (int sprite : {729, 730, 728}) {
        m->sprite_index = sprite;
        const std::vector<DrawCall> calls = drawn(*m);
        ASSERT_FALSE(calls.empty()) << sprite;
    }
    // A sprite outside the three states draws nothing at all and does not fall back on one of
    // them.
    m->sprite_index = 731;
    EXPECT_TRUE(drawn(*m).empty());
}

} // namespace
} // namespace kv::test
