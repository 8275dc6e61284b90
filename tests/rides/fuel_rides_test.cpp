// The red maraca and the UFO rocket: the start, the steering, the climb and hover, the fuel
// running out, the stall and the reset, and what each draws.
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "ride_fixture.h"
#include "rides/fuel_rides.h"

namespace kv::test {
namespace {

// A tall shaft: open air 98 rows high over a floor (its top at y 1568), 40 cells wide.
std::vector<std::string> shaft() {
    std::vector<std::string> rows(100, std::string(40, '.'));
    rows[98] = rows[99] = std::string(40, '#');
    return rows;
}
constexpr float kFloor = 1567;

class FuelRides : public RideTest {
  protected:
    // The room's one fuel ride, of either kind.
    oFuelRide& the_ride() {
        if (oFuelRide* r = first<oMaracaRed>()) return *r;
        return *first<oQuilboUfoRocket>();
    }
    // Keeps the hero standing on the ride's middle for n steps, so that the view follows them.
    void ride_for(oFuelRide& r, int n) {
        for (int i = 0; i < n; ++i) {
            stand_on(r, r.x);
            steps(1);
        }
    }
};

struct Kind {
    const char* name;
    int start_sound, engine_sound, sheet, marker, body;
    bool flame_and_eyes;
};
const Kind kKinds[] = {{"oMaracaRed", 167, 173, 808, 5, 4, true},
                       {"oQuilboUfoRocket", 185, 197, 836, 1, 0, false}};

TEST_F(FuelRides, AStartedRideClimbsUntilItsFuelRunsOutThenStallsAndExplodesBackAtItsStart) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        fresh();
        level(shaft(), {{100, kFloor}}, {ride(k.name, 320, 1400)});
        auto& r = the_ride();
        steps(1);
        stand_on(r, 320);
        steps(1); // the start
        EXPECT_EQ(r.moving, 1);
        EXPECT_TRUE(audio_is_playing(k.start_sound));
        EXPECT_TRUE(audio_is_playing(k.engine_sound));
        EXPECT_EQ(effects(1089), 1);
        EXPECT_EQ(effects(1088), 1);
        EXPECT_EQ(r.alarm[1], 300);
        EXPECT_FLOAT_EQ(r.y, 1398); // up 2 in the same step
        // The fuel is out 300 steps after the start: its alarm fires in the 300th step.
        ride_for(r, 299);
        EXPECT_EQ(r.fall, 0);
        const float fuel_out_y = r.y;
        ride_for(r, 1);
        EXPECT_EQ(r.fall, 1);
        EXPECT_EQ(r.noGas, 1);
        EXPECT_FALSE(audio_is_playing(k.engine_sound));
        EXPECT_TRUE(audio_is_playing(snd_fuel_out));
        ride_for(r, 125); // the 126th step counting the alarm's: yspeed 0.5, not yet
        EXPECT_EQ(r.moving, 1);
        EXPECT_NEAR(r.yspeed, 0.5, 1e-6);
        ride_for(r, 1);
        EXPECT_EQ(r.moving, 0);
        EXPECT_FLOAT_EQ(r.y, 1400);
        EXPECT_FLOAT_EQ(r.x, 320);
        EXPECT_TRUE(audio_is_playing(snd_explosion));
        EXPECT_EQ(effects(1077), 1);
        EXPECT_EQ(effects(1074), 1);
        EXPECT_EQ(r.alarm[1], -1);
        for (oEffect* e : with<oEffect>()) {
            if (e->sprite_index == spr_fx_blast) {
                EXPECT_NEAR(fuel_out_y - e->y, 94.5, 0.01); // the burst, where the ride was
            }
        }
    }
}

