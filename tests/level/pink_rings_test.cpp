// Pink and falling rings: the catch, the swing, the fall and return, travel between markers,
// the chain and the fists that a plain ring does not catch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "ids/sprites.h"
#include "level/rings/full_ring.h"
#include "level/rings/furniture.h"
#include "level_fixture.h"

namespace kv {
namespace {

using namespace test;

// A tall room without ground near the rings, and marker tiles in row 2 at columns 5 and 15.
const std::vector<std::string> kSky = {
    "..............................", "..............................",
    ".....!.........!..............", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "##############################",
};

class RingTest : public LevelTest {
  protected:
    void TearDown() override {
        draw_record_enable(false);
        LevelTest::TearDown();
    }
    template <class R> R* ring_at(float x, float y) {
        room_of(kSky, 10, 400, 40);
        hero()->debugFly = 1; // held where the test puts it
        auto* r = make<R>(x, y);
        r->active = 1;
        return r;
    }
    // The hero put at (hx, hy) and caught by the ring.
    template <class R> void catch_at(R& r, float hx, float hy) {
        hero()->debugFly = 0;
        hero()->x = hx;
        hero()->y = hy;
        steps(1); // the idle ring follows the hero's angle
        hero()->x = hx;
        hero()->y = hy;
        grab(r, *make<oFist>(r.x, r.y));
    }
    static void grab(oPinkring& r, oFist& f) { r.on_fist(f); }
    static void grab(oFullRing& r, oFist& f) { r.collide_fist(f); }
};

TEST_F(RingTest, ACatchSwingsTowardsTheOtherSideFromTheHerosAngle) {
    // The swing frame is 17 straight below, lower to the right, higher to the left: five degrees
    // a frame, kept within 0 to 33.
    struct Case {
        float dx, dy;
        double dir, t;
        float frame;
    };
    const Case cases[] = {{60, 80, -1, 36.8699, 9},
                          {-60, 80, 1, -36.8699, 24},
                          {0, 96, -1, 0, 17},
                          {96, 0, -1, 90, 0},
                          {-96, 0, 1, -90, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        auto* r = ring_at<oPinkring>(240, 60);
        catch_at(*r, 240 + c.dx, 60 + c.dy);
        oPlayer* h = hero();
        EXPECT_EQ(h->ring, 1);
        EXPECT_EQ(h->ringId, r->id);
        EXPECT_EQ(h->sprite_index, spr_player_ring);
        EXPECT_EQ(r->dir, c.dir);
        EXPECT_EQ(r->tp, 2 * c.dir);
        EXPECT_NEAR(r->dis, std::hypot(c.dx, c.dy), 1e-3);
        EXPECT_NEAR(r->t, c.t, 1e-3); // 0 straight below, + to the right
        EXPECT_EQ(h->image_index, c.frame);
        EXPECT_FALSE(instance_exists<oFist>());
    }
}

// Where the hero flies off: the direction of its last move, from where it hung to the point on
// the circle at the ring's angle before that step's turn. Caught straight below, both rings
// start it swinging to the left (t falling): each move is a chord of the circle, whose direction
// is 180 degrees plus the mean of the chord's two angles.
TEST_F(RingTest, TheLaunchDirectionIsTheHerosLastMove) {
    // The pink ring: the hero 98 below is drawn up to 96 in the first step (straight up, 90);
    // t then goes 0, -2.1, -4.3, -6.6.
    auto* pink = ring_at<oPinkring>(240, 40);
    catch_at(*pink, 240, 138);
    struct Held {
        double launchdir;
        float frame;
    };
    for (const Held& want : {Held{90, 17}, Held{178.95, 17}, Held{176.8, 18}}) {
        steps(1);
        EXPECT_NEAR(pink->launchdir, want.launchdir, 1e-3);
        EXPECT_EQ(hero()->image_index, want.frame);
    }

    // The full ring: the circle's centre is 24 below the ring, and the direction leans 10
    // degrees against the spin; t goes 0, -2.2, -4.6. The hero 64 below the ring is first
    // brought down to the circle, straight down (270).
    room_of(kSky, 10, 400, 40);
    hero()->debugFly = 1;
    auto* full = make<oFullRing>(240, 40);
    catch_at(*full, 240, 104);
    for (double want : {280.0, 188.9, 186.6}) {
        steps(1);
        EXPECT_NEAR(full->launchdir, want, 1e-3);
    }
}

TEST_F(RingTest, TheDistanceClosesOnNinetySixByTwoAStep) {
    for (float below : {110.f, 91.f}) {
        auto* r = ring_at<oPinkring>(240, 40);
        catch_at(*r, 240, 40 + below);
        std::vector<double> d;
        for (int i = 0; i < 8; ++i) {
            steps(1);
            d.push_back(r->dis);
        }
        if (below > 96)
            EXPECT_EQ((std::vector<double>(d.begin(), d.begin() + 3)),
                      (std::vector<double>{108, 106, 104}));
        else
            EXPECT_EQ((std::vector<double>(d.begin(), d.begin() + 3)),
                      (std::vector<double>{93, 95, 96}));
        EXPECT_EQ(d.back(), 96);
        EXPECT_NEAR(point_distance(r->x, r->y, hero()->x, hero()->y), 96, 1e-3);
    }
}

TEST_F(RingTest, ThePinkRingsSwingNeverDiesDown) {
    auto* r = ring_at<oPinkring>(240, 40);
    catch_at(*r, 250, 136);
    double top = 0;
    for (int i = 0; i < 3000; ++i) {
        steps(1);
        ASSERT_EQ(hero()->ring, 1);
        if (i > 2500) top = std::max(top, std::abs(r->t));
        EXPECT_LE(std::abs(r->tp), 2.5);
    }
    EXPECT_GT(top, 55);
}

TEST_F(RingTest, AFistThatMayNotCatchPinkRingsPassesThePlainRingOnly) {
    struct Case {
        bool falling;
        double active, noring;
        bool catches;
    };
    const Case cases[] = {{false, 1, 1, false},
                          {false, 0, 0, false},
                          {false, 1, 0, true},
                          {true, 1, 1, true},
                          {true, 0, 0, false}};
    for (const Case& c : cases) {
        oPinkring* r = c.falling ? static_cast<oPinkring*>(ring_at<oPinkring_sick>(240, 40))
                                 : ring_at<oPinkring>(240, 40);
        r->active = c.active;
        auto* f = make<oFist>(240, 40);
        f->noring = c.noring;
        r->on_fist(*f);
        EXPECT_EQ(hero()->ring == 1, c.catches) << c.falling << c.active << c.noring;
        EXPECT_EQ(f->destroyed(), c.catches);
    }
}

TEST_F(RingTest, TheFallingRingFallsTwentyStepsAfterTheCatchAndComesBack) {
    for (bool let_go : {false, true}) {
        auto* r = ring_at<oPinkring_sick>(240, 40);
        catch_at(*r, 240, 136);
        EXPECT_EQ(r->fall, 1);
        EXPECT_EQ(r->xdisto, 1);
        if (let_go) hero()->ring = 0;
        steps(19);
        EXPECT_EQ(r->y, 40);
        EXPECT_EQ(r->xdisto, -1); // shaken every 2 steps: 9 turns
        steps(1);
        EXPECT_EQ(r->movespeed, 1);
        steps(10);
        EXPECT_NEAR(r->y, 51, 1e-3); // moved in the alarm's own step too
        int back = 0;
        while (r->fall == 1 && back < 2000) {
            steps(1);
            ++back;
        }
        ASSERT_EQ(r->fall, 0);
        EXPECT_EQ(r->x, r->xstart);
        EXPECT_EQ(r->y, r->ystart);
        EXPECT_EQ(r->movespeed, 0);
        EXPECT_EQ(r->alarm[2], -1);
        // Only once more than 240 pixels below the view.
        EXPECT_NEAR(51 + back, camera_get_view_y(view_camera0) + 270 + 240, 1.5);
    }
}

TEST_F(RingTest, ATravellingRingTurnsAtTheMarkers) {
    auto* r = ring_at<oPinkring>(160, 40);
    r->dirx = 1;
    r->movespeed = 1;
    float lo = 1e9, hi = -1e9;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        lo = std::min<float>(lo, r->x);
        hi = std::max<float>(hi, r->x);
    }
    EXPECT_EQ(lo, 96);  // the marker cell ends at 95
    EXPECT_EQ(hi, 239); // the next marker cell starts at 240
}

TEST_F(RingTest, TheChainIsDrawnFromTheRingTowardsTheHero) {
    struct Case {
        double skin, effects, fistType;
        int sprite, frame;
    };
    const Case cases[] = {
        {0, 1, 0, 1072, -1}, {4, 1, 0, 64, 2}, {4, 1, 1, 64, 3}, {4, 0, 1, 1072, -1}};
    for (const Case& c : cases) {
        auto* r = ring_at<oPinkring>(240, 40);
        catch_at(*r, 240, 136);
        steps(1);
        global.skin = c.skin;
        global.skin_effects = c.effects;
        global.fistType = c.fistType;
        draw_record_clear();
        draw_record_enable(true);
        r->draw();
        draw_record_enable(false);
        std::vector<std::vector<double>> links;
        for (const DrawCall& d : draw_record())
            if (d.function == "draw_sprite") links.push_back(d.args);
        const double dist = point_distance(r->x, r->y, hero()->x, hero()->y);
        EXPECT_NEAR(dist, 96, 1e-3);
        ASSERT_EQ(links.size(),
                  static_cast<size_t>(std::ceil(dist / 8 - 5))); // 7 or, just past 96, 8
        const int frame = c.frame < 0 ? static_cast<int>(r->image_index) : c.frame;
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i][0], c.sprite);
            EXPECT_EQ(links[i][1], frame);
            EXPECT_NEAR(links[i][2],
                        r->x +
                            lengthdir_x(8.0 * i, point_direction(r->x, r->y, hero()->x, hero()->y)),
                        1e-3);
        }
    }
}

} // namespace
} // namespace kv
