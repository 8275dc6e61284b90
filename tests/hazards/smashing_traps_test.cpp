// The mallet and the cymbal trap.
#include "engine/art/family_art.h"
#include "engine/art/sprite_art.h"
#include "hazard_fixture.h"
#include "hazards/smashing_traps.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

class Smashers : public HazardTest {};

TEST_F(Smashers, TheMalletHurtsOnlyOnFramesThreeToEightWhereverItsCircleIs) {
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        fresh();
        level(open_room(), 400, 207);
        auto& m = make<oMallet>(200, 200);
        m.alarm[0] = -1;
        m.image_index = static_cast<float>(frame);
        // The hero's chest on the circle of this frame.
        hero()->x = 200;
        hero()->y = static_cast<float>(200 - m.attackY[static_cast<size_t>(frame)] + 24);
        hero()->yspeed = 0;
        steps(1);
        EXPECT_EQ(hero()->inviTimer == 80, frame >= 3 && frame <= 8);
    }
    // A frame within the tolerance of 2 or 9 counts as that frame, which does not hurt.
    for (float frame : {2.000004f, 8.999996f, 2.0001f}) {
        SCOPED_TRACE(frame);
        fresh();
        level(open_room(), 400, 207);
        auto& m = make<oMallet>(200, 200);
        m.alarm[0] = -1;
        m.image_index = frame;
        const size_t row = frame < 5 ? 2 : 8;
        hero()->x = 200;
        hero()->y = static_cast<float>(200 - m.attackY[row] + 24);
        hero()->yspeed = 0;
        steps(1);
        EXPECT_EQ(hero()->inviTimer == 80, frame > 2.00005f && frame < 3);
    }
    // On a hurting frame, an invincible hero is left alone.
    fresh();
    level(open_room(), 400, 207);
    auto& m = make<oMallet>(200, 200);
    m.alarm[0] = -1;
    m.image_index = 6;
    hero()->x = 200, hero()->y = 224, hero()->yspeed = 0;
    hero()->inviTimer = 5;
    steps(1);
    EXPECT_LT(hero()->inviTimer, 5);
}

// The circle's radius is 24: a hero whose side is 24 pixels off its centre is hurt, one 25 off is
// not, on either side.
TEST_F(Smashers, TheMalletsCircleReaches24PixelsFromItsCentre) {
    for (int side : {1, -1})
        for (int gap : {24, 25}) {
            SCOPED_TRACE(::testing::Message() << "side " << side << ", gap " << gap);
            fresh();
            level(open_room(), 400, 207);
            auto& m = make<oMallet>(200, 200);
            m.alarm[0] = -1;
            steps(1); // the hero's first step gives him his box, the mallet at rest
            m.image_index = 4;
            const double cy = 200 - m.attackY[4];
            hero()->y = static_cast<float>(cy + 24);
            hero()->yspeed = 0;
            // The box's near side `gap` off the centre: its left edge, or one past its right.
            const double near = side > 0 ? hero()->bbox_left() : hero()->bbox_right() + 1;
            hero()->x = static_cast<float>(hero()->x + 200 + side * gap - near);
            steps(1);
            EXPECT_EQ(hero()->inviTimer == 80, gap == 24);
        }
}

// The player sees the blow coming: on every frame the hammer's head is painted where the hurt
// circle is, down to the ground at the strike.
TEST_F(Smashers, TheMalletsHeadIsPaintedWhereItsHurtCircleIsOnEveryFrame) {
    fresh();
    level(open_room(), 400, 207);
    const auto& m = make<oMallet>(200, 200);
    const SpriteInfo* info = sprite_find(spr_mallet);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->frames, static_cast<int>(m.attackY.size()));
    const Rgba head = sprite_look(spr_mallet)->colour;
    for (int frame = 0; frame < info->frames; ++frame) {
        SCOPED_TRACE(frame);
        const Image img = make_placeholder(*info, sprite_art_kind(spr_mallet), frame);
        int top = img.height(), bottom = -1; // the rows of the head's own colour
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.at(x, y) == head) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GE(bottom, 0);
        const double circle = info->yorig - m.attackY[static_cast<size_t>(frame)];
        if (m.attackY[static_cast<size_t>(frame)] > 0)
            EXPECT_NEAR((top + bottom) / 2.0, circle, 3);
        else // striking: its face on the ground
            EXPECT_GE(bottom, info->yorig - 6);
    }
}

