// The pirate ship: the play's course on its start signal, the swing, the throws aboard, the
// head part's hits and the defeat. Step counts are the runtime's: an alarm set between steps
// fires in the step of its count, one set by a lower alarm or in an animation end fires a step
// before its count (alarm 0's alarm 1 of 430 after 429, alarm 2's alarm 3 of 150 after 149),
// and an alarm re-arming itself with 1 fires in the next step.
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "pirate_fixture.h"

namespace kv::test {
namespace {

class Ship : public PirateTest {
  protected:
    oPirateship* s = nullptr;
    void SetUp() override {
        PirateTest::SetUp();
        begin();
        s = ship_at(250, 60);
    }
    // The pirate mama aboard, idle, with the ship at `x` and at rest.
    void aboard(double x = 128) {
        s->x = static_cast<float>(x);
        s->mama = 1;
        s->sprite_index = spr_piratemama_idle;
        s->image_speed = 1;
    }
};

TEST_F(Ship, WithoutItsSignalItOnlyBobs) {
    EXPECT_EQ(s->depth, 103);
    EXPECT_FLOAT_EQ(s->image_speed, 0);
    EXPECT_FLOAT_EQ(s->vspeed, -0.3F);
    EXPECT_DOUBLE_EQ(s->partSet, 405);
    double lo = s->y, hi = s->y;
    for (int i = 0; i < 2000; ++i) {
        steps(1);
        lo = std::min<double>(lo, s->y);
        hi = std::max<double>(hi, s->y);
    }
    EXPECT_FLOAT_EQ(s->x, 250);
    EXPECT_LT(hi - lo, 12);
    EXPECT_GT(hi, 60);
    EXPECT_LT(lo, 60);
    EXPECT_EQ(instance_number<oPirate1_fall>(), 0);
}

TEST_F(Ship, SailsInBrakesForFiftyStepsAndDropsThePirate) {
    s->alarm[0] = 350;
    EXPECT_EQ(until([&] { return s->hspeed < 0; }), 350);
    EXPECT_FLOAT_EQ(s->hspeed, -0.5F);
    // Alarm 1 = 430 set by alarm 0 fires after 429: the braking starts 779 steps after the signal.
    EXPECT_EQ(until([&] { return s->hspeed > -0.5F; }), 429);
    EXPECT_EQ(until([] { return instance_exists<oPirate1_fall>(); }), 50);
    EXPECT_NEAR(s->hspeed, 0, 1e-5);
    const oPirate1_fall* f = first<oPirate1_fall>();
    EXPECT_FLOAT_EQ(f->xstart, 264);
    EXPECT_FLOAT_EQ(f->ystart, 0);
    EXPECT_NEAR(s->x, 250 - 227.5, 1.5); // sailed in about 227 pixels

    // The pirate lands on the deck, spins 41 steps and becomes the two fighting pirates.
    EXPECT_GT(until([&] { return s->spin > 0.5; }), 0);
    EXPECT_EQ(instance_number<oPirate1_fall>(), 0);
    EXPECT_EQ(until([] { return instance_exists<oPirate1>(); }), 42); // 41 steps of 0.25, then out
    EXPECT_DOUBLE_EQ(s->spin, 0);
    const oPirate1* p1 = first<oPirate1>();
    const oPirate2* p2 = first<oPirate2>();
    ASSERT_NE(p2, nullptr);
    EXPECT_FLOAT_EQ(p1->xstart, s->xprevious + 149);
    EXPECT_FLOAT_EQ(p2->xstart, s->xprevious + 87);
}

TEST_F(Ship, SailsOnWhenToldThenLetsThePirateMamaOut) {
    s->alarm[2] = 1;
    EXPECT_EQ(until([&] { return s->hspeed > 0; }), 1);
    EXPECT_EQ(until([&] { return s->hspeed >= 0.5F - 1e-5F; }), 49);
    // Alarm 3 = 150 set by alarm 2 fires after 149, then 50 steps of braking.
    EXPECT_EQ(until([&] { return s->hspeed < 0.5F - 1e-5F; }), 150);
    EXPECT_EQ(until([&] { return s->out > 0.5; }), 50);
    EXPECT_NEAR(s->hspeed, 0, 1e-5);
    EXPECT_EQ(voices(snd_chessmaster_hat), 1);
    EXPECT_NEAR(s->x, 250 + 100, 1.5); // sailed on about 100 pixels
    EXPECT_EQ(until([] { return instance_exists<oPiratemama>(); }), 31);
    EXPECT_DOUBLE_EQ(s->out, 0);
    const oPiratemama* m = first<oPiratemama>();
    EXPECT_FLOAT_EQ(m->xstart, s->xprevious + 32);
    EXPECT_FLOAT_EQ(m->ystart, 208);
    EXPECT_EQ(effects(1078), 1);
}

TEST_F(Ship, WithHerAboardItSwingsBetween96And160) {
    struct Case {
        double x, hspeed, after;
    };
    for (const Case c : {Case{160, 0, -0.01}, Case{200, -0.5, -0.5}, Case{96, 0, 0.01},
                         Case{50, 0.5, 0.5}, Case{128, 0.3, 0.3}}) {
        SCOPED_TRACE(c.x);
        aboard(c.x);
        s->hspeed = static_cast<float>(c.hspeed);
        steps(1);
        EXPECT_NEAR(s->hspeed, c.after, 1e-6);
    }
    // Ashore she steers nothing.
    s->mama = 0;
    s->x = 170;
    s->hspeed = 0;
    steps(1);
    EXPECT_FLOAT_EQ(s->hspeed, 0);
}

TEST_F(Ship, ThrowsAimedKnivesAtFrame35OfHerThrow) {
    struct Case {
        double difficulty, hero_x;
        std::vector<std::array<double, 3>> knives; // post offset from x + 79, desy, delay
    };
    const Case cases[] = {
        {0, 400, {{48, 64, 100}}},
        {1, 400, {{48, 64, 100}, {32, 48, 80}, {64, 80, 120}}},
        {0, 20, {{-48, 64, 100}}},
        {1, 20, {{-48, 64, 100}, {-64, 48, 80}, {-32, 80, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty * 1000 + c.hero_x);
        begin(static_cast<float>(c.hero_x));
        global.bossdifficulty = c.difficulty;
        s = ship_at(128, 60);
        EXPECT_DOUBLE_EQ(s->partSet, c.difficulty == 1 ? 406 : 405);
        aboard();
        s->sprite_index = spr_piratemama_shoot;
        s->image_index = 33; // two advances to frame 35
        steps(1);
        EXPECT_EQ(instance_number<oPirateknife2>(), 0);
        const double sx = s->x;
        steps(1);
        ASSERT_EQ(instance_number<oPirateknife2>(), static_cast<int>(c.knives.size()));
        const double dir = c.hero_x < sx + 79 ? -1 : 1;
        EXPECT_DOUBLE_EQ(s->mamadir, dir);
        const std::vector<oPirateknife2*> knives = oldest_first<oPirateknife2>();
        for (size_t i = 0; i < c.knives.size(); ++i) {
            const std::array<double, 3>& k = c.knives[i];
            const oPirateknife2* knife = knives[i];
            EXPECT_NEAR(knife->xstart, sx + 79 + dir * 32, 1e-3);
            EXPECT_NEAR(knife->desx, sx + 79 + k[0], 1e-3);
            EXPECT_DOUBLE_EQ(knife->desy, k[1]);
            EXPECT_EQ(knife->alarm[1], static_cast<int>(k[2]));
        }
        EXPECT_EQ(voices(snd_knives), 1);
        steps(1); // frame 36: no second throw
        EXPECT_EQ(instance_number<oPirateknife2>(), static_cast<int>(c.knives.size()));
    }
}

TEST_F(Ship, TheHeadPartTakesOneHitPerThrowOnlyWithHerAboard) {
    begin(100);
    s = ship_at(128, 60);
    struct Case {
        const char* what;
        bool mama;
        double fx, fy;
        bool used;
        bool hit;
    };
    const Case cases[] = {
        {"in the head box", true, 128 + 24, 60 + 60, false, true},
        {"at its left edge", true, 128 + 16, 60 + 44, false, true},
        {"left of it", true, 128 - 2, 60 + 60, false, false}, // the fist's box reaches 16 around it
        {"below it", true, 128 + 24, 60 + 93, false, false},
        {"a used fist", true, 128 + 24, 60 + 60, true, false},
        {"she is ashore", false, 128 + 24, 60 + 60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        s->y = 60;
        s->mama = c.mama ? 1 : 0;
        s->headhp = 10;
        s->head = 0;
        s->off = 0;
        audio_reset();
        oFist* fist = fist_at(c.fx, c.fy, 1);
        fist->used = c.used ? 1 : 0;
        steps(1);
        EXPECT_DOUBLE_EQ(s->headhp, c.hit ? 9 : 10);
        EXPECT_DOUBLE_EQ(s->head, c.hit ? 2 : 0);
        EXPECT_EQ(voices(snd_hit) + voices(snd_ouch), c.hit ? 2 : 0);
        if (!c.hit) continue;
        EXPECT_DOUBLE_EQ(fist->used, 1);
        EXPECT_DOUBLE_EQ(fist->returning, 1);
        EXPECT_DOUBLE_EQ(s->off, -5);
        steps(1); // the same throw again: no second hit
        EXPECT_DOUBLE_EQ(s->headhp, 9);
        for (double off : {-3, -2, -1, 0, 0}) {
            steps(1);
            EXPECT_DOUBLE_EQ(s->off, off);
        }
        // 30 steps after the hit the head is whole again.
        EXPECT_EQ(until([&] { return s->head == 0; }), 30 - 6);
    }
}

TEST_F(Ship, TheHitJumpsTheHullHerAndTheHeadButNotTheSpinningPirate) {
    begin(100);
    s = ship_at(128, 60);
    aboard();
    s->off = -5;
    draw_record_enable(true);
    draw_record_clear();
    steps(1); // off -4 when drawn
    const double Y = round(s->y);
    int hull = 0, head = 0;
    for (const DrawCall& d : draw_record()) {
        if (d.function != "draw_sprite") continue;
        if (d.args[0] == spr_pirateship) {
            EXPECT_DOUBLE_EQ(d.args[3], Y - 4);
            ++hull;
        }
        if (d.args[0] == spr_pirateship_head) {
            EXPECT_DOUBLE_EQ(d.args[2], s->x + 38);
            EXPECT_DOUBLE_EQ(d.args[3], Y + 74 - 4);
            ++head;
        }
    }
    EXPECT_EQ(hull, 2); // the back and the front
    EXPECT_EQ(head, 1);
    draw_record_enable(false);
}

TEST_F(Ship, TheTenthHitEndsThePlay) {
    begin(100);
    make<oBossStats>(0, 0)->hp = 1;
    s = ship_at(128, 60);
    aboard();
    s->headhp = 1;
    fist_at(128 + 24, 60 + 60, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(s->headhp, 0);
    EXPECT_DOUBLE_EQ(s->head, 1); // broken at once, not the hit frame
    EXPECT_DOUBLE_EQ(s->dead, 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 0);
    EXPECT_EQ(game()->alarm[2], 600);
    EXPECT_EQ(game()->music[3], mus_after_fight);
    EXPECT_EQ(voices(mus_after_fight), 1);
    EXPECT_EQ(voices(snd_big_defeat), 1);
    EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
    EXPECT_DOUBLE_EQ(global.levelcompleted[12], 1);
    const oPirate1_fall* figure = first<oPirate1_fall>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->sprite_index, spr_piratemama_jump1);
    EXPECT_FLOAT_EQ(figure->image_xscale, -1);
    EXPECT_FLOAT_EQ(figure->hspeed, 4);
    // It sinks at half a pixel a step, her aboard no more, the head left broken.
    steps(40);
    EXPECT_DOUBLE_EQ(s->mama, 0);
    EXPECT_FLOAT_EQ(s->vspeed, 0.5F);
    EXPECT_DOUBLE_EQ(s->head, 1);
    EXPECT_EQ(s->alarm[4], -1);
    const double y = s->y;
    steps(10);
    EXPECT_NEAR(s->y - y, 5, 1e-3);
}

} // namespace
} // namespace kv::test
