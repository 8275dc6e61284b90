// The bad eyes and their thunder balls, the cloud wall, the spike traps and the pins.
#include "hazard_fixture.h"

#include "animation/animation.h"
#include "common/draws_anim.h"
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "hazards/pins.h"
#include "hazards/spike_traps.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

class Eyes : public HazardTest {};

TEST_F(Eyes, FistHitsCostHealthByFistKindAndChargeAndBeatenEyesIgnoreTheFist) {
    struct Case {
        double fistType, storepower;
        int hits;
    };
    for (Case c : {Case{0, 10, 4}, Case{0, 30, 2}, Case{1, 30, 2}, Case{1, 10, 2}}) {
        SCOPED_TRACE(c.fistType * 100 + c.storepower);
        fresh();
        level(open_room(), 400, 207);
        global.fistType = c.fistType;
        auto& e = make<oBadEyes>(200, 150);
        int hits = 0;
        while (e.hp > 0 && hits < 10) {
            oFist& f = fist_at(200, 150, 1, c.storepower);
            e.on_fist(f);
            EXPECT_EQ(f.used, 1);
            e.on_fist(f); // a second touch of the same throw counts no more
            ++hits;
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(e.alarm[5], 1) << "beaten: the puffs begin";
        oFist& f = fist_at(200, 150);
        e.on_fist(f);
        EXPECT_EQ(f.used, 0) << "the fist flies through beaten eyes";
        global.fistType = 0;
    }
}

TEST_F(Eyes, TheCycleStartsWhenTheCameraComesNearAndRestartsAfterAHit) {
    std::vector<std::string> g = open_room(120);
    level(g, 60, 207);
    auto& e = make<oBadEyes>(1500, 100);
    steps(40);
    EXPECT_EQ(e.active, 0);
    e.x = 300;
    const int active = step_until(
        w(), [&] { return e.active > 0; }, 5);
    ASSERT_GT(active, 0);
    const int strike = step_until(
        w(), [&] { return instance_number<oThunder>() > 0; }, 200);
    // 60 steps to the next look, then 30 closed: alarm 0 sets alarm 1 before alarm 1's turn,
    // so the runtime fires it one step sooner.
    EXPECT_EQ(strike, 60 + 30 - 1);
    EXPECT_EQ(e.image_index, 1);
    EXPECT_EQ(playing(snd_bad_eyes_strike), 1);
    // A hit during the strike pose stops the cycle; it reopens 20 steps later and strikes
    // again 80 + 30 steps after that (less the one step of alarm 0 setting alarm 1).
    for (oThunder* t : with<oThunder>())
        t->instance_destroy();
    e.on_fist(fist_at(300, 100));
    EXPECT_EQ(e.image_index, 2);
    EXPECT_EQ(e.offset, 2);
    const int next = step_until(
        w(), [&] { return instance_number<oThunder>() > 0; }, 300);
    EXPECT_EQ(next, 20 + 80 + 30 - 1);
}

TEST_F(Eyes, ThePupilsTurnTowardTheHeroAndStayWhenItIsGone) {
    level(open_room(), 100, 207);
    auto& e = make<oBadEyes>(300, 100);
    e.alarm[0] = -1;
    steps(1);
    EXPECT_NEAR(e.dirLeft, point_direction(288, 100, 100, 183), 1e-6);
    auto pupils = drawing(e, "draw_sprite");
    ASSERT_EQ(pupils.size(), 3u); // the body, then the two pupils
    EXPECT_EQ(pupils[1].args[2], kv::round(288 + lengthdir_x(5, e.dirLeft)));
    hero()->instance_destroy();
    const double left = e.dirLeft;
    steps(2);
    EXPECT_EQ(e.dirLeft, left);
}

TEST_F(Eyes, AThunderBallFliesStraightThroughTilesAndHurtsOnlyAnUnprotectedHero) {
    std::vector<std::string> g = open_room();
    put(g, 12, 6, "####");
    level(g, 300, 207);
    auto& t = make<oThunder>(100, 100);
    const double dir = t.direction;
    EXPECT_NEAR(dir, point_direction(100, 100, 300, 183), 1e-4);
    EXPECT_NEAR(t.image_angle, dir, 1e-4);
    hero()->x = 20; // moving away changes nothing
    for (int i = 0; i < 60; ++i) {
        steps(1);
        EXPECT_NEAR(t.direction, dir, 1e-4);
    }
    EXPECT_NEAR(t.x, 100 + lengthdir_x(120, dir), 0.01);
    EXPECT_EQ(playing(snd_sparkle_shot_loop), 1);
    hero()->x = t.x, hero()->y = t.y + 24;
    hero()->inviTimer = 5;
    steps(1);
    EXPECT_EQ(hero()->inviTimer, 4) << "no hit while invincible";
}

TEST_F(Eyes, TheCloudWallDriftsRight) {
    level(open_room(), 400, 207);
    auto& c = make<oCloudwall>(10, 0);
    steps(30);
    EXPECT_EQ(c.x, 40);
}

TEST_F(Eyes, EmittersAreFreedByTheDestroyAndByALeavingRoom) {
    level(open_room(), 300, 207);
    auto& t = make<oThunder>(100, 100);
    auto& s = make<oSpiketHor>(200, 100);
    auto& r = make<oSpiketVerSmall>(250, 150);
    std::vector<int> ems = {static_cast<int>(t.emi), static_cast<int>(s.emi),
                            static_cast<int>(r.emi)};
    t.instance_destroy();
    s.instance_destroy();
    r.instance_destroy();
    for (int em : ems)
        EXPECT_FALSE(audio_emitter_exists(em));
    auto& t2 = make<oThunder>(100, 100);
    auto& s2 = make<oSpiketHor>(200, 100);
    auto& r2 = make<oSpiketVerBig>(250, 150);
    ems = {static_cast<int>(t2.emi), static_cast<int>(s2.emi), static_cast<int>(r2.emi)};
    enter(kRoom + 1);
    for (int em : ems)
        EXPECT_FALSE(audio_emitter_exists(em));
}

class Spikes : public HazardTest {};

TEST_F(Spikes, TheStretchAheadWakesItOnItsSecondFrameAndItRollsUpToTwoPixels) {
    struct Case {
        float hx;
        double insta;
        bool wakes;
    };
    // The trap at 300 facing left: the stretch is x 60 to 300.
    for (Case c : {Case{100, 0, true}, Case{400, 0, false}, Case{400, 1, true}}) {
        SCOPED_TRACE(c.hx + c.insta);
        fresh();
        level(open_room(), c.hx, 207);
        auto& s = make<oSpiketHor>(300, 190);
        s.instaAwake = c.insta;
        steps(1);
        EXPECT_EQ(s.sleep == 0, c.wakes);
        if (!c.wakes) continue;
        EXPECT_EQ(s.sprite_index, spr_spiket_hor_wakeup);
        EXPECT_EQ(s.image_index, 1);
        step_until(
            w(), [&] { return s.move > 0; }, 60);
        steps(60);
        EXPECT_NEAR(s.hspeed, -2, 1e-4);
    }
}

// The stretch that wakes the trap reaches 240 pixels ahead of it, whichever way it faces: a hero
// whose box reaches 2 pixels into it wakes the trap, one whose box stops 2 pixels short does not.
TEST_F(Spikes, TheWakeStretchReaches240PixelsAheadEitherWay) {
    struct Case {
        double dirx;
        float into; // how far the hero's box reaches into the stretch
        bool wakes;
    };
    for (Case c : {Case{-1, 2, true}, Case{-1, -2, false}, Case{1, 2, true}, Case{1, -2, false}}) {
        SCOPED_TRACE(testing::Message() << c.dirx << " " << c.into);
        fresh();
        level(open_room(80), c.dirx < 0 ? 20 : 700, 207);
        steps(2); // standing, in the box it stands in
        oPlayer& p = *hero();
        // The far end of the stretch, x 60 to the left of a trap at 300, x 540 to its right.
        if (c.dirx < 0)
            p.x += 60 + c.into - static_cast<float>(p.bbox_right());
        else
            p.x += 540 - c.into - static_cast<float>(p.bbox_left());
        auto& s = make<oSpiketHor>(300, 190);
        s.dirx = c.dirx;
        steps(1);
        EXPECT_EQ(s.sleep == 0, c.wakes) << p.bbox_left() << " " << p.bbox_right();
    }
}

// Whether `trap`'s draw ends with the parts that `anim` draws for it.
bool draws_anim(oSpiketHor& trap, const char* anim) {
    return test::draws_anim(
        trap, anim, anim_call(trap, spr_spiket_parts, trap.x, trap.y, trap.dirx), Drawn::AtTheEnd);
}

// Asleep it draws neither animation; from the step it wakes to the end of the waking pose it
// draws the waking one, and from then on, rolling, the rolling one. (Some rolling frames draw
// as the waking pose's last one does, so only the animation that should be drawn is asked.)
TEST_F(Spikes, ItDrawsTheWakingAnimationUntilItRollsAndThenTheRollingOne) {
    for (double dirx : {-1.0, 1.0}) {
        SCOPED_TRACE(dirx);
        fresh();
        level(open_room(), dirx < 0 ? 500 : 100, 207); // behind it
        auto& s = make<oSpiketHor>(300, 190);
        s.dirx = dirx;
        steps(1);
        ASSERT_EQ(s.sleep, 1);
        EXPECT_FALSE(draws_anim(s, "anim_spiket_hor_wakeup"));
        EXPECT_FALSE(draws_anim(s, "anim_spiket_hor_move"));
        s.instaAwake = 1;
        int waking = 0, rolling = 0;
        for (int i = 0; i < 60; ++i) {
            steps(1);
            const bool moving = s.sprite_index == spr_spiket_hor_move;
            ASSERT_TRUE(moving || s.sprite_index == spr_spiket_hor_wakeup) << i;
            const char* anim = moving ? "anim_spiket_hor_move" : "anim_spiket_hor_wakeup";
            EXPECT_TRUE(draws_anim(s, anim)) << anim << " at step " << i;
            // Its draw holds more than the animation's, which a match of the whole draw refuses.
            EXPECT_FALSE(test::draws_anim(s, anim, anim_call(s, spr_spiket_parts, s.x, s.y, s.dirx),
                                          Drawn::Whole))
                << anim << " at step " << i;
            (moving ? rolling : waking) += 1;
        }
        EXPECT_GT(waking, 10);
        EXPECT_GT(rolling, 10);
    }
}

TEST_F(Spikes, ASleepingTrapHurtsFromBehindAndTheLeavingTestLooksAheadOnly) {
    level(open_room(80), 330, 207);
    auto& s = make<oSpiketHor>(300, 190);
    steps(1);
    EXPECT_EQ(s.sleep, 1);
    EXPECT_EQ(hero()->inviTimer, 0);
    hero()->x = 310;
    steps(1);
    EXPECT_EQ(s.sleep, 1) << "behind it";
    EXPECT_EQ(hero()->inviTimer, 80);
    // Awake and rolling right from left of the view: not removed by the leaving test.
    hero()->x = 1000;
    steps(30);
    auto& r = make<oSpiketHor>(300, 100);
    r.dirx = 1, r.sleep = 0, r.move = 1;
    r.sprite_index = spr_spiket_hor_move;
    steps(2);
    EXPECT_TRUE(alive(r.id));
    auto& l = make<oSpiketHor>(300, 100);
    l.dirx = -1, l.sleep = 0, l.move = 1;
    const int left_id = l.id;
    steps(1);
    EXPECT_FALSE(alive(left_id));
}

TEST_F(Spikes, TheRisingLoopIsLouderNearerTheHero) {
    std::vector<double> gains;
    for (double d : {0.0, 160.0, 320.0, 400.0}) {
        SCOPED_TRACE(d);
        fresh();
        level(open_room(), 100, 207);
        auto& r = make<oSpiketVerSmall>(static_cast<float>(100 + d), 183);
        r.vspeed = 0;
        steps(1);
        double gain = -1;
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.instance == static_cast<int>(r.sndL)) gain = v.gain;
        gains.push_back(gain);
        // Relative to the loop's gain next to the hero (the sound's own gain multiplies it).
        EXPECT_NEAR(gain / gains[0], 1 - clamp(d / 320, 0, 1), 0.01);
    }
}

