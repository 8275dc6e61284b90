// The statue: the chase, the shake and drop, the landing and rise, the crush, the fist, no hero,
// and its leaving.
//
// Alarm numbers: all of the statue's alarms are set in its step or collision events and count
// in full (the shake's alarm 1 = 2, the fall's alarm 2 = 30, the rest's alarm 3 = 60).
#include <gtest/gtest.h>

#include "ids/sounds.h"
#include "ids/sprites.h"
#include "romama_fixture.h"

namespace kv::test {
namespace {

class Statue : public RomamaStage {
  protected:
    oStatue* s = nullptr;
    void begin(float hero_x, float statue_x, double cooldown = 0) {
        stage(hero_x);
        s = make<oStatue>(statue_x, 80);
        s->cooldown = cooldown;
    }
};

// The catch is strict: 16 px either side starts no drop; 15 does, once the cooldown is over.
TEST_F(Statue, DropsOnlyRightAboveTheHeroAfterItsCooldown) {
    struct Case {
        float dx;
        double cooldown;
        bool drops;
    };
    const Case cases[] = {
        {15, 0, true}, {-15, 0, true}, {16, 0, false}, {-16, 0, false}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        begin(160, 160 + c.dx, c.cooldown);
        steps(1);
        EXPECT_DOUBLE_EQ(s->drop, c.drops ? 1 : 0);
    }
    stage(160);
    auto* fresh = make<oStatue>(160, 80);
    EXPECT_EQ(until([&] { return real_eq(fresh->drop, 1); }, 200), 120);
}

// Hunting, it gains 0.1 a step toward the hero up to 4.
TEST_F(Statue, ChasesTheHero) {
    begin(400, 100, 1000);
    steps(10);
    EXPECT_NEAR(s->xspeed, 1, 1e-9);
    steps(35);
    EXPECT_DOUBLE_EQ(s->xspeed, 4);
}

// The drop: the drawn offset flips every step for 30 steps, then it falls at gravity 0.2,
// lands at 224, rests 60 steps, rises at 2 a step and hunts again with a cooldown of 60.
TEST_F(Statue, ShakesFallsLandsAndRises) {
    begin(160, 160);
    steps(1);
    ASSERT_DOUBLE_EQ(s->drop, 1);
    EXPECT_DOUBLE_EQ(s->shake, -2);
    steps(2);
    EXPECT_DOUBLE_EQ(s->shake, 2);
    steps(1);
    EXPECT_DOUBLE_EQ(s->shake, -2);
    auto drawn = drawing(*s, "draw_sprite_ext");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].args[1], 0);
    EXPECT_NEAR(drawn[0].args[3], 80 - 2, 1e-3);
    EXPECT_FLOAT_EQ(s->y, 80);
    EXPECT_EQ(until([&] { return real_eq(s->shake, 0); }), 31 - 4); // alarm 2 fires in step 31
    EXPECT_FLOAT_EQ(s->gravity, 0.2f);
    EXPECT_GT(until([&] { return real_eq(s->gravity, 0); }), 0);
    EXPECT_FLOAT_EQ(s->y, 224);
    EXPECT_EQ(voices(snd_small_land), 1);
    EXPECT_EQ(effects(1089), 1);
    EXPECT_EQ(until([&] { return real_eq(s->up, 1); }), 60);
    EXPECT_EQ(until([&] { return real_eq(s->drop, 0); }), (224 - 80) / 2);
    EXPECT_FLOAT_EQ(s->y, 80);
    EXPECT_DOUBLE_EQ(s->cooldown, 60);
}

// A drop crushes one hoplite at most, even with two below, and only one whose y is more than
// 32 px below the statue's; the crush stops it in the air and it rises after 60 steps. Each
// hoplite kind has its own flag.
TEST_F(Statue, CrushesOneHoplitePerDrop) {
    begin(-1, 160);
    auto* a = standing<oHiplite>(160, 1, 458);
    auto* b = standing<oHiplite_hard>(165, 1, 458);
    a->image_speed = b->image_speed = 0;
    a->movespeed = b->movespeed = 0;
    s->drop = 1;
    s->gravity = 0.2f;
    EXPECT_GT(until([&] { return real_eq(s->hit, 1) || real_eq(s->hit2, 1); }, 200), 0);
    EXPECT_LT(s->y, kStageFloor - 32);
    EXPECT_FLOAT_EQ(s->speed, 0);
    EXPECT_FLOAT_EQ(s->gravity, 0);
    EXPECT_EQ(a->sprite_index, spr_hoplite_landing);
    EXPECT_DOUBLE_EQ(a->hp, 2);
    EXPECT_DOUBLE_EQ(a->xspeed, 0);
    EXPECT_DOUBLE_EQ(b->hp, 3);
    EXPECT_EQ(voices(snd_hit), 1);
    EXPECT_EQ(effects(1078), 1);
    const float y = s->y;
    EXPECT_EQ(until([&] { return real_eq(s->up, 1); }), 60);
    EXPECT_FLOAT_EQ(s->y, y - 2);                 // hung there, and rising from this step
    EXPECT_EQ(a->sprite_index, spr_hoplite_walk); // its alarm 3 from the crush, in the same step
    // A statue already low over a hoplite does not crush it.
    begin(-1, 100);
    auto* c = standing<oHiplite_hard>(100, 1, 458);
    c->movespeed = 0;
    s->y = kStageFloor - 32;
    s->drop = 1;
    s->vspeed = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(c->hp, 3);
    EXPECT_DOUBLE_EQ(s->hit2, 0);
}

// Without a hero it neither drops nor chases: it drifts on at its last speed.
TEST_F(Statue, WithoutAHeroItDrifts) {
    begin(-1, 100);
    s->xspeed = 1.5;
    steps(10);
    EXPECT_FLOAT_EQ(s->x, 115);
    EXPECT_DOUBLE_EQ(s->drop, 0);
}

// It hurts on contact while hunting; once Romama is beaten it rises, hurts nobody, still sends
// the fist back, and is removed above the room.
TEST_F(Statue, HurtsUntilSentAway) {
    stage(160, 0, true);
    s = make<oStatue>(160, kStageFloor);
    s->cooldown = 1000;
    steps(1);
    EXPECT_TRUE(hurt());
    stage(160, 0, true);
    s = make<oStatue>(160, kStageFloor);
    s->dead = 1;
    steps(1);
    EXPECT_FALSE(hurt());
    EXPECT_FLOAT_EQ(s->vspeed, -2);
    oFist* f = fist_at(s->x, s->y - 30, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    f->instance_destroy();
    const int id = s->id;
    EXPECT_GT(until([&] { return !instance_exists(id); }, 200), 0);
    // A used fist passes.
    begin(60, 160, 1000);
    oFist* used = fist_at(160, 50, 1);
    used->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(used->returning, 0);
}

} // namespace
} // namespace kv::test
