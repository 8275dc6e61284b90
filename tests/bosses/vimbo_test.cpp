// The mosquito's greeting and the first fight: the greeting's timing into the dialogue, the
// fight run to its end by fists put on the boss whenever it can be hurt, the dash and shoot runs
// by difficulty, the facing, the poke, the bounces and the defeat without a hero.
#include <string>
#include <vector>

#include "bosses/boss_stats.h"
#include "bosses/mosquito/mosquito.h"
#include "cutscenes/cutscene_fixture.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "game/game.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "mosquito_fixture.h"

namespace kv {
namespace {

using test::MosquitoTest;
using test::placed;

std::string state(const oVimbo& b) {
    if (b.sprite_index == spr_gnatrix_hurt) return "hurt";
    if (b.dizzy > 0.5) return "dizzy";
    if (b.shootphase > 0.5) return "shoot";
    if (b.moveup > 0.5) return "return";
    if (b.sprite_index == spr_gnatrix_dash) return b.dash > 0.5 ? "dash" : "approach";
    return "chase";
}

bool effect_at(double x, double y) {
    for (oEffect* e : with<oEffect>())
        if (real_eq(e->x, x) && real_eq(e->y, y) && e->sprite_index == spr_fx_hit_puff) return true;
    return false;
}

TEST_F(MosquitoTest, TheGreetingTurnsPokesAndFliesOffBeforeTheBoxTypesAndItsEndBringsTheBoss) {
    const test::Rows rows = {{"VIMBO", "HEY!"}, {"VIMBO", "GET LOST!"}};
    arena1(100, {test::box_at(84, 751, rows, 3), placed("oCS_Vimbo", 220, 680)});
    auto* actor = first<oCS_Vimbo>();
    EXPECT_FLOAT_EQ(actor->image_xscale, 1);
    EXPECT_EQ(actor->sprite_index, spr_gnatrix_idle);
    int step = 0, held = -1, turned = -1, poked = -1, flew = -1, released = -1;
    mark();
    while (released < 0 && step < 400) {
        run(1);
        ++step;
        oCS_Text* box = first<oCS_Text>();
        ASSERT_NE(box, nullptr);
        if (held < 0 && box->wait > 0.5) held = step;
        if (turned < 0 && actor->image_xscale < 0) turned = step;
        if (poked < 0 && actor->sprite_index == spr_gnatrix_poke) poked = step;
        if (flew < 0 && actor->hspeed < 0) flew = step;
        if (held >= 0 && box->wait < 0.5) released = step;
    }
    ASSERT_GE(held, 0);
    EXPECT_EQ(turned - held, 60);
    EXPECT_EQ(poked - turned, 19);  // alarm 4 is set by alarm 3, earlier in the same step
    EXPECT_EQ(flew - poked, 44);    // the whole poke
    EXPECT_EQ(released - flew, 39); // alarm 5 is set by the animation end, before the alarms
    EXPECT_EQ(starts(49), 1);
    EXPECT_EQ(actor->sprite_index, spr_gnatrix_idle);
    run(60); // the braking brings both speeds to 0 and keeps them there
    EXPECT_FLOAT_EQ(actor->hspeed, 0);
    EXPECT_FLOAT_EQ(actor->vspeed, 0);
    const float ax = actor->x, ay = actor->y;
    for (int i = 0; i < 100 && first<oCS_Text>(); ++i) {
        tap(vk_space);
        run(10);
    }
    ASSERT_EQ(instance_number<oCS_Text>(), 0);
    EXPECT_EQ(instance_number<oCS_Vimbo>(), 0);
    auto* boss = first<oVimbo>();
    ASSERT_NE(boss, nullptr);
    EXPECT_NEAR(boss->xstart, ax, 0.01);
    EXPECT_NEAR(boss->ystart, ay, 0.01);
    EXPECT_EQ(game()->music[3], mus_boss_vimbo);
    EXPECT_TRUE(audio_is_playing(mus_boss_vimbo));
    ASSERT_NE(first<oBossStats>(), nullptr);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 6);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 1);
}