TEST_F(Spikes, RisingTrapsSpeedUpToAPixelAStepAndGoOnlyAboveTheView) {
    std::vector<std::string> g = open_room();
    g.resize(40, std::string(40, '.')); // open air below the floor, down to y 640
    level(g, 100, 207);
    auto& r = make<oSpiketVerBig>(300, 150);
    steps(40);
    EXPECT_NEAR(r.vspeed, -1, 1e-4);
    const int id = r.id;
    EXPECT_GT(step_until(
                  w(), [&] { return !alive(id); }, 400),
              0);
    auto& below = make<oSpiketVerSmall>(300, 620);
    steps(5);
    EXPECT_TRUE(alive(below.id));
}

class Pins : public HazardTest {};

TEST_F(Pins, APinsFrameWrapsBothWays) {
    level(open_room(), 400, 207);
    auto& p = make<oPinLeft>(100, 100);
    p.image_speed = 1;
    p.frame = 38.9;
    p.step();
    EXPECT_EQ(p.frame, 0);
    p.image_speed = -1;
    p.frame = 0.1;
    p.step();
    EXPECT_EQ(p.frame, 38);
}

TEST_F(Pins, ThePinPlatformHurtsOnlyFromItsStripAndIsStoodOn) {
    std::vector<std::string> g = open_room();
    put(g, 0, 13, std::string(40, '.'));
    put(g, 0, 14, std::string(40, '.'));
    level(g, 200, 100);
    auto& pin = make<oPinPlatform>(200, 120);
    EXPECT_TRUE(land());
    EXPECT_EQ(hero()->y, 119);
    EXPECT_EQ(hero()->inviTimer, 0);
    hero()->y = 190; // its head in the strip under the piece
    steps(1);
    EXPECT_EQ(hero()->inviTimer, 80);
    // The strip is x 199 to 201, y 128 to 160: the hero's box just inside each edge is hurt,
    // a pixel further out it is not.
    struct Edge {
        const char* where;
        int left, top; // the hero's box's top left corner
        bool hurt;
    };
    oPlayer& h = *hero();
    const int width = h.bbox_right() - h.bbox_left(), height = h.bbox_bottom() - h.bbox_top();
    for (Edge e : {Edge{"head at the strip's foot", 195, 160, true},
                   Edge{"head below the strip", 195, 161, false},
                   Edge{"feet at the strip's top", 195, 128 - height, true},
                   Edge{"feet above the strip", 195, 127 - height, false},
                   Edge{"right side at the strip's left", 199 - width, 140, true},
                   Edge{"right side left of the strip", 198 - width, 140, false},
                   Edge{"left side at the strip's right", 201, 140, true},
                   Edge{"left side right of the strip", 202, 140, false}}) {
        SCOPED_TRACE(e.where);
        h.x += static_cast<float>(e.left - h.bbox_left());
        h.y += static_cast<float>(e.top - h.bbox_top());
        h.inviTimer = 0;
        pin.step();
        EXPECT_EQ(h.inviTimer, e.hurt ? 80 : 0);
    }
}

} // namespace
} // namespace kv::test