TEST_F(FuelRides, TheRiderSteersTheRideAndAWallBesideItsTopStopsTheDrift) {
    std::vector<std::string> rows = shaft();
    for (int r = 0; r < 98; ++r)
        rows[r][23] = '#'; // a wall from x 368
    level(rows, {{100, kFloor}}, {ride("oMaracaRed", 320, 1400)});
    auto& r = *first<oMaracaRed>();
    steps(1);
    stand_on(r, 320);
    steps(1);
    struct Case {
        float offset;
        double xspeed;
    };
    for (Case c : {Case{20, 2}, Case{10, 1}, Case{-10, -1}}) {
        SCOPED_TRACE(c.offset);
        stand_on(r, static_cast<float>(r.x) + c.offset);
        r.step();
        EXPECT_NEAR(r.xspeed, c.xspeed, 0.05);
    }
    for (int i = 0; i < 60; ++i) {
        stand_on(r, static_cast<float>(r.x) + 20);
        steps(1);
    }
    EXPECT_LE(r.bbox_right(), 367);
    EXPECT_EQ(r.xspeed, 0);
    hero()->ledge = 1;
    r.step();
    EXPECT_EQ(r.xspeed, 0);
    hero()->ledge = 0;
}

TEST_F(FuelRides, UnderACeilingTheRideHoversYetStallsOnTheSameSchedule) {
    std::vector<std::string> rows = shaft();
    rows[88] = std::string(40, '#'); // bottom row at y 1423
    level(rows, {{100, kFloor}}, {ride("oMaracaRed", 320, 1460)});
    auto& r = *first<oMaracaRed>();
    steps(1);
    stand_on(r, 320);
    steps(1);
    step_off(100);
    hero()->y = kFloor;
    steps(299);
    EXPECT_EQ(r.bbox_top(), 1431);
    EXPECT_EQ(r.yspeed, 0);
    int reset = 0;
    while (flag(r.moving) && reset < 300) {
        steps(1);
        ++reset;
    }
    EXPECT_EQ(reset, 127);
}

TEST_F(FuelRides, ARideLeavingTheViewIsBackAtOnceWithoutTheExplosion) {
    level(shaft(), {{100, kFloor}}, {ride("oQuilboUfoRocket", 320, 1400)});
    auto& r = *first<oQuilboUfoRocket>();
    steps(1);
    stand_on(r, 320);
    steps(1);
    step_off(100);
    hero()->y = kFloor;
    r.y = 1000; // far above the view
    steps(1);
    EXPECT_EQ(r.moving, 0);
    EXPECT_FLOAT_EQ(r.y, 1400);
    EXPECT_FALSE(audio_is_playing(snd_explosion));
    EXPECT_EQ(effects(1074), 1);
}

TEST_F(FuelRides, EachKindDrawsItsMarkerBodyAndTheRedMaracaItsFlameAndEyes) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        fresh();
        level(shaft(), {{100, kFloor}}, {ride(k.name, 320, 1400)});
        auto& r = the_ride();
        steps(1);
        stand_on(r, 320);
        steps(1);
        auto plain = drawing(r, "draw_sprite");
        auto ext = drawing(r, "draw_sprite_ext");
        EXPECT_EQ(plain[0].args, (std::vector<double>{static_cast<double>(k.sheet),
                                                      static_cast<double>(k.marker), 320, 1400}));
        EXPECT_EQ(plain.size(), k.flame_and_eyes ? 3u : 1u);
        ASSERT_EQ(ext.size(), k.flame_and_eyes ? 2u : 1u);
        if (k.flame_and_eyes) {
            EXPECT_EQ(ext[0].args[0], 974);
            EXPECT_EQ(ext[0].args[3], r.y + 32);
            EXPECT_EQ(ext[0].args[6], 90);
        }
        EXPECT_EQ(ext.back().args[1], k.body);
        r.fall = 1;
        r.color = 255;
        ext = drawing(r, "draw_sprite_ext");
        ASSERT_EQ(ext.size(), 1u); // no flame while stalling
        EXPECT_EQ(ext[0].args[7], 255);
    }
}

TEST_F(FuelRides, TheFlameCounterRunsThroughItsSevenStepsAndTheEmitterIsFreedOnce) {
    level(shaft(), {}, {ride("oMaracaRed", 320, 1400)});
    auto& r = *first<oMaracaRed>();
    const double expected[] = {0.5, 1, 1.5, 2, 2.5, 3, 0, 0.5};
    for (double e : expected) {
        steps(1);
        EXPECT_DOUBLE_EQ(r.sparkframe, e);
    }
    const int emi = static_cast<int>(r.emi);
    ASSERT_TRUE(audio_emitter_exists(emi));
    r.instance_destroy();
    steps(1);
    EXPECT_FALSE(audio_emitter_exists(emi));
}

} // namespace
} // namespace kv::test