TEST_F(Smashers, TheMalletWaitsForTheCameraThenStrikesEverySixtyStepsAfterEachBlow) {
    std::vector<std::string> g = open_room(120);
    level(g, 60, 207);
    auto& m = make<oMallet>(1500, 200);
    steps(20);
    EXPECT_EQ(m.active, 0);
    m.x = 300;
    steps(1);
    EXPECT_EQ(m.active, 1);
    const int blow = step_until(
        w(), [&] { return m.image_speed < 0; }, 40);
    EXPECT_EQ(blow, 12) << "one frame a step through its 12 frames";
    EXPECT_EQ(playing(snd_smashing_traps_blow), 1);
    const int rest = step_until(
        w(), [&] { return m.image_speed == 0; }, 40);
    EXPECT_EQ(rest, 11) << "back on frame 0 without passing below it";
    EXPECT_EQ(m.image_index, 0);
    // Set at the animation end, before the alarms' turn: 60 steps are 59 here.
    const int next = step_until(
        w(), [&] { return m.image_speed > 0; }, 100);
    EXPECT_EQ(rest + next, 60 - 1);
}

TEST_F(Smashers, TheShakeDecaysInTurnsAndABlowRestartsIt) {
    level(open_room(), 400, 207);
    auto& m = make<oMallet>(200, 200);
    m.alarm[0] = -1;
    m.animation_end();
    std::vector<double> shake = {m.shake};
    for (int i = 0; i < 4; ++i) {
        steps(3);
        shake.push_back(m.shake);
    }
    EXPECT_EQ(shake, (std::vector<double>{8, -7, 6, -5, 4}));
    m.animation_end();
    EXPECT_EQ(m.shake, 8);
    steps(3 * 9);
    EXPECT_EQ(m.shake, 0);
}

class Cymbal : public HazardTest {
  protected:
    // The trap at (200, 150): its box is x 96 to 303, y 151 to 166; the hero stands on it at y 150.
    oCymbalTrap& trap() {
        level(open_room(), 200, 140);
        auto& c = make<oCymbalTrap>(200, 150);
        EXPECT_TRUE(land());
        return c;
    }
};

TEST_F(Cymbal, ALandingWarnsAfter40StepsAndSmashesAfter80EvenIfTheHeroLeaves) {
    auto& c = trap();
    EXPECT_EQ(hero()->y, 150);
    EXPECT_EQ(c.active, 1);
    hero()->x = 500;
    hero()->y = 207;
    const int warn = step_until(
        w(), [&] { return playing(snd_warn) > 0; }, 100);
    const int smash = step_until(
        w(), [&] { return c.sprite_index == spr_cymbal_smash; }, 100);
    EXPECT_EQ(warn + smash, 80);
    EXPECT_EQ(warn, 40);
    EXPECT_EQ(c.image_index, 0);
    steps(20);
    EXPECT_EQ(c.image_index, 20);
    EXPECT_EQ(playing(snd_crash), 1);
    EXPECT_EQ(c.depth, -13);
    step_until(
        w(), [&] { return c.sprite_index == spr_cymbal_idle; }, 40);
    EXPECT_EQ(c.active, 0);
    EXPECT_EQ(c.depth, -6);
}

