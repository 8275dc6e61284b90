// The space flyer and the space dasher: the start test, the chase and the dash, leaving past
// stopdistance, the fist, the masks and what a spawner hands over.
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/space/space_creatures.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/spawners/spawners.h"

namespace kv::test {
namespace {

class Space : public EnemyTest {
  protected:
    // Open air with a still hero on the floor at `hx`.
    void open(float hx = 100) {
        level(kOpen, {{hx, 207}});
        hero()->freeze = 1;
    }
    Instance* creature(const char* kind, float x, float y, double dirx) {
        Instance* c =
            instance_create_layer(x, y, "Instances", KindRegistry::get().find(kind)->number);
        instance_set(*c, "dirx", dirx);
        return c;
    }
    static double var(Instance* c, const char* name) { return instance_get(*c, name).real(); }
};

TEST_F(Space, TheyStartOnlyWithTheHeroMoreThan48AheadWithinTheirViewMargins) {
    struct Case {
        const char* name;
        double dirx;
        float hero_dx;   // the hero's x less the creature's
        float past_view; // how far beyond the view's right edge the creature is (0: inside)
        bool flyer, dasher;
    };
    for (const Case c :
         {Case{"48 ahead", 1, 48, 0, false, false}, Case{"49 ahead", 1, 49, 0, true, true},
          Case{"behind", 1, -100, 0, false, false}, Case{"left, 49 ahead", -1, -49, 0, true, true},
          Case{"a half facing", 0.5, 100, 0, false, false},
          Case{"24 past the view", -1, -300, 24, true, false},
          Case{"40 past the view", -1, -300, 40, false, false}}) {
        SCOPED_TRACE(c.name);
        open();
        const float view_right = camera_get_view_x(view_camera0) + 480;
        const float cx = c.past_view > 0 ? view_right + c.past_view : 250;
        hero()->x = cx + c.hero_dx;
        Instance* f = creature("oSpaceflyer", cx, 120, c.dirx);
        Instance* d = creature("oSpacedasher", cx, 160, c.dirx);
        audio_reset();
        steps(1);
        EXPECT_EQ(var(f, "moving"), c.flyer ? 1 : 0);
        EXPECT_EQ(f->sprite_index, c.flyer ? spr_spaceflyer_chase1 : spr_spaceflyer_idle);
        EXPECT_EQ(var(d, "back"), c.dasher ? 1 : 0);
        EXPECT_EQ(d->sprite_index, c.dasher ? spr_spacedasher_start : spr_spacedasher_idle);
        EXPECT_FLOAT_EQ(d->hspeed, c.dasher ? -0.5 * c.dirx : 0); // the wind-up drifts back
        EXPECT_EQ(audio_is_playing(snd_ship_pirate_jump), c.flyer || c.dasher);
    }
}

TEST_F(Space, TheChasingFlyerSteersItsHeightWithinLimitsAndBothRulesRunAtTheAimedHeight) {
    // A room wide enough that the flyer, chasing past the hero at full speed, stays inside it
    // for the whole test (leaving the room would destroy it).
    std::vector<std::string> wide;
    for (const std::string& row : kOpen)
        wide.push_back(row + row + row + row);
    level(wide, {{400, 207}});
    hero()->freeze = 1;
    auto* f = static_cast<oSpaceflyer*>(creature("oSpaceflyer", 200, 0, 1));
    f->moving = 1;
    f->stopdistance = 10000;
    f->y = hero()->y - 24; // exactly level with the aim: +0.2 then -0.2
    steps(1);
    EXPECT_FLOAT_EQ(f->hspeed, 0.05f);
    EXPECT_NEAR(f->vspeed, 0, 1e-6);
    f->y = 0; // far above: it falls towards the aim
    double top_h = 0, top_v = 0;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        top_h = std::max(top_h, static_cast<double>(f->hspeed));
        top_v = std::max(top_v, std::abs(static_cast<double>(f->vspeed)));
    }
    EXPECT_FLOAT_EQ(top_h, 3.25); // whatever side the hero is on
    EXPECT_NEAR(top_v, 2, 1e-5);
}

TEST_F(Space, PastStopdistanceTheFlyerSlowsRisesAndStopsHurtingTheDasherKeepsOnAndHurts) {
    struct Case {
        const char* kind;
        int sprite; // the sprite it shows after the first leaving step
        bool hurts;
    };
    for (const Case c : {Case{"oSpaceflyer", 388, false}, Case{"oSpacedasher", 395, true}}) {
        SCOPED_TRACE(c.kind);
        open(300);
        Instance* s = creature(c.kind, 200, 200, 1);
        instance_set(*s, "moving", 1.0);
        instance_set(*s, "stopdistance", 50.0);
        if (c.sprite == spr_spacedasher_dash2) s->sprite_index = spr_spacedasher_dash2;
        s->hspeed = 4;
        s->x = 251;
        steps(1);
        EXPECT_EQ(var(s, "out"), 1);
        EXPECT_FLOAT_EQ(s->hspeed, c.hurts ? 4 : 2);
        EXPECT_FLOAT_EQ(s->vspeed, -0.1f);
        EXPECT_EQ(s->sprite_index, c.sprite);
        // Touching the hero (unfrozen, or he could not be hurt).
        hero()->x = s->x + s->hspeed;
        hero()->freeze = 0;
        steps(1);
        EXPECT_EQ(hurt(), c.hurts);
    }
    // The flyer's turning away plays once, then the leaving loop.
    open(300);
    auto* f = static_cast<oSpaceflyer*>(creature("oSpaceflyer", 200, 100, -1));
    f->out = 1;
    steps(1);
    EXPECT_EQ(f->sprite_index, spr_spaceflyer_chase3);
    EXPECT_EQ(step_until(w(), [&] { return f->sprite_index == spr_spaceflyer_out; }), 16);
}

TEST_F(Space, AFlyerHitWhenIdleStaysIdleADasherDashesWithSound48NineStepsAfterItsHurt) {
    open(500);
    // Facing away from the hero, neither sets off of itself.
    auto* f = static_cast<oSpaceflyer*>(creature("oSpaceflyer", 200, 150, -1));
    auto* d = static_cast<oSpacedasher*>(creature("oSpacedasher", 300, 100, -1));
    f->hp = d->hp = 10;
    fist_at(f->x, f->y, 1);
    fist_at(d->x, d->y, 1);
    steps(1);
    EXPECT_EQ(f->sprite_index, spr_spaceflyer_hurt);
    EXPECT_EQ(d->sprite_index, spr_spacedasher_hurt);
    EXPECT_EQ(step_until(w(), [&] { return f->hurt == 0; }), 27);
    EXPECT_EQ(f->sprite_index, spr_spaceflyer_idle);
    EXPECT_EQ(f->moving, 0);
    EXPECT_EQ(d->sprite_index, spr_spacedasher_dash1);
    EXPECT_EQ(d->moving, 1);
    audio_reset();
    EXPECT_EQ(step_until(w(), [&] { return audio_is_playing(snd_dash); }), 9);

    // Hit in its wind-up, it stops drifting and dashes after the hurt animation.
    open(500);
    d = static_cast<oSpacedasher*>(creature("oSpacedasher", 300, 100, 1));
    steps(1);
    ASSERT_EQ(d->sprite_index, spr_spacedasher_start);
    fist_at(d->x, d->y, 1);
    steps(1);
    EXPECT_EQ(d->hspeed, 0);
    step_until(w(), [&] { return d->hurt == 0; });
    EXPECT_EQ(d->sprite_index, spr_spacedasher_dash1);
    EXPECT_EQ(d->back, 0);
}

TEST_F(Space, TwoHitsKillAFlyerWithThePartFlyingRightAndTheBodyOnSheet382) {
    open(500);
    auto* f = static_cast<oSpaceflyer*>(creature("oSpaceflyer", 200, 150, -1));
    audio_reset();
    fist_at(f->x, f->y, 1);
    steps(1);
    EXPECT_EQ(f->hp, 1);
    EXPECT_TRUE(audio_is_playing(snd_hit));
    EXPECT_TRUE(audio_is_playing(snd_vimbomama_ouch));
    // The spent fist passes.
    steps(1);
    EXPECT_EQ(f->hp, 1);
    for (oFist* old : with<oFist>())
        old->instance_destroy();
    audio_reset();
    fist_at(f->x, f->y, 1);
    steps(1);
    EXPECT_EQ(instance_number<oSpaceflyer>(), 0);
    EXPECT_FALSE(audio_is_playing(snd_hit));
    EXPECT_TRUE(audio_is_playing(snd_vimbomama_ouch));
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    ASSERT_EQ(instance_number<oFlyPart>(), 1);
    oFlyPart* part = first<oFlyPart>();
    EXPECT_EQ(part->sprite_index, spr_piece);
    EXPECT_EQ(part->rotate, 10);
    EXPECT_GT(part->hspeed, 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_spaceflyer_dead);
    EXPECT_EQ(first<oEnemyDead>()->partset, 382);
    EXPECT_EQ(first<oEnemyDead>()->dirx, -1);
}

TEST_F(Space, TheMaskIs398OnlyWhileTheChaseOrDashLoopShows) {
    struct Case {
        const char* kind;
        int sprite, mask;
    };
    open(500);
    for (const Case c : {Case{"oSpaceflyer", 387, 398}, Case{"oSpaceflyer", 385, 115},
                         Case{"oSpaceflyer", 395, 115}, Case{"oSpacedasher", 395, 398},
                         Case{"oSpacedasher", 387, 115}, Case{"oSpacedasher", 392, 115}}) {
        SCOPED_TRACE(c.sprite);
        Instance* s = creature(c.kind, 200, 100, 0);
        s->sprite_index = c.sprite;
        s->step();
        EXPECT_EQ(s->mask_index, c.mask);
        s->instance_destroy();
    }
}

TEST_F(Space, ASpawnerHandsOverStopdistanceAndDirxAndTheirDefaultsLeaveOrHold) {
    open(500);
    struct Case {
        const char* kind;
        const char* setting;
        double value;
    };
    for (const Case c : {Case{"oSpaceflyer", "stopdistance", 640}, Case{"oSpacedasher", "dirx", -1},
                         Case{"oSpaceflyer", nullptr, 0}, Case{"oSpacedasher", nullptr, 0}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.setting ? c.setting : " default"));
        const int kind = KindRegistry::get().find(c.kind)->number;
        auto* s = make<oAppear_common>(200, 100);
        s->obj = kind;
        if (c.setting) instance_set(*s, c.setting, c.value);
        steps(1);
        Instance* made = world().first(kind);
        ASSERT_TRUE(made);
        const bool flyer = kind == kind_of<oSpaceflyer>();
        EXPECT_EQ(var(made, c.setting ? c.setting : flyer ? "stopdistance" : "dirx"), c.value);
        made->instance_destroy();
    }
    // A dasher with the spawner's dirx 0 never starts, whatever the hero does.
    auto* s = make<oAppear_common>(200, 100);
    s->obj = KindRegistry::get().find("oSpacedasher")->number;
    steps(1);
    for (float hx : {20.f, 400.f}) {
        hero()->x = hx;
        steps(2);
        EXPECT_EQ(first<oSpacedasher>()->sprite_index, spr_spacedasher_idle);
    }
}

} // namespace
} // namespace kv::test
