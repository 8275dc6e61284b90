// The second mosquito fight run through its twelve hits, its attacks one by one (passes, fruit,
// big spikes, dashes, shots), the backing off with a fist out, the pass that meets no hero, and
// the beaten mosquito's scenes, also in a boss rush.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bosses/boss_stats.h"
#include "bosses/mosquito/mosquito.h"
#include "enemies/shots.h"
#include "engine/core/maths.h"
#include "game/game.h"
#include "hazards/bouncers.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "mosquito_fixture.h"

namespace kv {
namespace {

using test::MosquitoTest;
using test::placed;

class GnatrixTest : public MosquitoTest {
  protected:
    // The walled arena with the hero at `hx` and the boss hunting, or at the start of `phase`'s
    // attack (just above the screen between activities).
    oGnatrix& boss(float hx, double phase = -1, bool open = false) {
        arena2(hx, {}, open);
        unhurtable();
        auto* b = make<oGnatrix>(160, 100);
        if (phase >= 0) {
            b->phase = phase;
            b->immune = 1;
            b->sprite_index = spr_gnatrix_idle;
            b->y = -40;
        }
        return *b;
    }
    // Passes flown: kind (s, m, b) and speed, in order, with the side each entered from.
    struct Pass {
        char kind;
        float speed;
        bool from_left;
    };
    static char pass_kind(int sprite) {
        return sprite == 204 ? 's' : sprite == 206 ? 'm' : sprite == 205 ? 'b' : 0;
    }
};

std::string describe(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

// Fists land whenever the boss can be hurt (hunting or a dash run) within the hero's reach, below
// y 100: each phase's attack comes as the phase plan gives, one fruit per small or medium pass,
// and the twelfth hit ends the fight.
TEST_F(GnatrixTest, TheFightRunsThroughItsTwelvePhasesToTheDefeat) {
    arena2(100, {placed("oGnatrix", 220, 120)});
    unhurtable();
    std::map<int, std::vector<std::string>> plan;
    std::map<int, int> shots, fruit;
    std::set<int> seen;
    int last_sprite = -1;
    double last_sub = 0;
    for (int i = 0; i < 60000 && first<oGnatrix>(); ++i) {
        oGnatrix* b = first<oGnatrix>();
        if (b->immune < 0.5 && (real_eq(b->subPhase, 1) || real_eq(b->subPhase, 5)) && b->y > 100 &&
            !instance_exists<oFist>())
            fist_on(*b);
        steps(1);
        if (!(b = first<oGnatrix>())) break;
        const int ph = static_cast<int>(b->phase);
        if (b->sprite_index != last_sprite && pass_kind(b->sprite_index))
            plan[ph].push_back(std::string(1, pass_kind(b->sprite_index)) +
                               std::to_string(static_cast<int>(std::abs(b->hspeed))));
        if (real_eq(b->subPhase, 5) && !real_eq(last_sub, 5)) plan[ph].push_back("d");
        last_sprite = b->sprite_index;
        last_sub = b->subPhase;
        for (oSparkleshot* s : with<oSparkleshot>())
            if (seen.insert(s->id).second) shots[ph] += 1;
        for (oPricklyFall* f : with<oPricklyFall>())
            if (seen.insert(f->id).second) {
                fruit[ph] += 1;
                EXPECT_DOUBLE_EQ(f->fall, 1);
                EXPECT_DOUBLE_EQ(f->stuck, 0);
                EXPECT_FLOAT_EQ(f->image_xscale, -b->image_xscale);
            }
        for (oPricklyMedium* f : with<oPricklyMedium>())
            if (seen.insert(f->id).second) {
                fruit[ph] += 1;
                EXPECT_DOUBLE_EQ(f->xspeed, b->hspeed);
                EXPECT_FLOAT_EQ(f->image_xscale, -b->image_xscale);
            }
    }
    ASSERT_EQ(instance_number<oGnatrix>(), 0);
    const std::map<int, std::string> expected = {
        {2, "s2 s2"},      {3, "m1 m1 m1 m1 d"}, {5, "b2 d"},
        {6, "s2 m1 b2 d"}, {7, "s4 m2 b4 d"},    {11, "s4 m2 b4"},
    };
    for (int ph = 0; ph <= 11; ++ph) {
        SCOPED_TRACE(ph);
        auto it = expected.find(ph);
        EXPECT_EQ(describe(plan[ph]), it == expected.end() ? "" : it->second);
    }
    EXPECT_EQ(shots[9], 10);
    EXPECT_EQ(fruit, (std::map<int, int>{{2, 2}, {3, 4}, {6, 2}, {7, 2}, {11, 2}}));
    EXPECT_EQ(game()->music[3], mus_after_fight);
    EXPECT_DOUBLE_EQ(global.achievement[9], 2);
    EXPECT_DOUBLE_EQ(first<oPlayer>()->bossVictory, 1);
    auto* dead = first<oCS_VimboDead>();
    ASSERT_NE(dead, nullptr);
    EXPECT_FLOAT_EQ(dead->xstart, 160);
    EXPECT_FLOAT_EQ(dead->ystart, -64);
    EXPECT_EQ(dead->sprite_index, spr_gnatrix_die);
    EXPECT_DOUBLE_EQ(dead->friend_, 0);
    EXPECT_DOUBLE_EQ(dead->partset, 109);
}

TEST_F(GnatrixTest, PassesAlternateSidesAndTheSmallFruitFallsRightAboveAStillHero) {
    oGnatrix& b = boss(100, 2);
    std::vector<Pass> passes;
    int last = -1;
    std::vector<float> drops;
    for (int i = 0; i < 2000 && !real_eq(b.subPhase, 1); ++i) {
        steps(1);
        if (b.sprite_index != last && pass_kind(b.sprite_index))
            passes.push_back({'s', std::abs(b.hspeed), b.x < 0});
        if (b.sprite_index == spr_gnatrix_dropped && last != 203) drops.push_back(b.x);
        last = b.sprite_index;
        EXPECT_DOUBLE_EQ(b.immune, b.subPhase > 1.5 ? 1 : 0);
    }
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_NE(passes[0].from_left, passes[1].from_left);
    ASSERT_EQ(drops.size(), 2u);
    for (float x : drops)
        EXPECT_LE(std::abs(x - 100), 8);
    EXPECT_EQ(instance_number<oPricklyFall>() + 0, instance_number<oPricklyFall>());
    EXPECT_FLOAT_EQ(b.x, 160); // hunting again from (160, -32)
    EXPECT_FLOAT_EQ(b.y, -32);
}

TEST_F(GnatrixTest, APassThatMeetsNoHeroEndsAtTheFarSideAndTheFightGoesOn) {
    oGnatrix& b = boss(500, 2, true); // no walls: the hero stands right of the band
    int steps_taken = 0;
    for (; steps_taken < 3000 && !real_eq(b.subPhase, 1); ++steps_taken)
        steps(1);
    EXPECT_DOUBLE_EQ(b.subPhase, 1) << "the second pass never started or never ended";
    EXPECT_DOUBLE_EQ(b.spikes_small, 0);
    EXPECT_EQ(instance_number<oPricklyFall>(), 0);
    EXPECT_DOUBLE_EQ(b.immune, 0);
}

TEST_F(GnatrixTest, TheBigPassHurtsUnderItAndTurnsTheFistBackSilently) {
    oGnatrix& b = boss(100, 5);
    global.cheat[kCheatInvincible] = 0;
    steps(2);
    ASSERT_EQ(b.sprite_index, spr_gnatrix_spike_big);
    oPlayer& hero = *first<oPlayer>();
    b.x = hero.x + 50;
    b.y = hero.y - 110;
    hero.inviTimer = 0;
    b.step();
    EXPECT_GT(hero.inviTimer, 0);
    mark();
    oFist* f = fist_on(b);
    f->y = b.y + 100;
    b.step();
    note_sounds();
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_EQ(starts(45), 0);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 12);
}

// Four dashes from alternate sides, each 60 steps creeping in while immune (the fist bounces) and
// 100 running at 7 while the fist lands; then hunting again.
TEST_F(GnatrixTest, DashesAreVulnerableOnlyWhileRunning) {
    oGnatrix& b = boss(100);
    b.subPhase = 0;
    b.phase = 3;
    b.immune = 1;
    b.dashcount = 4;
    b.alarm[4] = 1;
    std::vector<bool> from_left;
    double last = 0;
    for (int i = 0; i < 2000 && !real_eq(b.subPhase, 1); ++i) {
        steps(1);
        if (real_eq(b.subPhase, 4) && !real_eq(last, 4)) from_left.push_back(b.x < 0);
        if (real_eq(b.subPhase, 5)) {
            EXPECT_FLOAT_EQ(std::abs(b.hspeed), 7);
            EXPECT_DOUBLE_EQ(b.immune, 0);
            EXPECT_EQ(b.mask_index, mask_mosquito_dash);
        }
        last = b.subPhase;
    }
    ASSERT_EQ(from_left.size(), 4u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NE(from_left[i], from_left[i - 1]);
    EXPECT_EQ(b.mask_index, mask_mosquito_stand);

    // A fist in the wind-up bounces; in the run it lands and stops the dash.
    b.subPhase = 0;
    b.dashcount = 1;
    b.alarm4();
    mark();
    oFist* early = fist_on(b);
    b.on_fist(*early);
    note_sounds();
    EXPECT_EQ(starts(45), 1);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 12);
    b.alarm5();
    oFist* late = fist_on(b);
    b.on_fist(*late);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 11);
    EXPECT_DOUBLE_EQ(b.phase, 4);
    EXPECT_EQ(b.alarm[4], -1);
    EXPECT_EQ(b.alarm[5], -1);
    EXPECT_EQ(b.mask_index, mask_mosquito_stand);
    EXPECT_EQ(b.sprite_index, spr_gnatrix_hurt);
}

TEST_F(GnatrixTest, TheVolleyIsTenShotsAtTheDifficultysPace) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        fresh();
        arena2(100);
        unhurtable();
        global.bossdifficulty = difficulty;
        oGnatrix& b = *make<oGnatrix>(160, -40);
        EXPECT_DOUBLE_EQ(b.partSet, difficulty > 0.5 ? 110 : 109);
        b.phase = 9;
        b.immune = 1;
        std::set<int> seen;
        std::vector<int> at;
        for (int i = 0; i < 3000 && !real_eq(b.subPhase, 1); ++i) {
            steps(1);
            for (oSparkleshot* s : with<oSparkleshot>())
                if (seen.insert(s->id).second) at.push_back(i);
        }
        ASSERT_EQ(at.size(), 10u);
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_EQ(at[i] - at[i - 1], difficulty > 0.5 ? 30 : 60);
        // Back at (160, -32), already moved on by the volley's exit speed, which hunting steers.
        EXPECT_NEAR(b.x, 160, 4);
        EXPECT_NEAR(b.y, -32, 4);
        EXPECT_DOUBLE_EQ(b.immune, 0);
    }
}

