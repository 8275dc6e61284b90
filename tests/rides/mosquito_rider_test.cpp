// The riding hero: flight by keys and stick, the tiles, the shot, the ride camera's carry and
// the view's edges, hurt and death, and the view without a ride camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/controller.h"
#include "core/globals.h"
#include "engine/input/input.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "rides/ride_fixture.h"

namespace kv::test {
namespace {

// 60 × 20 cells, open but for a floor at row 19.
std::vector<std::string> open_rows() {
    std::vector<std::string> rows(20, std::string(60, '.'));
    rows[19] = std::string(60, '#');
    return rows;
}

class Rider : public RideTest {
  protected:
    oPlayer_vimbo& rider_in(std::vector<std::string> rows, float x, float y, bool camera = false) {
        std::vector<PlacedInstance> all{ride("oPlayer_vimbo", x, y)};
        if (camera)
            all.insert(all.begin(), ride("oVimbocamera", x, y,
                                         {{"xspeed", Value(0.0)}, {"yspeed", Value(0.0)}}));
        level(rows, std::nullopt, all);
        return *first<oPlayer_vimbo>();
    }
    void key(double binding, bool down) {
        if (down)
            input().key_down(static_cast<int>(binding));
        else
            input().key_up(static_cast<int>(binding));
    }
    int shots() { return instance_number<oVimbo_shot>(); }
};

TEST_F(Rider, AcceleratesOnBothAxesAndBrakesToRest) {
    oPlayer_vimbo& r = rider_in(open_rows(), 200, 120);
    key(global.key_right, true);
    key(global.key_down, true);
    steps(4);
    EXPECT_DOUBLE_EQ(r.xspeed, 2);
    steps(1);
    EXPECT_DOUBLE_EQ(r.xspeed, 2.5);
    EXPECT_DOUBLE_EQ(r.yspeed, 2.5);
    steps(3);
    EXPECT_DOUBLE_EQ(r.xspeed, 2.5); // held at the limit
    key(global.key_right, false);
    key(global.key_down, false);
    steps(24);
    EXPECT_NEAR(r.xspeed, 0.1, 1e-6);
    steps(1);
    EXPECT_NEAR(r.xspeed, 0, 1e-6);
    EXPECT_NEAR(r.yspeed, 0, 1e-6);
}

// The stick decides only beyond half way; else the keys do, and both keys cancel out.
TEST_F(Rider, StickBeyondHalfWayBeatsTheKeys) {
    struct Case {
        double stick;
        bool left, right;
        double movx;
    };
    for (Case c :
         {Case{0, true, true, 0}, Case{0.5, false, false, 0}, Case{0.5, true, false, -1},
          Case{-0.5, false, true, 1}, Case{0.51, true, false, 1}, Case{-0.51, false, true, -1}}) {
        fresh();
        oPlayer_vimbo& r = rider_in(open_rows(), 200, 120);
        global.gamepad_index = 0;
        input().pad_connect(0);
        input().axis(0, gp_axislh, c.stick);
        key(global.key_left, c.left);
        key(global.key_right, c.right);
        input().axis(0, gp_axislv, 0);
        steps(1);
        EXPECT_EQ(r.movx, c.movx) << c.stick << " " << c.left << c.right;
        EXPECT_EQ(r.movy, 0) << c.stick; // the axes are independent
    }
}

TEST_F(Rider, TilesStopHurtAndFloorHim) {
    // A wall to the right and a ceiling above stop the speed on that axis.
    std::vector<std::string> rows = open_rows();
    for (int r = 0; r < 19; ++r)
        rows[static_cast<size_t>(r)][20] = '#';
    oPlayer_vimbo& r = rider_in(rows, 300, 120);
    r.x = 304; // the box's right edge 2 px from the wall
    r.xspeed = 2.5;
    r.step();
    EXPECT_EQ(r.xspeed, 0);
    EXPECT_LT(r.bbox_right(), 320);

    // The band of hurting tiles costs a point, once for the invincibility.
    fresh();
    rows = open_rows();
    rows[5] = std::string(60, '^');
    oPlayer_vimbo& h = rider_in(rows, 200, 96);
    global.healthCurrent = 3;
    h.yspeed = -2;
    steps(1);
    EXPECT_EQ(global.healthCurrent, 2);
    steps(3);
    EXPECT_EQ(global.healthCurrent, 2);

    // The floor snap: onto the last pixel row of the rider's tile row unless y is on a row.
    struct Case {
        float y;
        int floor_row;
        float after;
    };
    for (Case c : {Case{37, 3, 47}, Case{48, 4, 48}}) {
        fresh();
        rows = std::vector<std::string>(20, std::string(60, '.'));
        rows[static_cast<size_t>(c.floor_row)] = std::string(60, '#');
        oPlayer_vimbo& f = rider_in(rows, 200, c.y);
        f.yspeed = 0.5;
        f.step();
        EXPECT_EQ(f.y, c.after) << c.y;
        EXPECT_EQ(f.yspeed, 0) << c.y;
    }
}

// One shot per shooting animation, in the step its frame is 6, ahead of the head.
TEST_F(Rider, ShootsOncePerAnimationAtFrameSix) {
    oPlayer_vimbo& r = rider_in(open_rows(), 60, 120);
    global.fistBonus = 3; // a cooldown shorter than the animation
    key(global.key_fist, true);
    steps(1);
    EXPECT_EQ(r.sprite_index, spr_kavgnat_shoot);
    int step = 1;
    while (shots() == 0 && step < 20) {
        steps(1);
        ++step;
    }
    ASSERT_EQ(shots(), 1);
    oVimbo_shot* s = first<oVimbo_shot>();
    // Created at (x + 53, y + 10) and moved 10 by its first step's end.
    EXPECT_FLOAT_EQ(s->xstart, r.x + 53);
    EXPECT_FLOAT_EQ(s->ystart, r.y + 10);
    EXPECT_TRUE(audio_is_playing(snd_spark));
    steps(8); // the rest of the 9-frame animation: no second shot from it
    EXPECT_EQ(shots(), 1);
    steps(8);
    EXPECT_EQ(shots(), 2); // held: the next animation fires again
}

TEST_F(Rider, CooldownByFistBonus) {
    struct Case {
        double bonus;
        double before;
        double after;
    };
    for (Case c : {Case{0, 0, 20}, Case{1, 0, 15}, Case{2, 0, 10}, Case{3, 0, 5}, Case{4, -3, -3},
                   Case{1.5, 0, 0}}) {
        fresh();
        oPlayer_vimbo& r = rider_in(open_rows(), 200, 120);
        global.fistBonus = c.bonus;
        r.cooldown = c.before;
        key(global.key_fist, true);
        steps(1);
        EXPECT_EQ(r.shoot, 1) << c.bonus;
        EXPECT_EQ(r.cooldown, c.after) << c.bonus;
    }
}

// Hurt wins over shooting: no shot from that animation, and the cooldown runs on.
TEST_F(Rider, HurtBeforeFrameSixGivesNoShot) {
    oPlayer_vimbo& r = rider_in(open_rows(), 200, 120);
    global.healthCurrent = 3;
    global.fistBonus = 0;
    key(global.key_fist, true);
    steps(3);
    hurtplayer();
    steps(1);
    EXPECT_EQ(r.sprite_index, spr_kavgnat_hurt);
    EXPECT_EQ(r.shoot, 0);
    EXPECT_EQ(r.cooldown, 17);
    steps(10);
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(r.cooldown, 7);
}

// The ride camera's speed carries him only where his box has room ahead (or above and below).
TEST_F(Rider, CarriedByTheCameraWhereFree) {
    // At x 194 the box spans x 160..207 (columns 10 to 12); the probes ahead are in column 13.
    // At y 128 it spans 104..143 (rows 6 to 8), at y 136 112..151.
    struct Case {
        int col, row;
        float y;
        double cx, cy;
        float dx, dy;
    };
    for (Case c : {Case{-1, -1, 128, 1.5, -1, 1.5F, -1}, Case{13, 6, 128, 1.5, 0, 0, 0},
                   Case{13, 7, 128, 1.5, 0, 0, 0}, Case{13, 8, 128, 1.5, 0, 0, 0},
                   Case{13, 9, 128, 1.5, 0, 1.5F, 0}, Case{12, 6, 136, 0, -1, 0, 0},
                   Case{10, 9, 128, 0, 1, 0, 0}, Case{-1, -1, 128, 0, 1, 0, 1}}) {
        fresh();
        std::vector<std::string> rows = open_rows();
        if (c.col >= 0) rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)] = '#';
        oPlayer_vimbo& r = rider_in(rows, 194, c.y, true);
        ASSERT_EQ(r.cam, 1);
        first<oVimbocamera>()->xspeed = c.cx;
        first<oVimbocamera>()->yspeed = c.cy;
        camera_set_view_pos(view_camera0, 0, 0);
        r.step();
        EXPECT_FLOAT_EQ(r.x - 194, c.dx)
            << c.col << "," << c.row << " camera " << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(r.y - c.y, c.dy)
            << c.col << "," << c.row << " camera " << c.cx << "," << c.cy;
    }
}

