// The riding hero's shot and the ride's cymbal trap.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "enemies/moths/moths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/cymbal_trap.h"
#include "rides/mosquito_ride.h"
#include "rides/ride_fixture.h"

namespace kv::test {
namespace {

std::vector<std::string> open_rows() {
    return std::vector<std::string>(20, std::string(60, '.'));
}

class RideShot : public RideTest {
  protected:
    int shots() { return instance_number<oVimbo_shot>(); }
};

// A fist-taking enemy takes the shot as a blow of 1, even with the gold fist; the shot goes
// with its hit effect in its next step.
TEST_F(RideShot, AnEnemyTakesOneAndTheShotEnds) {
    level(open_rows(), std::nullopt, {ride("oMoth", 200, 120)});
    auto* g = first<oMoth>();
    g->hp = 5;
    global.fistType = 1;
    make<oVimbo_shot>(g->x - 4, g->y);
    steps(1);
    EXPECT_EQ(g->hp, 4);
    ASSERT_EQ(shots(), 1);
    EXPECT_EQ(first<oVimbo_shot>()->used, 1);
    int before = effects(1076);
    steps(1);
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(effects(1076), before + 1);
}

// Only solid, solid ice and solid bouncy tiles 8 px ahead end the shot in its first step.
TEST_F(RideShot, ASolidTileEightAheadEndsIt) {
    struct Case {
        char tile;
        float x;
        bool ends;
    };
    for (Case c : {Case{'#', 104, true}, Case{'#', 103, false}, Case{'I', 104, true},
                   Case{'B', 104, true}, Case{'=', 104, false}, Case{'^', 104, false}}) {
        fresh();
        std::vector<std::string> rows = open_rows();
        rows[7][7] = c.tile; // x 112..127, y 112..127
        level(rows, std::nullopt);
        make<oVimbo_shot>(c.x, 120);
        steps(1);
        EXPECT_EQ(shots(), c.ends ? 0 : 1) << c.tile << " " << c.x;
        EXPECT_EQ(effects(1076), c.ends ? 1 : 0) << c.tile << " " << c.x;
    }
    // A used shot with a wall ahead shows the hit twice.
    fresh();
    std::vector<std::string> rows = open_rows();
    rows[7][7] = '#';
    level(rows, std::nullopt);
    make<oVimbo_shot>(104, 120)->used = 1;
    steps(1);
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(effects(1076), 2);
}

TEST_F(RideShot, FliesRightUntilOutOfTheViewsSurroundings) {
    level(open_rows(), std::nullopt);
    camera_set_view_pos(view_camera0, 0, 0);
    auto* s = make<oVimbo_shot>(100, 120);
    steps(1);
    EXPECT_FLOAT_EQ(s->x, 110);
    EXPECT_EQ(s->dir, 1);
    EXPECT_EQ(s->depth, -10);
    s->x = 480 + 31;
    steps(1);
    EXPECT_EQ(shots(), 1); // within 32 of the view
    steps(1);
    EXPECT_EQ(shots(), 0); // at 521, beyond it
    EXPECT_EQ(effects(1076), 0);

    auto* t = make<oVimbo_shot>(100, 120);
    t->outside_room();
    steps(1);
    EXPECT_EQ(shots(), 0);
}

TEST_F(RideShot, DrawsTheGoldBoltWithTheGoldFist) {
    level(open_rows(), std::nullopt);
    auto* s = make<oVimbo_shot>(100, 120);
    for (double type : {0.0, 1.0, 2.0}) {
        global.fistType = type;
        std::vector<DrawCall> calls = drawing(*s, "draw_sprite_ext");
        ASSERT_EQ(calls.size(), 1U) << type;
        EXPECT_EQ(calls[0].args[0], type == 1 ? 975 : 974) << type;
    }
}

class Cymbal : public RideTest {
  protected:
    // The trap at (400, 200): its box spans x 283..403, y 176..200; the trigger zone is the 64
    // rows above it, the hurt zone the same 32 px in from each side (x 315..371).
    oCymbalVimbo& trap_with_rider(float rx, float ry) {
        level(open_rows(), std::nullopt,
              {ride("oCymbalVimbo", 400, 200), ride("oPlayer_vimbo", rx, ry)});
        camera_set_view_pos(view_camera0, 0, 0);
        return *first<oCymbalVimbo>();
    }
};

// The rider's box spans x - 34..x + 13 and y - 24..y + 15; the zones include their edges.
TEST_F(Cymbal, TriggerAndHurtZoneEdges) {
    struct Case {
        float x, y;
        bool trigger;
    };
    for (Case c : {Case{340, 97, true}, Case{340, 96, false}, Case{340, 200, true},
                   Case{340, 201, false}, Case{270, 150, true}, Case{269, 150, false},
                   Case{437, 150, true}, Case{438, 150, false}}) {
        fresh();
        oCymbalVimbo& t = trap_with_rider(c.x, c.y);
        t.step();
        EXPECT_EQ(t.active, c.trigger ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(t.alarm[0], c.trigger ? 80 : -1) << c.x << "," << c.y;
    }
    struct Hurt {
        float x, y;
        double frame;
        bool hurts;
    };
    for (Hurt c : {Hurt{302, 150, 20, true}, Hurt{301, 150, 20, false}, Hurt{405, 150, 20, true},
                   Hurt{406, 150, 20, false}, Hurt{340, 150, 19, false}, Hurt{340, 150, 27, true},
                   Hurt{340, 150, 28, false}}) {
        fresh();
        oCymbalVimbo& t = trap_with_rider(c.x, c.y);
        global.healthCurrent = 3;
        t.sprite_index = spr_cymbal_smash;
        t.image_index = c.frame;
        t.step();
        EXPECT_EQ(global.healthCurrent, c.hurts ? 2 : 3) << c.x << " frame " << c.frame;
    }
}

// Woken by a rider who stays: the warning 40 steps on, the clap from 80, its sound at frame 20,
// in front during frames 20 to 27, one hit per clap, and a new clap 80 steps after each end.
TEST_F(Cymbal, ClapsOnATimerAndAgainWhileTheRiderStays) {
    oCymbalVimbo& t = trap_with_rider(340, 150);
    global.healthCurrent = 5;
    global.healthBonus = 0;
    int warned = -1, clap_sound = -1;
    std::vector<int> claps, front;
    int prev_sprite = t.sprite_index;
    for (int step = 1; step <= 230; ++step) {
        steps(1);
        if (warned < 0 && audio_is_playing(snd_warn)) warned = step;
        if (clap_sound < 0 && audio_is_playing(snd_crash)) clap_sound = step;
        if (t.sprite_index == spr_cymbal_smash && prev_sprite != 223) claps.push_back(step);
        if (t.depth == -13) front.push_back(step);
        prev_sprite = t.sprite_index;
    }
    EXPECT_EQ(warned, 41);
    ASSERT_EQ(claps, (std::vector<int>{81, 190}));
    EXPECT_EQ(clap_sound, 101);
    ASSERT_GE(front.size(), 8U);
    EXPECT_EQ(front[0], 101);
    EXPECT_EQ(front[7], 108);
    EXPECT_NE(front[8], 109);
    EXPECT_EQ(global.healthCurrent, 3); // one hit from each clap
}

// Out of the view's surroundings it is not drawn, but it still wakes and claps.
TEST_F(Cymbal, WorksOutOfViewButIsDrawnOnlyNearIt) {
    level(open_rows(), std::nullopt, {ride("oCymbalVimbo", 900, 200), placed("oPlayer", 850, 150)});
    auto& t = *first<oCymbalVimbo>();
    steps(1);
    EXPECT_EQ(t.active, 1);
    camera_set_view_pos(view_camera0, 0, 0);
    draw_record_clear();
    draw_record_enable(true);
    t.draw();
    draw_record_enable(false);
    EXPECT_TRUE(draw_record().empty());
    camera_set_view_pos(view_camera0, 900 - 480 - 128 + 10, 0);
    draw_record_clear();
    draw_record_enable(true);
    t.draw();
    draw_record_enable(false);
    EXPECT_FALSE(draw_record().empty());
}

} // namespace
} // namespace kv::test
