// Kragg's scissors and tail: the boomerang's flight with its own values and with the fusion
// boss's, the aiming scissor's lunges and its way home into Kragg's claw, and the tail's strip.
// The aiming scissor's lunge: alarm 1 = 50 armed in its step, its speed from alarm 2 = 10,
// armed by alarm 1 and so firing 9 steps later.
#include <cmath>

#include "core/globals.h"
#include "enemies/shots.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "kragg_fixture.h"

namespace kv::test {
namespace {

// The boomerang turns after its alarm 0 and gains `returnspd` a step until it is at 5 or more.
TEST_F(KraggTest, TheBoomerangScissorFliesOutSlowsTurnsAndComesBack) {
    struct Case {
        double returnspd, hspeed;
        int turn; // its alarm 0
        int gains;
        double top;
    };
    for (const Case c : {Case{0.2, -5, 30, 50, 5}, Case{0.4, -6, 20, 28, 5.2}}) {
        level(kragg_arena(60));
        auto* s = make<oKraggScissor>(800, 100);
        EXPECT_FLOAT_EQ(s->hspeed, -5);
        EXPECT_DOUBLE_EQ(s->depth, -11);
        EXPECT_FLOAT_EQ(s->image_speed, 0);
        EXPECT_EQ(s->sprite_index, spr_kragg_scissor);
        s->returnspd = c.returnspd;
        s->hspeed = static_cast<float>(c.hspeed);
        s->alarm[0] = c.turn;
        steps(c.turn - 1);
        EXPECT_DOUBLE_EQ(s->returning, 0);
        EXPECT_FLOAT_EQ(s->x, static_cast<float>(800 + c.hspeed * (c.turn - 1)));
        int gains = 0;
        for (int i = 0; i < 100; ++i) {
            const float before = s->hspeed;
            steps(1);
            gains += s->hspeed != before;
        }
        EXPECT_DOUBLE_EQ(s->returning, 1);
        EXPECT_EQ(gains, c.gains) << c.returnspd;
        EXPECT_NEAR(s->hspeed, c.top, 1e-4) << c.returnspd;
        // Nobody catches it: it flies on out of the room and stays.
        const int id = s->id;
        steps(200);
        ASSERT_NE(instance_find<oKraggScissor>(id), nullptr) << c.returnspd;
        EXPECT_GT(s->x, room_width());
    }
}

TEST_F(KraggTest, TheHarderScissorsShowSprite535) {
    level(kragg_arena());
    global.bossdifficulty = 1;
    EXPECT_EQ(make<oKraggScissor>(200, 100)->sprite_index, spr_hard_scissor);
    EXPECT_EQ(make<oKraggScissor2>(200, 100)->sprite_index, spr_hard_scissor);
    global.bossdifficulty = 0;
    EXPECT_EQ(make<oKraggScissor2>(200, 100)->sprite_index, spr_kragg_scissor2);
}

TEST_F(KraggTest, BothScissorsHurtOnContactAndSendTheFistBack) {
    level(kragg_arena(), std::pair<float, float>{200, kFloor});
    make<oKraggScissor>(200, kFloor - 10)->hspeed = 0;
    steps(1);
    EXPECT_TRUE(hurt());

    level(kragg_arena(), std::pair<float, float>{100, kFloor});
    auto* s2 = make<oKraggScissor2>(300, 150);
    oFist* f = fist_at(300, 150, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    EXPECT_DOUBLE_EQ(s2->times, 4);
    // A fist whose throw has already hit passes through.
    steps(1);
    EXPECT_EQ(effects(1073), 1);
}

// Opening, aiming 50 steps at the hero (4 degrees a step at most), four lunges of 16 steps at 3,
// then home to 32 pixels right of where it was thrown.
TEST_F(KraggTest, TheAimingScissorLungesFourTimesAndFliesHome) {
    level(kragg_arena(), std::pair<float, float>{100, kFloor});
    harmless();
    auto* s = make<oKraggScissor2>(300, 150);
    EXPECT_FLOAT_EQ(s->image_angle, 180);
    EXPECT_EQ(until([&] { return real_eq(s->point, 1); }), 6); // frame 3 at half a frame a step
    EXPECT_FLOAT_EQ(s->image_speed, 0);
    EXPECT_EQ(s->alarm[1], 50);
    // Down to the left of it: the turn is counter-clockwise, 4 degrees a step from that same step.
    const double aim = point_direction(300, 150, hero()->x, hero()->y - 24);
    ASSERT_GT(aim, 188);
    EXPECT_NEAR(s->image_angle, 184, 1e-4);
    steps(1);
    EXPECT_NEAR(s->image_angle, 188, 1e-4);
    steps(48);
    EXPECT_NEAR(s->image_angle, aim, 1e-3);
    EXPECT_NEAR(s->direction, aim, 1e-3);

    for (int lunge = 1; lunge <= 4; ++lunge) {
        ASSERT_GT(until([&] { return real_eq(s->point, 0); }), 0);
        EXPECT_FLOAT_EQ(s->image_index, 3.5f);
        EXPECT_DOUBLE_EQ(s->times, 4 - lunge);
        steps(1);
        EXPECT_EQ(voices(snd_snap), 1) << lunge; // frame 4
        const float x0 = s->x, y0 = s->y;
        EXPECT_EQ(until([&] { return s->speed > 0; }), 8);
        EXPECT_EQ(until([&] { return real_eq(s->speed, 0); }), 16);
        EXPECT_NEAR(point_distance(x0, y0, s->x, s->y), 48, 1e-3) << lunge;
        if (lunge < 4) {
            ASSERT_GT(until([&] { return real_eq(s->point, 1); }), 0);
        }
    }
    ASSERT_GT(until([&] { return real_eq(s->returning, 1); }), 0);
    EXPECT_EQ(s->alarm[1], -1);
    EXPECT_NEAR(s->speed, 3, 1e-4);
    EXPECT_NEAR(s->direction, point_direction(s->xprevious, s->yprevious, 332, 150), 5);
    steps(300);
    EXPECT_LT(point_distance(s->x, s->y, 332, 150), 3.01); // it stays about its point
}

TEST_F(KraggTest, WithoutAHeroTheAimingScissorStillLungesAndOnlySpeedsUpGoingHome) {
    level(kragg_arena());
    auto* s = make<oKraggScissor2>(300, 150);
    EXPECT_EQ(until([&] { return real_eq(s->point, 0) && s->times < 4; }), 56);
    EXPECT_FLOAT_EQ(s->image_angle, 180);
    s->returning = 1;
    s->speed = 0;
    steps(30);
    EXPECT_NEAR(s->hspeed, 5, 1e-4);
}

// The returning aiming scissor reaches Kragg's mask at his x - 68 and is caught there.
TEST_F(KraggTest, TheAimingScissorComesHomeIntoKraggsClaw) {
    level(kragg_arena(), std::pair<float, float>{100, kFloor});
    harmless();
    auto* k = make<oKragg>(400, kFloor);
    k->alarm[2] = -1;
    sprite_set_framed(*k, spr_kragg_throw2, 0);
    auto* s = make<oKraggScissor2>(300, kFloor);
    s->times = 0;
    ASSERT_GT(until([&] { return k->sprite_index == spr_kragg_throw3; }, 600), 0);
    EXPECT_EQ(until([] { return instance_number<oKraggScissor2>() == 0; }), 9);
}

// The tail's hurting strip by frame, 16 pixels wide below its origin, and its sound at frame 22;
// the harder tail starts at frame 10 and sends two sparkle shots along the floor.
TEST_F(KraggTest, TheTailStrikesDownToItsStripByFrame) {
    for (const double difficulty : {0.0, 1.0}) {
        level(kragg_arena(), std::pair<float, float>{200, kFloor});
        global.bossdifficulty = difficulty;
        auto* t = make<oKraggTail>(200, 0);
        EXPECT_DOUBLE_EQ(t->partSet, difficulty == 1 ? 533 : 532);
        const int start = difficulty == 1 ? 10 : 0;
        std::vector<double> hurty;
        int hurt_at = -1;
        for (int f = start + 1; f <= 29; ++f) {
            steps(1);
            ASSERT_FLOAT_EQ(t->image_index, static_cast<float>(f));
            if (f >= 20) hurty.push_back(t->hurty);
            if (hurt_at < 0 && hurt()) hurt_at = f;
            if (f == 22) {
                EXPECT_EQ(voices(snd_shot), 1);
                EXPECT_EQ(instance_number<oSparkleshot>(), difficulty == 1 ? 2 : 0);
            }
        }
        EXPECT_EQ(hurty, (std::vector<double>{0, 176, 240, 240, 240, 240, 240, 128, 96, 0}))
            << difficulty;
        EXPECT_EQ(hurt_at, 21) << difficulty; // 176 down already reaches a standing hero's head
        if (difficulty == 1) {
            std::vector<double> dirs;
            for (oSparkleshot* s : with<oSparkleshot>()) {
                EXPECT_FLOAT_EQ(s->ystart, 216);
                dirs.push_back(s->dirx);
            }
            std::sort(dirs.begin(), dirs.end());
            EXPECT_EQ(dirs, (std::vector<double>{-1, 1}));
        }
        const int id = t->id;
        EXPECT_EQ(until([&] { return instance_find<oKraggTail>(id) == nullptr; }), 35 - 29);
    }
}

// The strip is 16 pixels wide about the tail's x: x - 8 meets, x + 8 is its last column.
TEST_F(KraggTest, TheTailsStripIsSixteenPixelsWide) {
    struct Case {
        float dx; // the hero's box edge from the tail's x
        bool hurts;
    };
    level(kragg_arena(), std::pair<float, float>{200, kFloor});
    const int left = hero()->bbox_left(), right = hero()->bbox_right();
    for (const Case c : {Case{-9, false}, Case{-8, true}, Case{8, true}, Case{9, false}}) {
        level(kragg_arena(), std::pair<float, float>{200, kFloor});
        // Put the tail so that the hero's near box edge lies dx from it.
        const float tx =
            c.dx < 0 ? static_cast<float>(right) - c.dx : static_cast<float>(left) - c.dx;
        auto* t = make<oKraggTail>(tx, 0);
        t->image_index = 22;
        t->image_speed = 0;
        steps(1);
        EXPECT_EQ(hurt(), c.hurts) << c.dx;
    }
}

} // namespace
} // namespace kv::test