TEST_F(Rider, HeldInsideTheViewAndHurtByAWallAtItsLeftEdge) {
    oPlayer_vimbo& r = rider_in(open_rows(), 300, 120, true);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    struct Case {
        float x, y;
        float ex, ey;
    };
    for (Case c : {Case{100, 120, 101, 120}, Case{200 + vw, 120, 100 + vw - 1, 120},
                   Case{300, 10, 300, 51}, Case{300, 50 + vh + 5, 300, 50 + vh - 1}}) {
        camera_set_view_pos(view_camera0, 100, 50);
        r.x = c.x;
        r.y = c.y;
        r.step();
        EXPECT_FLOAT_EQ(r.x, c.ex) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(r.y, c.ey) << c.x << "," << c.y;
    }
    EXPECT_EQ(r.inviTimer, 0); // no wall, no hurt

    // Pushed into a wall by the left edge: a hit each time the invincibility is over, to death.
    fresh();
    std::vector<std::string> rows = open_rows();
    for (int row = 0; row < 19; ++row)
        rows[static_cast<size_t>(row)][6] = '#';
    rider_in(rows, 100, 120, true);
    global.healthCurrent = 3;
    global.healthBonus = 0;
    std::vector<int> hits;
    for (int i = 0; i < 200 && first<oPlayer_vimbo>(); ++i) {
        camera_set_view_pos(view_camera0, 100, 0); // x 101 is in column 6
        double before = global.healthCurrent;
        steps(1);
        if (global.healthCurrent < before) hits.push_back(i);
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 80, 160}));
    EXPECT_EQ(first<oPlayer_vimbo>(), nullptr);
}