TEST_F(Cymbal, TheSmashHurtsOnTheOuterPartsOnlyAndTheRightOneOnlyLowEnough) {
    struct Case {
        float x, y;
        bool hurt;
    };
    // The safe middle is x - 32 to x + 32, both ends included.
    for (Case k :
         {Case{120, 40, true}, Case{120, 140, true}, Case{200, 140, false}, Case{280, 140, true},
          Case{280, 60, false}, Case{167, 140, true}, Case{168, 140, false}, Case{170, 140, false},
          Case{230, 140, false}, Case{232, 140, false}, Case{233, 140, true}}) {
        SCOPED_TRACE(k.x * 1000 + k.y);
        fresh();
        auto& c = trap();
        c.alarm[0] = c.alarm[1] = -1;
        c.sprite_index = spr_cymbal_smash;
        c.image_index = 22;
        c.image_speed = 0;
        hero()->x = k.x;
        hero()->y = k.y;
        hero()->inviTimer = 0;
        steps(1);
        EXPECT_EQ(hero()->inviTimer == 80, k.hurt);
    }
}

// The smash hurts, and stands in front of the hero, on its frames 20 to 27 and on no other: a
// frame index from 20 up to 27 itself, neither 19.5 nor 27.5.
TEST_F(Cymbal, TheSmashHurtsAndStandsInFrontOnFrames20To27Exactly) {
    std::vector<float> frames = {19.5f, 27.5f};
    for (int f = 0; f <= 28; ++f)
        frames.push_back(static_cast<float>(f));
    for (const float frame : frames) {
        SCOPED_TRACE(frame);
        fresh();
        auto& c = trap();
        c.alarm[0] = c.alarm[1] = -1;
        c.sprite_index = spr_cymbal_smash;
        c.image_index = frame;
        c.image_speed = 0;
        hero()->x = 120; // over the left part, which hurts at any height
        hero()->y = 140;
        hero()->inviTimer = 0;
        steps(1);
        const bool smashing = frame >= 20 && frame <= 27;
        EXPECT_EQ(hero()->inviTimer == 80, smashing);
        EXPECT_EQ(c.depth, smashing ? -13 : -6);
    }
}

// A hero at the top of a full jump, his speed a hair below 0 from the sums, is not rising: he
// stays where he is.
TEST_F(Cymbal, AHeroRisingInThePressBandIsSetBackAndPressedDuringTheSmash) {
    struct Case {
        bool smash;
        double yspeed;
        float y;
    };
    for (Case k : {Case{false, -3, 102}, Case{true, -3, 150}, Case{false, -3.0e-15, 90},
                   Case{true, -3.0e-15, 150}}) {
        SCOPED_TRACE(testing::Message() << "smash " << k.smash << " yspeed " << k.yspeed);
        fresh();
        auto& c = trap();
        c.alarm[0] = c.alarm[1] = -1;
        if (k.smash) c.sprite_index = spr_cymbal_smash, c.image_index = 20;
        c.image_speed = 0;
        hero()->x = 200;
        hero()->y = 90; // 60 above the trap
        hero()->yspeed = k.yspeed;
        hero()->onGround = 0;
        c.step();
        EXPECT_EQ(hero()->y, k.y);
    }
}

TEST_F(Cymbal, AHeroOnALedgeOrARingDoesNotSetItOff) {
    for (int hold : {0, 1}) {
        SCOPED_TRACE(hold);
        fresh();
        level(open_room(), 500, 207);
        auto& c = make<oCymbalTrap>(200, 150);
        steps(1);
        oPlayer& p = *hero();
        p.x = 200, p.y = 150, p.onGround = 1;
        (hold == 0 ? p.ledge : p.ring) = 1;
        c.step();
        EXPECT_EQ(c.active, 0);
    }
}

TEST_F(Cymbal, ARiderTakesTheBobOfEachFrameAndTheLastSmashFrameTakesTheLastEntry) {
    auto& c = trap();
    c.alarm[0] = c.alarm[1] = -1;
    c.image_speed = 0;
    struct Case {
        int sprite;
        float frame;
        double bob;
    };
    for (Case k : {Case{222, 2, -2}, Case{223, 19, -7}, Case{223, 22, -320}, Case{223, 27, -3},
                   Case{223, 28, -3}}) {
        SCOPED_TRACE(k.frame);
        c.sprite_index = k.sprite;
        c.image_index = k.frame;
        hero()->x = 200, hero()->y = 150, hero()->onGround = 1;
        c.step();
        EXPECT_EQ(hero()->platydiff, k.bob);
    }
}

} // namespace
} // namespace kv::test