// Fists land whenever the boss can be hurt: a hit in the chase leads to a dash run, a hit in a
// dash to the shoot run and back to the chase; the sixth ends the fight in the defeat scene,
// whose hug leads on to Jungle2_4.
TEST_F(MosquitoTest, TheFirstFightRunsThroughItsPhasesToTheDefeatHugAndExit) {
    oPlayer& hero = arena1(100, {placed("oVimbo", 240, 592)});
    unhurtable();
    std::vector<std::string> seen;
    for (int i = 0; i < 20000 && first<oVimbo>(); ++i) {
        oVimbo* b = first<oVimbo>();
        const std::string s = state(*b);
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        if (b->immune < 0.5 && !instance_exists<oFist>() && b->sprite_index != spr_gnatrix_hurt)
            fist_on(*b);
        steps(1);
    }
    ASSERT_EQ(instance_number<oVimbo>(), 0);
    const std::vector<std::string> expected = {
        "chase", "hurt", "dizzy", "approach", "dash", "hurt", "dizzy", "shoot", "return",
        "chase", "hurt", "dizzy", "approach", "dash", "hurt", "dizzy", "shoot", "return",
        "chase", "hurt", "dizzy", "approach", "dash", "hurt", "dizzy"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(game()->music[3], mus_after_fight);
    EXPECT_TRUE(audio_is_playing(mus_after_fight));
    EXPECT_DOUBLE_EQ(global.achievement[8], 2);
    ASSERT_NE(first<oBossStats>(), nullptr); // the record stays, at 0
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 0);

    auto* dead = first<oCS_VimboDead>();
    ASSERT_NE(dead, nullptr);
    EXPECT_FLOAT_EQ(dead->x, hero.x + 42);
    EXPECT_FLOAT_EQ(dead->ystart, 464);
    EXPECT_FLOAT_EQ(dead->image_xscale, -1);
    EXPECT_EQ(dead->sprite_index, spr_gnatrix_die);
    EXPECT_DOUBLE_EQ(dead->friend_, 1);
    EXPECT_DOUBLE_EQ(dead->partset, 108);
    mark();
    int landed_at = -1, step = 0;
    for (; step < 200 && landed_at < 0; ++step) {
        run(1);
        if (dead->landed > 0.5)
            landed_at = step;
        else
            EXPECT_FLOAT_EQ(dead->image_index, 0); // held on its first frame while falling
    }
    ASSERT_GE(landed_at, 0);
    EXPECT_FLOAT_EQ(dead->y, 734);
    EXPECT_EQ(starts(126), 1);
    run(59);
    EXPECT_DOUBLE_EQ(hero.bossVictory, 0);
    run(1);
    EXPECT_DOUBLE_EQ(hero.bossVictory, 1);
    for (int i = 0; i < 100 && dead->sprite_index == spr_gnatrix_die; ++i)
        run(1);
    EXPECT_EQ(dead->sprite_index, spr_mosquito_actors_crying); // the hug, the hero hidden in it
    EXPECT_FLOAT_EQ(dead->image_xscale, 1);
    if (oPlayer* p = first<oPlayer>()) {
        EXPECT_FALSE(p->visible);
    }
    for (int i = 0; i < 200 && dead->image_speed > 0; ++i)
        run(1);
    EXPECT_FLOAT_EQ(dead->image_index, 141);
    EXPECT_EQ(instance_number<oTransitionIn>(), 0);
    run(60);
    EXPECT_DOUBLE_EQ(iris_destination(), 13);
}

