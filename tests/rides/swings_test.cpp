// The plum, marble and yo-yo swings: the arc, the pull, the carry, the creak and the rope.
#include <algorithm>
#include <cmath>

#include "engine/core/maths.h"
#include "ids/sprites.h"
#include "ride_fixture.h"
#include "rides/swings.h"

namespace kv::test {
namespace {

// Builds small levels holding one or two swings, steps them, and compares the angle t, the seat's
// position, the hero, the creak sound and the recorded draw calls with worked numbers. Each level
// call is followed by swing(n), which finds the swing under test. Position, carry, creak and
// drawing are read only after a step, since that is what puts the seat on its arc. The expected
// values share one geometry: a 96 pixel rope from the pivot, with t in degrees from straight down
// and positive to the right.
class Swings : public RideTest {
  protected:
    // The swing at index n in creation order, of any of the three kinds.
    oSwing& swing(int n = 0) {
        std::vector<oSwing*> all;
        for (oSwing* s : with<oPlumSwing>())
            all.push_back(s);
        for (oSwing* s : with<oMarbleSwing>())
            all.push_back(s);
        for (oSwing* s : with<oYoyoSwing>())
            all.push_back(s);
        // The lists come grouped by kind, so sorting by id restores creation order when a level
        // mixes kinds.
        std::sort(all.begin(), all.end(), [](oSwing* a, oSwing* b) { return a->id < b->id; });
        return *all.at(static_cast<size_t>(n));
    }
    // Steps a swing and records its angle after each step.
    std::vector<double> angles(oSwing& s, int n) {
        // The angle before the first step is not recorded: entry 0 is the angle after one step.
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            steps(1);
            out.push_back(s.t);
        }
        return out;
    }
};

TEST_F(Swings, ReleasedFromEightyTheSeatSwingsToTheFarSideAndBackIn228Steps) {
    level(kOpen, {}, {ride("oPlumSwing", 320, 40), ride("oMarbleSwing", 320, 40, {{"t", -80}})});
    auto& s = swing(0);
    auto& m = swing(1);
    steps(1);
    // At 80 degrees the seat is about 94.5 right of the pivot and 16.7 below it, near (414.5,
    // 56.7).
    EXPECT_NEAR(s.x, 320 + 96 * std::sin(80 * pi / 180), 1e-3); // on its arc before the first draw
    EXPECT_NEAR(s.y, 40 + 96 * std::cos(80 * pi / 180), 1e-3);
    std::vector<double> t = {s.t};
    for (int i = 0; i < 500; ++i) {
        steps(1);
        t.push_back(s.t);
        EXPECT_NEAR(m.t, -s.t, 1e-9) << i; // the mirror image
    }
    std::vector<size_t> highs;
    // The uneven comparison counts a flat top once: in 79, 80, 80, 79 only the second 80 passes.
    // The 501 samples leave room for two periods of 228.
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if (t[i] >= t[i - 1] && t[i] > t[i + 1] && t[i] > 0) highs.push_back(i);
    ASSERT_GE(highs.size(), 2u);
    EXPECT_EQ(highs[1] - highs[0], 228u);
    EXPECT_NEAR(t[highs[0]], 80, 0.05); // its reach neither grows nor decays
    EXPECT_NEAR(t[highs[1]], 80, 0.05);
    EXPECT_NEAR(*std::min_element(t.begin(), t.end()), -82.45, 0.1);
}

TEST_F(Swings, StartedAtTheBottomWithItsSpeedTheSeatReachesItsFullSwingAndOneWithoutHangsStill) {
    level(kOpen, {},
          {ride("oYoyoSwing", 200, 40, {{"t", 0}, {"tp", 2.85}}),
           ride("oPlumSwing", 400, 40, {{"t", 0}, {"tp", 0}})});
    auto& yoyo = swing(0);
    auto& still = swing(1);
    const std::vector<double> a = angles(yoyo, 240);
    EXPECT_NEAR(*std::max_element(a.begin(), a.end()), 82.65, 0.1);
    EXPECT_NEAR(*std::min_element(a.begin(), a.end()), -82.65, 0.1);
    EXPECT_DOUBLE_EQ(still.t, 0);
    EXPECT_FLOAT_EQ(still.x, 400);
    // Hanging straight down puts the seat at the pivot's 40 plus the rope's 96.
    EXPECT_FLOAT_EQ(still.y, 136);
}

TEST_F(Swings, TheSeatCreaksOncePerPassAndAStillSeatOnlyOnceTheLastCreakHasEnded) {
    level(kOpen, {}, {ride("oPlumSwing", 200, 40)});
    auto& s = swing();
    int creaks = 0;
    double last = -1;
    for (int i = 0; i < 228; ++i) {
        steps(1);
        // A new creak shows as a changed sound handle, so the count needs no look at the audio
        // itself.
        if (s.sndVine != last) ++creaks;
        last = s.sndVine;
    }
    EXPECT_EQ(creaks, 2); // there and back

    fresh();
    level(kOpen, {}, {ride("oPlumSwing", 200, 40, {{"t", 0}, {"tp", 0}})});
    auto& still = swing();
    steps(1);
    const double first_creak = still.sndVine;
    ASSERT_TRUE(audio_is_playing(static_cast<int>(first_creak)));
    int restarted = -1;
    // Stops at the first change of handle; with none in 60 steps, restarted stays -1 and the check
    // below fails.
    for (int i = 1; i <= 60 && restarted < 0; ++i) {
        steps(1);
        if (still.sndVine != first_creak) restarted = i;
    }
    // 0.4 seconds at 60 steps a second is 24 steps.
    EXPECT_EQ(restarted, 24); // the creak lasts 0.4 seconds
}

TEST_F(Swings, AHeroOnTheSeatRidesWithItAndOneHangingOrAirborneIsLeftAlone) {
    level(kOpen, {{200, 100}}, {ride("oMarbleSwing", 320, 40)});
    auto& s = swing();
    steps(1);
    for (int i = 0; i < 30; ++i) {
        // Seating the hero afresh on each pass keeps his own small drift from adding up over the
        // 30 steps.
        stand_on(s, static_cast<float>(s.x));
        const float before = hero()->x;
        steps(1);
        EXPECT_NEAR(hero()->x - before, s.x - s.xprevious, 0.6)
            << i; // the hero's own step adds little
        EXPECT_FLOAT_EQ(hero()->y, s.y) << i;
    }
    for (const char* state : {"air", "ledge", "ring"}) {
        SCOPED_TRACE(state);
        stand_on(s, static_cast<float>(s.x));
        oPlayer& h = *hero();
        steps(1);
        h.x = s.x;
        // Four pixels off the seat's height, so a carry that set him to s.y would show.
        h.y = s.y - 4;
        const std::string st = state;
        // Ledge and ring keep onGround at 1, so those flags alone must prevent the carry.
        h.onGround = st == "air" ? 0 : 1;
        h.ledge = st == "ledge";
        h.ring = st == "ring";
        const float x = h.x, y = h.y;
        s.step(); // the swing's own step alone, as the hero left it
        EXPECT_FLOAT_EQ(h.x, x);
        EXPECT_FLOAT_EQ(h.y, y);
        // Cleared so that one state does not leak into the next case.
        h.ledge = h.ring = 0;
    }
}

TEST_F(Swings, ASolidTileStopsTheRiderFlushWhileItsHeightStillFollowsTheSeat) {
    std::vector<std::string> rows = kOpen;
    // Column 23 of 16 pixel tiles starts at x 368, while the seat reaches about 320 + 95 = 415.
    for (int r = 0; r < 13; ++r)
        rows[r][23] = '#'; // a wall from x 368, within the seat's reach
    level(rows, {{300, 100}}, {ride("oPlumSwing", 320, 40, {{"t", 0}, {"tp", 2.85}})});
    auto& s = swing();
    steps(1);
    stand_on(s, static_cast<float>(s.x));
    int held = 0; // steps held flush against the wall
    for (int i = 0; i < 25 && held < 2; ++i) {
        steps(1);
        ASSERT_LE(hero()->bbox_right(), 367) << i;
        EXPECT_FLOAT_EQ(hero()->y, s.y) << i;
        // 367 is the last free pixel before the wall, so equality means flush contact.
        held += hero()->bbox_right() == 367;
    }
    EXPECT_EQ(held, 2);
    EXPECT_GT(s.x, hero()->x + 2); // the seat swings on past the held hero
}

TEST_F(Swings, EachKindDrawsItsLinksUpToThePivotThenItsSeat) {
    // Links times spacing is the rope's length for each kind: 6 * 16 and 12 * 8 are both 96.
    struct Case {
        const char* kind;
        int sprite, links;
        double spacing;
        int first_look, pivot, leaves;
    };
    for (Case c :
         {Case{"oPlumSwing", 795, 6, 16, 3, 2, 3}, Case{"oMarbleSwing", 813, 6, 16, 3, 2, 0},
          Case{"oYoyoSwing", 844, 12, 8, 6, 1, 0}}) {
        SCOPED_TRACE(c.kind);
        fresh();
        level(kOpen, {}, {ride(c.kind, 320, 40, {{"t", 30}})});
        auto& s = swing();
        steps(1);
        const auto links = drawing(s, "draw_sprite");
        // The extra call is the piece at the pivot, checked last.
        ASSERT_EQ(static_cast<int>(links.size()), c.links + 1);
        // Measured from seat to pivot, so link 0 lies on the seat and the last stops one spacing
        // short of the pivot.
        const double dir = point_direction(s.x, s.y, 320, 40);
        for (int i = 0; i < c.links; ++i) {
            EXPECT_EQ(links[i].args[0], c.sprite);
            EXPECT_EQ(links[i].args[1], i < c.first_look ? 0 : 1) << i;
            EXPECT_NEAR(links[i].args[2], s.x + lengthdir_x(c.spacing * i, dir), 1e-3) << i;
            EXPECT_NEAR(links[i].args[3], s.y + lengthdir_y(c.spacing * i, dir), 1e-3) << i;
        }
        EXPECT_EQ(links.back().args, (std::vector<double>{static_cast<double>(c.sprite),
                                                          static_cast<double>(c.pivot), 320, 40}));
        const auto ext = drawing(s, "draw_sprite_ext");
        int leaves = 0;
        for (const DrawCall& d : ext)
            leaves += d.args[0] == spr_leaf;
        EXPECT_EQ(leaves, c.leaves);
        if (c.leaves) {
            // Indexing from 0 also requires the leaves to come before any other draw_sprite_ext
            // call.
            EXPECT_NEAR(ext[0].args[2], s.x - 4 + lengthdir_x(40, dir), 1e-3);
            EXPECT_EQ(ext[0].args[4], -1);
            EXPECT_NEAR(ext[1].args[2], s.x + 8 + lengthdir_x(80, dir), 1e-3);
            EXPECT_NEAR(ext[2].args[3], s.y + lengthdir_y(90, dir), 1e-3);
        }
    }
}

} // namespace
} // namespace kv::test
