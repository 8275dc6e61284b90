// The maraca's dip and eyes, the bobbing balls and the monk's bongos with their platforms.
#include <cmath>

#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ride_fixture.h"
#include "rides/maraca.h"
#include "rides/monk_bongos.h"
#include "rides/quilboball.h"
#include "terrain/blocks.h"

namespace kv::test {
namespace {

using Maraca = RideTest;

TEST_F(Maraca, ALandingStartsOneDipThirtyNineDeepThatIsBackAtRestSeventyNineStepsLater) {
    level(kOpen, {{100, 207}}, {ride("oMaraca", 320, 96)});
    auto& m = *first<oMaraca>();
    steps(1);
    stand_on(m, 320);
    steps(1); // the landing step
    EXPECT_EQ(m.moveOnContact, 0);
    EXPECT_TRUE(audio_is_playing(snd_maraca_landing));
    EXPECT_FLOAT_EQ(m.y, 96);
    // 1.95 is 39 · 0.05. The speed falls by 0.05 a step, so the way down adds up to 0.05 · (39 +
    // 38 + ... + 1) = 39, the full depth of the dip.
    EXPECT_NEAR(m.movespeed, 1.95, 1e-9);
    struct Row {
        int step;
        double y, diry;
        bool rest;
    };
    // At step 39 the maraca is at 96 + 39 = 135 and turns. Step 40 moves it by 0, step 41 by 0.05,
    // and the growing speed mirrors the way down until step 79 closes the dip at 96.
    const Row rows[] = {{1, 97.95, 1, false},    {39, 135, -1, false}, {40, 135, -1, false},
                        {41, 134.95, -1, false}, {79, 96, 1, true},    {80, 96, 1, true}};
    int at = 0;
    for (const Row& r : rows) {
        // The rows count steps from the landing, so only the difference from the last row is run.
        steps(r.step - at);
        at = r.step;
        SCOPED_TRACE(r.step);
        EXPECT_NEAR(m.y, r.y, 0.01);
        EXPECT_EQ(m.diry, r.diry);
        EXPECT_EQ(flag(m.moveOnContact), r.rest);
        EXPECT_NEAR(hero()->y, m.y, 0.01); // the rider rides it all the way
    }
    // 20 degrees a step make 1600 in all, which leaves 160 after four full turns.
    EXPECT_EQ(m.t, std::fmod(80 * 20, 360)); // 80 moving steps of the roll
    // Still aboard: no second dip.
    steps(20);
    EXPECT_EQ(m.moveOnContact, 1);
    EXPECT_FLOAT_EQ(m.y, 96);
}

TEST_F(Maraca, AHeroThatIsNotStandingNeitherStartsNorRidesIt) {
    level(kOpen, {{100, 207}}, {ride("oMaraca", 320, 96)});
    auto& m = *first<oMaraca>();
    steps(1);
    // Each state breaks one condition for standing and leaves the others met: off the ground, on a
    // ledge, on a ring, or 4 below the maraca's top.
    for (const char* state : {"air", "ledge", "ring", "low"}) {
        SCOPED_TRACE(state);
        const std::string st = state;
        oPlayer& h = *hero();
        h.x = 320;
        h.y = st == "low" ? m.y + 4 : m.y;
        h.onGround = st != "air";
        h.ledge = st == "ledge";
        h.ring = st == "ring";
        // Only the maraca's own step is called. A full step would also run the hero, who could
        // change the state set here.
        m.step();
        EXPECT_EQ(m.moveOnContact, 1);
        EXPECT_EQ(m.playerHere, 0);
        // The flags are cleared so that the next state is tested alone.
        h.ledge = h.ring = 0;
    }
}

TEST_F(Maraca, WithoutAHeroAMovingMaracaFinishesItsDipAndKeepsPlayerHere) {
    level(kOpen, {}, {ride("oMaraca", 320, 96)});
    auto& m = *first<oMaraca>();
    steps(1);
    // With no hero to land, the dip is put under way by hand. 100 steps are more than the 79 it
    // lasts.
    m.moveOnContact = 0;
    m.playerHere = 1;
    steps(100);
    EXPECT_EQ(m.moveOnContact, 1);
    EXPECT_FLOAT_EQ(m.y, 96);
    // playerHere changes only while there is a hero to test, so the value set above must survive.
    EXPECT_EQ(m.playerHere, 1);
}

TEST_F(Maraca, ThePupilsWatchTheHeroAtRestSitAtTheirCentresAloneAndRollWhileMoving) {
    level(kOpen, {{400, 120}}, {ride("oMaraca", 320, 96)});
    auto& m = *first<oMaraca>();
    steps(1);
    hero()->x = 400;
    hero()->y = 120; // looking at (400, 96)
    auto calls = drawing(m, "draw_sprite");
    ASSERT_EQ(calls.size(), 4u);
    // Later calls cover earlier ones, so the pupils, sub-images 2 and 3, come last.
    EXPECT_EQ(calls[0].args[1], 1);
    EXPECT_EQ(calls[1].args[1], 0);
    // The eyes' centres are at (318, 90) and (324, 90), which is -2 and +4 across and 6 up from
    // the maraca's place. At rest each pupil sits 2 from its own centre towards the point 24 above
    // the hero's y, rounded to whole pixels.
    const double dl = point_direction(318, 90, 400, 96), dr = point_direction(324, 90, 400, 96);
    EXPECT_EQ(calls[2].args, (std::vector<double>{808, 2, round(318 + lengthdir_x(2, dl)),
                                                  round(90 + lengthdir_y(2, dl))}));
    EXPECT_EQ(calls[3].args, (std::vector<double>{808, 3, round(324 + lengthdir_x(2, dr)),
                                                  round(90 + lengthdir_y(2, dr))}));

    m.moveOnContact = 0;
    // While moving, the pupils use the roll's positions with the same offsets and without
    // rounding: 321 - 2 = 319, 319 + 4 = 323 and 94.5 - 6 = 88.5. Where the hero is no longer
    // matters.
    m.eyexl = 321;
    m.eyexr = 319;
    m.eyey = 94.5;
    calls = drawing(m, "draw_sprite");
    EXPECT_EQ(calls[2].args, (std::vector<double>{808, 2, 319, 88.5}));
    EXPECT_EQ(calls[3].args, (std::vector<double>{808, 3, 323, 88.5}));

    m.moveOnContact = 1;
    // Without a hero there is nothing to look at, so the pupils return to the bare centres.
    hero()->instance_destroy();
    steps(1);
    calls = drawing(m, "draw_sprite");
    EXPECT_EQ(calls[2].args, (std::vector<double>{808, 2, 318, 90}));
    EXPECT_EQ(calls[3].args, (std::vector<double>{808, 3, 324, 90}));
}

using Balls = RideTest;

TEST_F(Balls, AFreeBallSwingsAboutItsRestByHowLowItStartedForEver) {
    struct Case {
        double low;
        int period;
        double amplitude;
    };
    // The swing is as wide as the start was low, up to 10, so a start of 16 ends like one of 10.
    // The periods fit 40 + 4 · amplitude, for example 40 + 4 · 8 = 72.
    for (Case c : {Case{8, 72, 8}, Case{9, 76, 9}, Case{10, 80, 10}, Case{16, 80, 10}}) {
        SCOPED_TRACE(c.low);
        fresh();
        level(kOpen, {}, {ride("oQuilboball", 320, 100)});
        auto& b = *first<oQuilboball>();
        b.y = static_cast<float>(100 + c.low);
        steps(400); // settled into its swing
        std::vector<double> ys;
        // Two periods are recorded so that each sample of the first has a partner one period
        // later.
        for (int i = 0; i < 2 * c.period; ++i) {
            steps(1);
            ys.push_back(b.y);
        }
        // y grows downwards, so the highest point of the swing is the smallest y.
        const double hi = *std::min_element(ys.begin(), ys.end()),
                     lo = *std::max_element(ys.begin(), ys.end());
        EXPECT_NEAR(lo - 100, c.amplitude, 0.6);
        EXPECT_NEAR(100 - hi, c.amplitude, 0.6);
        for (int i = 0; i < c.period; ++i)
            EXPECT_NEAR(ys[i], ys[i + c.period], 1e-3) << i;
    }
}

TEST_F(Balls, ARiderPushesTheBallDownOnceAndLowersItsRestByEight) {
    level(kOpen, {{100, 207}}, {ride("oQuilboball", 320, 100)});
    auto& b = *first<oQuilboball>();
    b.y = 100;
    // The ball is rising when the hero lands, yet it must leave that step sinking at 1.
    b.yspeed = -0.5;
    stand_on(b, 320);
    steps(1);
    EXPECT_EQ(b.playerhere, 1);
    EXPECT_DOUBLE_EQ(b.yspeed, 1); // the landing push
    EXPECT_DOUBLE_EQ(b.ylimit, 108);
    EXPECT_FLOAT_EQ(hero()->y, b.y);
    // The hero is put back on the ball before each step and so counts as aboard throughout. The
    // rest height must stay at 108, not sink by another 8 each step, and no second push may take
    // the speed above 1.
    for (int i = 0; i < 300; ++i) {
        stand_on(b, 320);
        steps(1);
        ASSERT_LE(b.yspeed, 1);
    }
    EXPECT_DOUBLE_EQ(b.ylimit, 108);
    step_off();
    steps(1);
    EXPECT_EQ(b.playerhere, 0);
    EXPECT_DOUBLE_EQ(b.ylimit, 100);
}

TEST_F(Balls, ADriftingBallCarriesItsRiderUntilAWallHoldsTheRider) {
    std::vector<std::string> rows = kOpen;
    for (int r = 0; r < 13; ++r)
        rows[r][24] = '#'; // a wall from x 384
    level(rows, {{100, 207}}, {ride("oQuilboball", 340, 100, {{"xspeed", 1}})});
    auto& b = *first<oQuilboball>();
    b.y = 100;
    stand_on(b, 340);
    steps(1);
    EXPECT_NEAR(b.xspeed, 0.99, 1e-9);
    // The ball's speed drops from 1 to 0.99 before the hero is carried, so the hero moves by 0.99
    // and not by 1.
    EXPECT_FLOAT_EQ(hero()->x, 340.99f); // carried by the ball's speed
    // The hero is not placed again in this loop, so whatever moves them sideways comes from the
    // ball.
    for (int i = 0; i < 60; ++i) {
        steps(1);
        EXPECT_LE(hero()->bbox_right(), 383);
    }
    // The wall begins at x 384, so 383 is the last free column for the hero's box.
    EXPECT_EQ(hero()->bbox_right(), 383); // flush against the wall
    EXPECT_GT(b.x, 380);                  // while the ball drifts on
}

using Bongos = RideTest;

TEST_F(Bongos, BongosNearTheViewMakeTheirTwoPlatformsOnce) {
    std::vector<std::string> rows(15, std::string(120, '.'));
    level(rows, {},
          {ride("oMonk_bongos", 200, 180), ride("oMonk_bongos", 1500, 180, {{"pos", 1}})});
    steps(1);
    // The bongos at x 1500 are too far from the view to have made theirs, which leaves the two of
    // the near one.
    EXPECT_EQ(instance_number<oMonk_plat>(), 2);
    auto& left = *nth<oMonk_plat>(0);
    auto& right = *nth<oMonk_plat>(1);
    EXPECT_EQ(left.image_index, 0);
    EXPECT_EQ(right.image_index, 1);
    EXPECT_EQ(left.t, -20);
    // The pivot is at (200, 180). The platforms begin 64 to either side of it and 64 above: 136,
    // 264 and 116.
    EXPECT_FLOAT_EQ(left.x, 136);
    EXPECT_FLOAT_EQ(right.x, 264);
    EXPECT_FLOAT_EQ(right.y, 116);
    steps(5);
    EXPECT_EQ(instance_number<oMonk_plat>(), 2);
    // Mirrored about x 200, the two x values always add up to 400, wherever they are on their
    // arcs.
    EXPECT_NEAR(left.x + right.x, 400, 1e-3); // mirror images about the pivot
    EXPECT_FLOAT_EQ(left.y, right.y);

    // The far bongos, with pos 1, starts at -60 once it comes near.
    first<oMonk_bongos>()->x = 200;
    // Only the far bongos pass the test for x above 1000. They are moved to 500, within reach of
    // the view, and make their pair in the next step.
    for (oMonk_bongos* b : with<oMonk_bongos>())
        b->x = b->x > 1000 ? 500 : b->x;
    steps(1);
    ASSERT_EQ(instance_number<oMonk_plat>(), 4);
    EXPECT_EQ(nth<oMonk_plat>(2)->t, -60);
}

TEST_F(Bongos, ThePlatformsTurnAtSixAndAHalfAndSwingOnA266StepCycle) {
    struct Case {
        double pos, start, first_high;
    };
    // pos picks the starting t. From -60 the first swing goes further, to -85.5, before it settles
    // to the same -76.5 as the others. pos 2 is checked for its start alone, so its first_high is
    // not read.
    for (Case c : {Case{0, -20, -76.5}, Case{1, -60, -85.5}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.pos);
        fresh();
        level(kOpen, {}, {ride("oMonk_bongos", 320, 180, {{"pos", c.pos}})});
        steps(1);
        auto& p = *nth<oMonk_plat>(0);
        EXPECT_EQ(p.t, c.start);
        if (c.pos == 2) continue;
        std::vector<double> t;
        for (int i = 0; i < 800; ++i) {
            steps(1);
            t.push_back(p.t);
        }
        EXPECT_NEAR(*std::min_element(t.begin(), t.begin() + 150), c.first_high, 0.02);
        EXPECT_NEAR(*std::max_element(t.begin(), t.end()), 6.5, 0.02);
        // The comparison starts at 400, once the first swing no longer shows. The last pair is 499
        // and 765, which is why 800 steps are recorded.
        for (size_t i = 400; i < 500; ++i)
            EXPECT_NEAR(t[i], t[i + 266], 1e-6) << i;
        EXPECT_NEAR(*std::min_element(t.begin() + 400, t.end()), -76.5, 0.02);
    }
}

TEST_F(Bongos, APlatformCarriesItsRiderExceptIntoABlock) {
    level(kOpen, {{100, 207}}, {ride("oMonk_bongos", 320, 180)});
    steps(2); // made, then on their arcs
    auto& p = *nth<oMonk_plat>(0);
    for (int i = 0; i < 20; ++i) {
        // The hero is put back on the middle each time, so small differences between the two moves
        // cannot add up over the 20 steps.
        stand_on(p, static_cast<float>(p.x));
        const float before = hero()->x;
        steps(1);
        EXPECT_NEAR(hero()->x - before, p.x - p.xprevious, 0.6) << i;
        EXPECT_FLOAT_EQ(hero()->y, p.y) << i;
    }
    // A block just beside the hero in the way of the platform's move holds the hero back.
    stand_on(p, static_cast<float>(p.x));
    steps(1);
    // The sign of the last move tells which side the hero is being carried to, and the block goes
    // directly against that side. It is stretched to four times its height so that it stands
    // beside the hero's body.
    const double move = p.x - p.xprevious;
    auto* block = make<oBlock>(move > 0 ? hero()->bbox_right() + 1 : hero()->bbox_left() - 16,
                               hero()->y - 40);
    block->image_yscale = 4;
    stand_on(p, static_cast<float>(p.x));
    const float before = hero()->x;
    // Only the platform's step is called, so the hero's x can be held back by nothing but the
    // platform's own test for the block. The height is still followed.
    p.step();
    EXPECT_FLOAT_EQ(hero()->x, before);
    EXPECT_FLOAT_EQ(hero()->y, p.y);
}

} // namespace
} // namespace kv::test