// An uninterrupted dash run is four dashes from alternate sides, then the shoot run's shots at
// the difficulty's pace, the exit to the right and the return to the centre, where the chase
// goes on at speed 3 (the harder fight, or three points left) or 1.
TEST_F(MosquitoTest, TheDashRunIsFourDashesAndTheShootRunFiresByDifficulty) {
    struct Case {
        double difficulty, hp;
        double dash_speed;
        int shots, interval;
        double chase_speed;
    };
    for (const Case c :
         {Case{0, 6, 6, 5, 100, 1}, Case{1, 6, 8, 10, 40, 3}, Case{0, 3, 6, 5, 100, 3}}) {
        SCOPED_TRACE(c.difficulty);
        fresh();
        arena1(100);
        unhurtable();
        global.bossdifficulty = c.difficulty;
        oVimbo* b = make<oVimbo>(300, 400);
        first<oBossStats>()->hp = c.hp;
        EXPECT_DOUBLE_EQ(b->partSet, c.difficulty > 0.5 ? 112 : 108);
        b->moveafter = 0;
        b->immune = 1;
        b->start_approach();
        std::vector<float> dash_x, dash_h;
        std::vector<int> shot_steps;
        int shoot_start = -1, step = 0;
        double was_dash = 0;
        std::set<int> shots;
        for (; step < 5000 && b->moveafter < 0.5; ++step) {
            steps(1);
            if (b->dash > 0.5 && was_dash < 0.5) {
                dash_x.push_back(b->x);
                dash_h.push_back(b->hspeed);
                EXPECT_DOUBLE_EQ(b->immune, 0);
                EXPECT_EQ(b->mask_index, mask_mosquito_dash);
            }
            was_dash = b->dash;
            if (shoot_start < 0 && b->shootphase > 0.5) shoot_start = step;
            for (oSparkleshot* s : with<oSparkleshot>())
                if (shots.insert(s->id).second) {
                    shot_steps.push_back(step);
                    EXPECT_FLOAT_EQ(s->x, b->x);
                    EXPECT_DOUBLE_EQ(s->diry, 1);
                    EXPECT_DOUBLE_EQ(s->movespeed, 6);
                }
        }
        ASSERT_EQ(dash_x.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(std::abs(dash_h[i]), c.dash_speed);
            if (i > 0) {
                EXPECT_NE(dash_x[i] < 240, dash_x[i - 1] < 240) << "dash " << i;
            }
        }
        ASSERT_EQ(shot_steps.size(), static_cast<size_t>(c.shots));
        EXPECT_EQ(shot_steps[0] - shoot_start,
                  199 + 7); // alarm 2 armed by alarm 1; the shot at frame 7
        for (size_t i = 1; i < shot_steps.size(); ++i)
            EXPECT_EQ(shot_steps[i] - shot_steps[i - 1], c.interval);
        // Placed at the centre, then already one step into the chase, whose speed grows by 0.1
        // only below 2.
        EXPECT_NEAR(b->x, 240, 3);
        EXPECT_NEAR(b->y, 592, 3);
        EXPECT_DOUBLE_EQ(b->immune, 0);
        EXPECT_NEAR(b->movesp, c.chase_speed + (c.chase_speed < 2 ? 0.1 : 0), 1e-9);
    }
}

TEST_F(MosquitoTest, TheChaseFacesOnlyPastThirtyTwoPixelsAndThePokeStingsBetweenFrames20And28) {
    oPlayer& hero = arena1(200, {placed("oVimbo", 200, 400)});
    steps(1);
    oVimbo* b = first<oVimbo>();
    for (const auto& [dx, before, after] : std::vector<std::tuple<float, float, float>>{
             {-33, 1, -1}, {-32, 1, 1}, {32, -1, -1}, {33, -1, 1}}) {
        SCOPED_TRACE(dx);
        b->x = hero.x - dx;
        b->image_xscale = before;
        b->step();
        EXPECT_FLOAT_EQ(b->image_xscale, after);
    }
    // The sting line reaches the hero, the body does not.
    b->moveafter = 0;
    b->x = hero.x - 70;
    b->y = hero.y - 60;
    b->image_xscale = 1;
    b->speed = 0;
    b->sprite_index = spr_gnatrix_poke;
    for (const auto& [frame, hurts] : std::vector<std::pair<float, bool>>{{20, false},
                                                                          {20.5f, true},
                                                                          {27, true},
                                                                          {28, false},
                                                                          {10, false},
                                                                          {20.000004f, false},
                                                                          {27.999998f, false}}) {
        SCOPED_TRACE(frame);
        hero.inviTimer = 0;
        b->image_index = frame;
        b->step();
        EXPECT_EQ(hero.inviTimer > 0, hurts);
    }
    // Not while dizzy.
    hero.inviTimer = 0;
    b->image_index = 24;
    b->dizzy = 1;
    b->step();
    EXPECT_DOUBLE_EQ(hero.inviTimer, 0);
}