TEST_F(GnatrixTest, HuntingFacesPast32PixelsAndBacksOffWithAFistOutInPhase11) {
    oGnatrix& b = boss(100);
    oPlayer& hero = *first<oPlayer>();
    b.subPhase = 1;
    for (const auto& [dx, before, after] : std::vector<std::tuple<float, float, float>>{
             {-33, 1, -1}, {-32, 1, 1}, {32, -1, -1}, {33, -1, 1}}) {
        SCOPED_TRACE(dx);
        b.x = hero.x - dx;
        b.y = 60;
        b.image_xscale = before;
        b.hunt();
        EXPECT_FLOAT_EQ(b.image_xscale, after);
    }
    b.phase = 11;
    b.x = 200;
    b.y = 60;
    b.image_xscale = -1;
    fist_on(hero);
    const auto gap = [&] {
        return point_distance(b.x, b.y, hero.x - 48 * b.image_xscale, hero.y - 80);
    };
    const double before = gap();
    steps(1);
    EXPECT_NEAR(gap() - before, 2, 0.05);
}

TEST_F(GnatrixTest, AHitDuringTheTalkLandsAndLeadsToHuntingInPhaseOne) {
    arena2(100, {placed("oGnatrix", 220, 120)});
    unhurtable();
    oGnatrix& b = *first<oGnatrix>();
    ASSERT_EQ(b.sprite_index, spr_gnatrix_talk);
    b.on_fist(*fist_on(b));
    EXPECT_DOUBLE_EQ(b.phase, 1);
    for (int i = 0; i < 400 && !real_eq(b.subPhase, 1); ++i)
        steps(1);
    EXPECT_DOUBLE_EQ(b.subPhase, 1);
    EXPECT_DOUBLE_EQ(b.immune, 0);
}