TEST_F(Rider, HurtShowsThePoseAndBlinksWithoutKnockBack) {
    oPlayer_vimbo& r = rider_in(open_rows(), 200, 120);
    global.healthCurrent = 3;
    r.xspeed = 2;
    steps(1);
    float y = r.y;
    hurtplayer();
    EXPECT_EQ(r.alarm[2], 27);
    EXPECT_EQ(r.xspeed, 0);
    EXPECT_TRUE(audio_is_playing(snd_enemy_hit));
    for (int i = 0; i < 26; ++i) {
        steps(1);
        ASSERT_EQ(r.sprite_index, spr_kavgnat_hurt) << i;
    }
    steps(1);
    EXPECT_EQ(r.sprite_index, spr_kavgnat_idle);
    EXPECT_FLOAT_EQ(r.y, y); // no hop
    // The blink by the clock's tenths of a second, while the invincibility lasts.
    struct Case {
        double ms;
        float alpha;
    };
    for (Case c : {Case{40, 1}, Case{120, 0}, Case{240, 1}, Case{340, 0}, Case{360, 1}}) {
        w().set_current_time(c.ms - 1000.0 / 60.0);
        steps(1);
        EXPECT_EQ(r.image_alpha, c.alpha) << c.ms;
    }
    while (r.inviTimer > 0)
        steps(1);
    w().set_current_time(120 - 1000.0 / 60.0);
    steps(1);
    EXPECT_EQ(r.image_alpha, 1);
}