TEST_F(MosquitoTest, ThePokeSoundPlaysOnceAtFrameSixAndTheChaseSpeedGrowsToTwo) {
    oPlayer& hero = arena1(200, {placed("oVimbo", 248, 687)}); // right at the poke spot
    unhurtable();
    oVimbo* b = first<oVimbo>();
    mark();
    run(1);
    EXPECT_EQ(b->sprite_index, spr_gnatrix_poke);
    EXPECT_DOUBLE_EQ(b->attack, 1);
    run(43);
    EXPECT_EQ(starts(49), 1);
    b->x = hero.x + 200; // away from the spot, so that no new poke starts at once
    run(1);
    EXPECT_EQ(b->sprite_index, spr_gnatrix_idle);
    EXPECT_DOUBLE_EQ(b->attack, 0);
    run(40);
    EXPECT_NEAR(b->movesp, 2, 1e-9);
}

TEST_F(MosquitoTest, AnImmuneBossTurnsTheFistBackAndASpentFistPassesThrough) {
    arena1(100, {placed("oVimbo", 300, 400)});
    oVimbo* b = first<oVimbo>();
    oBossStats* stats = first<oBossStats>();
    b->immune = 1;
    mark();
    oFist* f = fist_on(*b);
    b->on_fist(*f);
    note_sounds();
    EXPECT_EQ(starts(45), 1);
    EXPECT_TRUE(effect_at(f->x, f->y));
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_DOUBLE_EQ(stats->hp, 6);
    b->immune = 0;
    mark();
    b->on_fist(*f); // spent
    note_sounds();
    EXPECT_EQ(starts(45), 0);
    EXPECT_DOUBLE_EQ(stats->hp, 6);
    // A hit during a dash costs one point whatever the fist's power, stops the dash and its
    // sound, and takes the standing mask back.
    b->alarm0();
    ASSERT_EQ(b->mask_index, mask_mosquito_dash);
    oFist* strong = fist_on(*b);
    strong->storepower = 30;
    b->on_fist(*strong);
    EXPECT_DOUBLE_EQ(stats->hp, 5);
    EXPECT_EQ(b->sprite_index, spr_gnatrix_hurt);
    EXPECT_EQ(b->mask_index, mask_mosquito_stand);
    EXPECT_EQ(b->alarm[1], -1);
    EXPECT_DOUBLE_EQ(b->dash, 1);
    EXPECT_FALSE(audio_is_playing(snd_dash));
    EXPECT_TRUE(audio_is_playing(snd_enemy_hit));
}

TEST_F(MosquitoTest, WithoutAHeroTheDefeatMakesNoSceneButStillPlaysTheMusicAndEarnsTheAchievement) {
    arena1(100, {placed("oVimbo", 300, 400)});
    oVimbo* b = first<oVimbo>();
    first<oBossStats>()->hp = 1;
    b->on_fist(*fist_on(*b));
    for (oPlayer* p : with<oPlayer>())
        p->instance_destroy();
    for (int i = 0; i < 2000 && first<oVimbo>(); ++i)
        steps(1);
    EXPECT_EQ(instance_number<oVimbo>(), 0);
    EXPECT_EQ(instance_number<oCS_VimboDead>(), 0);
    EXPECT_EQ(game()->music[3], mus_after_fight);
    EXPECT_DOUBLE_EQ(global.achievement[8], 2);
}

} // namespace
} // namespace kv
