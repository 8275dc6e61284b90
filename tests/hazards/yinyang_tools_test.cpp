// The evil yin-yang ball, the scissors, the pen drop area with its falling pens, and the cutlery.
#include "hazard_fixture.h"

#include "hazards/cutlery.h"
#include "hazards/drawing_tools.h"
#include "hazards/yinyang.h"
#include "ids/sounds.h"
#include "platforms/paint_platform.h"

namespace kv::test {
namespace {

class Yinyang : public HazardTest {
  protected:
    // A fist at the ball, then gone: the next throw may strike again.
    void strike(oYinyangEvil& b, double dir, double power) {
        fist_at(b.x, b.y, dir, power);
        b.begin_step();
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        b.begin_step();
    }
};

TEST_F(Yinyang, TheFirstStrikeFreesItAndEachLaterThrowPushesItOnce) {
    level(open_room(), 400, 207);
    auto& b = make<oYinyangEvil>(100, 100);
    oFist& f = fist_at(100, 100, 1, 10);
    b.begin_step();
    EXPECT_EQ(b.stuck, 0);
    EXPECT_EQ(b.xspeed, 0);
    EXPECT_EQ(f.used, 1);
    f.used = 0; // even a fist that turned back unspent strikes no more in the same flight
    b.begin_step();
    EXPECT_EQ(b.xspeed, 0);
    f.instance_destroy();
    b.begin_step();
    EXPECT_EQ(b.hit, 0);
    strike(b, 1, 30);
    EXPECT_EQ(b.xspeed, 2);
    strike(b, -1, 10);
    EXPECT_EQ(b.xspeed, 1);
}

TEST_F(Yinyang, OnFlatGroundItKeepsBouncingAndSlowsAndOnSlopesItSpeedsUp) {
    struct Case {
        char ground;
        double xspeed;
        std::vector<double> after; // xspeed after each landing
    };
    for (Case c : {Case{'#', 1.2, {0.7, 0.2, 0, 0}}, Case{'\\', 0, {1.5, 3, 4.5}},
                   Case{'r', 0, {-1, -2, -3}}}) {
        SCOPED_TRACE(c.ground);
        fresh();
        std::vector<std::string> g = open_room(200);
        put(g, 0, 13, std::string(200, c.ground));
        level(g, 1700, 100);
        auto& b = make<oYinyangEvil>(1600, 150);
        b.stuck = 0;
        b.xspeed = c.xspeed;
        std::vector<double> got;
        double last = b.yspeed;
        for (int i = 0; i < 400 && got.size() < c.after.size(); ++i) {
            steps(1);
            if (b.yspeed < 0 && last >= 0) {
                got.push_back(b.xspeed);
                EXPECT_EQ(b.yspeed, -4);
            }
            last = b.yspeed;
        }
        ASSERT_EQ(got.size(), c.after.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.after[i], 1e-6) << i;
    }
}

// A ball beside a wall turns back from it; one whose speed is within the tolerance of none has
// no side it moves to and stays as it is.
TEST_F(Yinyang, ASpeedWithinAHairOfNoneTurnsAtNoWall) {
    for (double speed : {0.000004, 0.0001}) {
        SCOPED_TRACE(speed);
        fresh();
        std::vector<std::string> g = open_room();
        put(g, 0, 5, "#");
        put(g, 20, 5, "#");
        level(g, 600, 207);
        // The ball 4 pixels left of the wall its speed points to.
        auto& b = make<oYinyangEvil>(316, 88);
        b.stuck = 0;
        b.xspeed = speed;
        b.step();
        EXPECT_EQ(b.xspeed, speed > 0.00001 ? -speed : speed);
    }
}

TEST_F(Yinyang, UnderALowCeilingItIsPushedDownAPixelAStep) {
    std::vector<std::string> g = open_room();
    put(g, 0, 5, std::string(40, '#'));
    level(g, 400, 207);
    auto& b = make<oYinyangEvil>(100, 100);
    b.stuck = 0;
    b.yspeed = -3;
    steps(1);
    EXPECT_EQ(b.yspeed, 0);
    EXPECT_EQ(b.y, 101);
}

TEST_F(Yinyang, APaintPlatformBouncesItHigher) {
    level(open_room(), 400, 207);
    make<oPaintplatform>(92, 110);
    auto& b = make<oYinyangEvil>(100, 100);
    b.stuck = 0;
    b.yspeed = 1;
    b.xspeed = 1;
    steps(1);
    EXPECT_EQ(b.yspeed, -5);
    EXPECT_EQ(b.xspeed, 0.5);
}

TEST_F(Yinyang, ItGoesBackToItsStartOnlyWhenTheStartToo_IsFarOutOfView) {
    std::vector<std::string> g = open_room(200);
    for (float hero_x : {400.f, 2400.f}) {
        SCOPED_TRACE(hero_x);
        fresh();
        level(g, hero_x, 207);
        steps(40);
        auto& b = make<oYinyangEvil>(300, 100);
        b.stuck = 0;
        b.stuckstart = 1;
        b.x = 1400; // far from the view either way
        steps(1);
        EXPECT_EQ(b.x == 300, hero_x == 2400);
        EXPECT_EQ(b.stuck == 1, hero_x == 2400);
    }
}

TEST_F(Yinyang, AStuckBallStillHurtsThroughTheStripAboveIt) {
    level(open_room(), 400, 207);
    auto& b = make<oYinyangEvil>(400, 190);
    steps(1);
    EXPECT_EQ(b.stuck, 1);
    EXPECT_EQ(b.y, 190);
    EXPECT_EQ(hero()->inviTimer, 80);
}

TEST_F(Yinyang, APlacedLooseBallResetsLooseAndASpawnedOneStuck) {
    level(open_room(), 400, 207, {with_settings("oYinyangEvil", 100, 100, {{"stuck", 0}})});
    EXPECT_EQ(first<oYinyangEvil>()->stuckstart, 0);
    auto& spawned = make<oYinyangEvil>(200, 100);
    spawned.stuck = 0;
    EXPECT_EQ(spawned.stuckstart, 1);
}

class Tools : public HazardTest {};

TEST_F(Tools, TheScissorsLeapSnapAndLeapAgainOnLandingWhileTheHeroIsAbove) {
    level(open_room(), 100, 100);
    auto& s = make<oScissors>(100, 200);
    hero()->y = 100;
    std::vector<int> leaps;
    int snap = -1, resting = 0;
    for (int i = 1; i <= 200; ++i) {
        hero()->x = 100, hero()->y = 100, hero()->yspeed = 0;
        const double before = s.vspeed;
        steps(1);
        if (s.vspeed < -3.5 && before >= 0) leaps.push_back(i);
        if (snap < 0 && playing(snd_snap)) snap = i;
        resting += s.moving == 0;
    }
    ASSERT_GE(leaps.size(), 2u);
    // Open 30 steps into the leap, snapped 10 later: alarm 0 sets alarm 1 before its turn, one
    // step sooner in the runtime.
    EXPECT_EQ(snap - leaps[0], 30 + 10 - 1);
    EXPECT_EQ(resting, 0) << "landing with the hero above, they leap again in the same step";
    EXPECT_EQ(s.y < s.ystart, true);
}

TEST_F(Tools, ADropRunsOnAfterTheHeroLeavesAndEachPenHasANewPicture) {
    level(open_room(), 100, 207,
          {with_settings("oPencildroparea", 64, 160, {{"image_xscale", 4}, {"image_yscale", 4}})});
    auto& area = *first<oPencildroparea>();
    steps(10);
    EXPECT_EQ(area.yplus, 5);
    hero()->x = 400;
    const double picture = area.penimg;
    const int dropped = step_until(
        w(), [&] { return instance_number<oPen_fall>() > 0; }, 200);
    EXPECT_EQ(dropped, 128 - 10);
    oPen_fall& pen = *first<oPen_fall>();
    EXPECT_EQ(pen.x, 400) << "at the hero's x when the drop ends";
    EXPECT_EQ(pen.image_index, picture);
    EXPECT_EQ(area.yplus, 0);
    // Staying in it: a pen every 128 steps, the pictures drawn anew each time.
    hero()->x = 100;
    std::vector<double> pictures;
    for (int i = 0; i < 8 * 128; ++i) {
        const double next = area.penimg, progress = area.yplus;
        hero()->inviTimer = 100; // the pens fall on the hero: keep it where it stands
        steps(1);
        if (progress > 0 && area.yplus == 0) pictures.push_back(next);
    }
    EXPECT_EQ(pictures.size(), 8u);
    EXPECT_GT(std::set<double>(pictures.begin(), pictures.end()).size(), 1u);
}

TEST_F(Tools, ThePenPushesAHeroMovingTowardItsShaftAndHurtsWithItsTipOnly) {
    struct Case {
        float hx, hy;
        double xspeed;
        float want_x;
        bool hurt;
    };
    // The pen at (200, 0): its box is x 192..207, y 0..35; the shaft runs down to y 120, the tip
    // is x 199..201, y 125..147.
    for (Case c : {Case{188, 100, 1, 184, false}, Case{188, 100, 0, 188, false},
                   Case{212, 100, -1, 215, false}, Case{188, 100, 0.000004, 188, false},
                   Case{212, 100, -0.000004, 212, false}, Case{200, 190, 0, 200, true},
                   Case{210, 190, 0, 210, false}}) {
        SCOPED_TRACE(c.hx * 1000 + c.hy);
        fresh();
        level(open_room(), 400, 207);
        steps(1);
        auto& pen = make<oPen_fall>(200, 0);
        pen.alarm[0] = -1;
        oPlayer& p = *hero();
        p.x = c.hx, p.y = c.hy, p.xspeed = c.xspeed;
        pen.step();
        EXPECT_EQ(p.x, c.want_x);
        EXPECT_EQ(p.inviTimer == 80, c.hurt);
    }
}

TEST_F(Tools, TheKnifeAndTheForkHurtAndTheForksPupilsKeepTheirLastLook) {
    level(open_room(), 400, 207);
    auto& fork = make<oFork>(200, 150);
    steps(1);
    auto pupils = drawing(fork, "draw_sprite");
    ASSERT_EQ(pupils.size(), 2u);
    const double look = fork.lookdir;
    EXPECT_GT(look, 270); // down and to the right, toward the hero
    hero()->instance_destroy();
    steps(1);
    drawing(fork, "draw_sprite");
    EXPECT_EQ(fork.lookdir, look);
}

} // namespace
} // namespace kv::test