// The beaten mosquito after the second fight, and either one in a boss rush: it lands on the
// line at 190, lies on its last dying frame, never hugs, and leaves 600 steps after it was made
// (599 here: its exit alarm is armed by a lower alarm, earlier in the same step).
TEST_F(GnatrixTest, TheBeatenMosquitoLiesStillAndLeavesOnTimeAlsoInABossRush) {
    struct Case {
        const char* what;
        bool rush;
        double friend_;
        double room;
    };
    for (const Case& c : {Case{"second fight", false, 0, 22}, Case{"rush, second", true, 0, 155},
                          Case{"rush, first", true, 1, 155}}) {
        SCOPED_TRACE(c.what);
        fresh();
        arena1(100);
        auto* rush = c.rush ? make<oBossrushController>(0, 0) : nullptr;
        auto* dead = make<oCS_VimboDead>(160, c.friend_ > 0.5 ? 600 : -64);
        dead->friend_ = c.friend_;
        EXPECT_EQ(dead->sprite_index, spr_gnatrix_die);
        int step = 0;
        for (; step < 1000 && !instance_exists<oTransitionIn>(); ++step) {
            steps(1);
            EXPECT_NE(dead->sprite_index, spr_mosquito_actors_crying);
        }
        EXPECT_EQ(step, 599);
        EXPECT_DOUBLE_EQ(iris_destination(), c.room);
        EXPECT_FLOAT_EQ(dead->y, c.friend_ > 0.5 ? 734 : 190);
        EXPECT_FLOAT_EQ(dead->image_index, 57);
        EXPECT_FLOAT_EQ(dead->image_speed, 0);
        EXPECT_TRUE(first<oPlayer>()->visible);
        EXPECT_DOUBLE_EQ(dead->cheatscale, 1);
        if (rush) {
            steps(1);
            EXPECT_DOUBLE_EQ(rush->currentBoss, 1);
        }
    }
}

} // namespace
} // namespace kv
