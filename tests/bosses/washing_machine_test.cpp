// The washing machine: its pendulum, the coming out and climbing back of Orbwidow, its own
// fight and its exit.
//
// Alarm numbers as the runtime counts them: the own fight's alarm 2 = 120 and alarm 7 = 70 are
// set in the step and count in full; alarm 3 = 100, alarm 4 = 30 and alarm 5 = 140, each set by
// the alarm before it, fire 99, 29 and 139 steps later; so the dash starts 248 steps after the
// take-over and the machine stands open 139 steps after that. A punch's alarm 8 = 60 counts in
// full; alarm 9 = 60 from alarm 8 fires 59 steps later: the second pot 119 steps after the punch.
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "theatre_fixture.h"

namespace kv::test {
namespace {

constexpr int kStand = spr_washingmachine, kDash = spr_washingmachine_shake,
              kComeOut = spr_washingmachine_comeout;

class Machine : public TheatreTest {
  protected:
    oWashingmachine* m = nullptr;

    void begin(float hero_x = 60, double difficulty = 0) {
        stage(hero_x, difficulty);
        m = make<oWashingmachine>(296, 60);
    }
    // The machine landed and taking over from Orbwidow, hovering at (160, 110).
    void own_fight(double difficulty = 0) {
        begin(60, difficulty);
        m->moving = 0;
        m->x = 160;
        m->y = 110;
        m->sprite_index = kComeOut;
        m->image_index = 0.5f; // half a frame a step backwards: frame 0 in the next step
        m->image_speed = -1;
        steps(1);
        ASSERT_DOUBLE_EQ(m->phase, 1);
        ASSERT_EQ(instance_number<oOrbwidow>(), 0);
    }
    oFist* punch() {
        oFist* f = fist_at(m->x, m->y, 1);
        steps(1);
        return f;
    }
    void until_open() {
        ASSERT_GT(until([&] { return real_eq(m->canhit, 1); }, 2000), 0);
    }
};

TEST_F(Machine, ItRocksLikeAPendulum) {
    begin();
    double peak = 0, low = 0, high = 0;
    for (int i = 0; i < 160; ++i) {
        steps(1);
        peak = std::max(peak, static_cast<double>(m->image_angle));
    }
    EXPECT_NEAR(peak, 30.5, 1e-3);
    for (int i = 0; i < 600; ++i) {
        steps(1);
        low = std::min(low, static_cast<double>(m->image_angle));
        high = std::max(high, static_cast<double>(m->image_angle));
    }
    // Then it rocks evenly between -20.5 and 20.5: an angle at the limit within the tolerance is
    // not pulled back.
    EXPECT_NEAR(low, -20.5, 1e-3);
    EXPECT_NEAR(high, 20.5, 1e-3);
}

// Swinging in it hurts on contact and bounces the fist; a used fist does nothing.
TEST_F(Machine, SwingingInItHurtsAndBouncesTheFist) {
    stage(100, 0, true);
    m = make<oWashingmachine>(100, 190);
    steps(1);
    EXPECT_TRUE(hurt());
    oFist* used = fist_at(m->x, m->y, 1);
    used->used = 1;
    steps(1);
    EXPECT_EQ(voices(snd_fist_bounce), 0);
    used->instance_destroy();
    oFist* f = punch();
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    EXPECT_DOUBLE_EQ(m->hp, 4);
}

// Path 4 to the stage, the landing, the coming out and exactly one Orbwidow; her climbing back
// makes no second one.
TEST_F(Machine, OneOrbwidowComesOutAndClimbsBack) {
    begin();
    m->alarm[0] = 1;
    EXPECT_GT(until([&] { return real_eq(m->moving, 0); }), 0);
    EXPECT_FLOAT_EQ(m->x, 196);
    EXPECT_FLOAT_EQ(m->y, 188);
    EXPECT_FLOAT_EQ(m->image_angle, 0);
    EXPECT_EQ(voices(snd_small_land), 1);
    EXPECT_EQ(until([&] { return m->sprite_index == kComeOut; }), 30);
    EXPECT_EQ(voices(snd_come_out), 1);
    EXPECT_EQ(until([] { return instance_number<oOrbwidow>() == 1; }),
              19 * 2); // half a frame a step
    EXPECT_EQ(m->sprite_index, kStand);
    const oOrbwidow* o = first<oOrbwidow>();
    EXPECT_FLOAT_EQ(o->x, 196 - 36);
    EXPECT_FLOAT_EQ(o->y, 188 + 35);
    // Landed and with her out, the machine ignores the fist and never hurts.
    oFist* f = fist_at(m->x, m->y, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->used, 0);
    f->instance_destroy();
    m->sprite_index = kComeOut;
    m->image_index = 18;
    m->image_speed = -1;
    EXPECT_GT(until([&] { return real_eq(m->phase, 1); }, 200), 0);
    steps(60);
    EXPECT_EQ(instance_number<oOrbwidow>(), 1);
    EXPECT_EQ(m->sprite_index, kStand);
}

TEST_F(Machine, ItsOwnFightSpinsDashesAndStandsOpen) {
    own_fight();
    EXPECT_EQ(until([&] { return audio_is_playing(snd_glim_totem_wake); }), 70);
    EXPECT_EQ(until([&] { return real_eq(m->spin, 1); }), 50);
    EXPECT_EQ(until([&] { return real_eq(m->spin, 0); }), 99);
    EXPECT_DOUBLE_EQ(m->angle, 20 + 0);
    EXPECT_EQ(until([&] { return m->sprite_index == kDash; }), 29);
    EXPECT_FLOAT_EQ(m->hspeed,
                    2 * m->image_xscale - 0.05f * m->image_xscale); // friction in the same step
    steps(1);
    EXPECT_NE(first<oBackground>()->shake, 0);
    EXPECT_EQ(until([&] { return real_eq(m->canhit, 1); }), 139 - 1); // one step was taken above
    EXPECT_EQ(m->sprite_index, kStand);
    EXPECT_FLOAT_EQ(m->image_index, 1);
    EXPECT_EQ(effects(1078), 1);
    // Open, a punch counts; closed, it bounces.
    punch();
    EXPECT_DOUBLE_EQ(m->hp, 3);
    EXPECT_DOUBLE_EQ(m->sidetoside, 1);
    EXPECT_EQ(m->alarm[5], -1);
    oFist* f = punch();
    EXPECT_DOUBLE_EQ(m->hp, 3);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
}

// Four punches in both modes; pots only in the harder one, two for every punch but the last.
TEST_F(Machine, FourPunchesSendItOffAndArmHerFinal) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        own_fight(difficulty);
        auto* o = make<oOrbwidow>(-64, -64);
        o->freeze = 1;
        o->alarm[0] = -1;
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE(p);
            until_open();
            for (oSpacepot* pot : with<oSpacepot>())
                pot->instance_destroy();
            punch();
            EXPECT_DOUBLE_EQ(m->hp, 4 - p);
            if (p < 4) {
                EXPECT_EQ(m->alarm[8], difficulty == 1 ? 60 : -1);
                EXPECT_EQ(until([] { return instance_number<oSpacepot>() == 1; }, 70) > 0,
                          difficulty == 1);
                EXPECT_EQ(until([] { return instance_number<oSpacepot>() == 2; }, 70) > 0,
                          difficulty == 1);
                if (difficulty == 1) {
                    for (oSpacepot* pot : with<oSpacepot>())
                        EXPECT_TRUE(pot->visible);
                }
            }
        }
        EXPECT_EQ(m->alarm[8], -1);
        EXPECT_EQ(m->alarm[6], 1);
        // Path 5 leaves the room from where it was beaten.
        EXPECT_GT(until([] { return instance_number<oWashingmachine>() == 0; }, 600), 0);
        EXPECT_DOUBLE_EQ(o->final, 1);
        EXPECT_EQ(o->alarm[1], 120);
        EXPECT_EQ(instance_number<oSpacepot>(), 0);
    }
}

// Path 5 leaves the room from anywhere the beaten machine can be.
TEST_F(Machine, PathFiveEndsOutsideTheRoom) {
    for (float mx : {100.f, 160.f, 230.f}) {
        for (float my : {90.f, 130.f}) {
            SCOPED_TRACE(testing::Message() << mx << " " << my);
            own_fight();
            m->x = mx;
            m->y = my;
            m->hp = 0;
            m->path_start(5, 2, path_action_stop, false);
            EXPECT_GT(until([] { return instance_number<oWashingmachine>() == 0; }, 600), 0);
        }
    }
    // With punches left, leaving the room does nothing.
    own_fight();
    m->y = -200;
    steps(2);
    EXPECT_EQ(instance_number<oWashingmachine>(), 1);
}

TEST_F(Machine, TurnsAroundAtOnceWhenPunchedAtTheSlideEnd) {
    own_fight();
    until_open();
    m->image_xscale = 1;
    m->x = 110;
    punch();
    steps(1);
    EXPECT_DOUBLE_EQ(m->sidetoside, 0);
    EXPECT_FLOAT_EQ(m->image_xscale, -1);
    EXPECT_EQ(m->alarm[2], 120 - 0);
}

} // namespace
} // namespace kv::test