TEST_F(Rider, DeathWaitsTheFullTimeAndLeavesTwoActors) {
    rider_in(open_rows(), 200, 120);
    steps(1);
    global.quick_respawn = 1;
    global.healthCurrent = 0;
    global.dead = 0;
    audio_play_sound(snd_spark, 1, true);
    steps(1);
    EXPECT_EQ(first<oPlayer_vimbo>(), nullptr);
    EXPECT_EQ(game()->alarm[1], 250);
    EXPECT_EQ(global.dead, 1);
    EXPECT_FALSE(audio_is_playing(snd_spark));
    EXPECT_TRUE(audio_is_playing(snd_player_death));
    ASSERT_NE(first<oPlayerDeath>(), nullptr);
    EXPECT_EQ(first<oPlayerDeath>()->dirx, 1);
    oPlayer_vimbodead* m = first<oPlayer_vimbodead>();
    ASSERT_NE(m, nullptr);
    float x = m->x, y = m->y;
    steps(2);
    EXPECT_FLOAT_EQ(m->x, x + 4);
    EXPECT_FLOAT_EQ(m->y, y - 1);
    EXPECT_EQ(m->depth, -11);
}

TEST_F(Rider, RoomStartStoresTheStartOnlyWithoutAPoint) {
    struct Case {
        double dead;
        double sx, sy;
        double ex, ey;
    };
    for (Case c : {Case{0, 0, 0, 200, 120}, Case{0, 64, 0, 64, 0}, Case{0, 500, 96, 500, 96},
                   Case{1, 0, 0, 0, 0}}) {
        fresh();
        oPlayer_vimbo& r = rider_in(open_rows(), 200, 120);
        global.dead = c.dead;
        global.savepos = {c.sx, c.sy};
        r.room_start();
        EXPECT_EQ(global.savepos[0], c.ex) << c.sx << "," << c.sy << " dead " << c.dead;
        EXPECT_EQ(global.savepos[1], c.ey) << c.sx << "," << c.sy << " dead " << c.dead;
    }
}

// Without a ride camera the view eases towards the rider, 64 px ahead, inside the room.
TEST_F(Rider, MovesTheViewWithoutARideCamera) {
    oPlayer_vimbo& r = rider_in(open_rows(), 600, 200);
    EXPECT_EQ(r.cam, 0);
    const double hw = camera_get_view_width(view_camera0) / 2,
                 hh = camera_get_view_height(view_camera0) / 2;
    camera_set_view_pos(view_camera0, 300, 0);
    r.end_step();
    double nx = 300 + (600 + 64 - hw - 300) * 0.1, ny = (200 - hh) * 0.1;
    EXPECT_NEAR(camera_get_view_x(view_camera0), nx - std::fmod(nx, 0.1), 1e-4);
    EXPECT_NEAR(camera_get_view_y(view_camera0), std::max(0.0, ny - std::fmod(ny, 0.1)), 1e-4);
    r.x = 10; // the room's left edge holds the view
    for (int i = 0; i < 100; ++i)
        r.end_step();
    EXPECT_EQ(camera_get_view_x(view_camera0), 0);
}

} // namespace
} // namespace kv::test
