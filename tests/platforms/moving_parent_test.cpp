// The moving-platform parent: motion and markers, carrying the hero, the bob it hands over,
// the return to the start and the stop far below the room.
#include "core/globals.h"
#include "platform_fixture.h"
#include "platforms/moving_platforms.h"

namespace kv::test {
namespace {

using MovingParent = PlatformTest;

// The rows with one tile changed.
std::vector<std::string> with_tile(std::vector<std::string> rows, int col, int row, char c) {
    rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = c;
    return rows;
}
std::vector<std::string> marker_column(int col) {
    std::vector<std::string> rows = kOpen;
    for (auto& r : rows)
        r[static_cast<size_t>(col)] = '!';
    return rows;
}
std::vector<std::string> marker_row(int row) {
    std::vector<std::string> rows = kOpen;
    for (auto& c : rows[static_cast<size_t>(row)])
        c = '!';
    return rows;
}

struct MarkerCase {
    const char* name;
    Settings settings;
    std::vector<std::string> rows;
    int steps;
    double dirx, diry, movespeed;
};

TEST_F(MovingParent, MarkersTurnOrStopThePlatformOnEachAxis) {
    // A sharpener at (100, 150): a marker column at x 160 is met at x 159 (step 59), a marker
    // row at y 192 at y 191 (step 41).
    const MarkerCase cases[] = {
        {"turn", {{"dirx", 1}}, marker_column(10), 70, -1, 0, 1},
        {"stop", {{"dirx", 1}, {"stopMoveOnBlock", 1}}, marker_column(10), 70, 1, 0, 0},
        {"diagonal at a column", {{"dirx", 1}, {"diry", 1}}, marker_column(10), 70, -1, 1, 1},
        {"diagonal at a column, mirrored",
         {{"dirx", 1}, {"diry", 1}, {"mirrorMove", 1}},
         marker_column(10),
         70,
         -1,
         -1,
         1},
        {"down to a row", {{"diry", 1}}, marker_row(12), 50, 0, -1, 1},
        {"diagonal at a row", {{"dirx", 1}, {"diry", 1}}, marker_row(12), 50, 1, -1, 1},
        {"diagonal at a row, mirrored",
         {{"dirx", 1}, {"diry", 1}, {"mirrorMove", 1}},
         marker_row(12),
         50,
         -1,
         -1,
         1},
        {"markers ignored", {{"dirx", 1}, {"react", 0}}, marker_column(10), 70, 1, 0, 1},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        level(c.rows, 500, 207, {with_settings("oSharpener", 100, 150, c.settings)});
        steps(c.steps);
        auto* plat = first<oSharpener>();
        EXPECT_EQ(plat->dirx, c.dirx);
        EXPECT_EQ(plat->diry, c.diry);
        EXPECT_EQ(plat->movespeed, c.movespeed);
    }
}

// A setting past the speed or direction the platform takes leaves that variable as the create
// event set it: the platform never moves by more than 256 pixels a step along a unit step.
TEST_F(MovingParent, SettingsPastItsSpeedAndDirectionAreNotApplied) {
    const struct {
        const char* name;
        Settings settings;
        double dirx, movespeed;
    } cases[] = {
        {"at the ends", {{"dirx", -1}, {"movespeed", -256}}, -1, -256},
        {"too fast", {{"dirx", 1}, {"movespeed", 256.5}}, 1, 1},
        {"far too fast", {{"dirx", 1}, {"movespeed", -2147483649.0}}, 1, 1},
        {"past a unit step", {{"dirx", 2147483648.0}, {"movespeed", 2}}, 0, 2},
        {"saved past a unit step", {{"dirx", 1}, {"s_dirx", 1.5}, {"s_movespeed", 1e10}}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        level(kOpen, 500, 207, {with_settings("oSharpener", 100, 150, c.settings)});
        auto* plat = first<oSharpener>();
        EXPECT_EQ(plat->dirx, c.dirx);
        EXPECT_EQ(plat->movespeed, c.movespeed);
        EXPECT_EQ(plat->s_dirx, 0);
        EXPECT_EQ(plat->s_movespeed, 0);
    }
}

TEST_F(MovingParent, AWaitingPlatformCarriesTheHeroInTheStepOfTheFirstRide) {
    level(kOpen, 500, 207,
          {with_settings("oSharpener", 100, 150,
                         {{"moveOnContact", 1}, {"dirx", 1}, {"movespeed", 2}})});
    auto& plat = *first<oSharpener>();
    steps(3);
    EXPECT_EQ(plat.x, 100); // waiting
    stand_on(plat, 116);
    steps(1);
    EXPECT_EQ(plat.moveOnContact, 0);
    EXPECT_EQ(plat.x, 100); // the platform has not moved yet, the hero has
    EXPECT_EQ(hero()->x, 118);
    EXPECT_EQ(plat.playerHere, 1);
    steps(1);
    EXPECT_EQ(plat.x, 102);
    EXPECT_EQ(hero()->x, 120);
    EXPECT_EQ(hero()->y, plat.y);
}

// A hero standing on the last column of a platform's edge is carried as the platform moves out
// from under him, the right edge as the left; one column further out he stands on nothing.
TEST_F(MovingParent, AHeroOnTheLastColumnOfEitherEdgeIsCarriedAsThePlatformMovesAway) {
    const struct {
        const char* name;
        double dirx;
        bool right_edge;
        int out; // columns past the edge
        bool carried;
    } cases[] = {
        {"right edge, moving left", -1, true, 0, true},
        {"past the right edge", -1, true, 1, false},
        {"left edge, moving right", 1, false, 0, true},
        {"past the left edge", 1, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        level(kOpen, 500, 207,
              {with_settings("oSharpener", 100, 150,
                             {{"dirx", c.dirx}, {"movespeed", 2}, {"respawn", 0}})});
        auto& plat = *first<oSharpener>();
        steps(1);
        oPlayer& p = *hero();
        const float to_left = p.x - static_cast<float>(p.bbox_left()),
                    to_right = static_cast<float>(p.bbox_right()) - p.x;
        const float x = c.right_edge ? static_cast<float>(plat.bbox_right() + c.out) + to_left
                                     : static_cast<float>(plat.bbox_left() - c.out) - to_right;
        stand_on(plat, x);
        steps(1);
        EXPECT_EQ(plat.playerHere, c.carried ? 1 : 0);
        EXPECT_EQ(p.x, c.carried ? x + static_cast<float>(2 * c.dirx) : x);
    }
}

// A hero walking off the right edge of a platform that moves left is carried once more in the
// step his feet leave it: the strip where a rider stands reaches the platform's speed and a column
// more past its right edge.
TEST_F(MovingParent, AHeroWalkingOffTheRightEdgeIsCarriedInTheStepHeLeavesIt) {
    level(
        kOpen, 500, 207,
        {with_settings("oSharpener", 100, 150, {{"dirx", -1}, {"movespeed", 2}, {"respawn", 0}})});
    auto& plat = *first<oSharpener>();
    steps(1);
    oPlayer& p = *hero();
    stand_on(plat,
             static_cast<float>(plat.bbox_right() - 1) + (p.x - static_cast<float>(p.bbox_left())));
    steps(2);
    ASSERT_EQ(plat.playerHere, 1);
    hold(static_cast<int>(global.key_right));
    const float before = p.x;
    steps(1); // he walks 2 pixels to the right, his box past the edge, and is carried 2 back
    EXPECT_EQ(plat.playerHere, 1);
    EXPECT_EQ(p.x, before);
    EXPECT_EQ(p.bbox_left(), plat.bbox_right() + 1);
    steps(1); // now off it
    EXPECT_EQ(plat.playerHere, 0);
    EXPECT_EQ(p.x, before + 2);
}

TEST_F(MovingParent, ARiderCarriedIntoAWallEndsFlushAgainstIt) {
    auto rows =
        with_tile(with_tile(with_tile(kOpen, 12, 6, '#'), 12, 7, '#'), 12, 8, '#'); // x 192 to 207
    level(rows, 116, 150,
          {with_settings("oSharpener", 100, 150, {{"dirx", 1}, {"movespeed", 2}, {"respawn", 0}})});
    steps(40);
    auto& plat = *first<oSharpener>();
    EXPECT_EQ(plat.x, 180);
    EXPECT_EQ(hero()->bbox_right(), 191);
    EXPECT_EQ(hero()->y, plat.y);
}

TEST_F(MovingParent, ARisingPlatformPushesItsRiderDownUnderACeilingOfTiles) {
    std::vector<std::string> rows = kOpen;
    for (int c = 4; c < 10; ++c)
        rows[4][static_cast<size_t>(c)] = '#'; // ceiling bottom at y 79
    level(rows, 116, 150, {with_settings("oSharpener", 100, 150, {{"diry", -1}, {"respawn", 0}})});
    auto& plat = *first<oSharpener>();
    int pushed_at = -1;
    float before = hero()->y;
    for (int i = 1; i <= 10 && pushed_at < 0; ++i) {
        before = hero()->y;
        steps(1);
        if (hero()->y != plat.y) pushed_at = i;
    }
    // The hero's top, 87 - (k - 1) when step k tests it, lies within 1 of the ceiling at step 8.
    EXPECT_EQ(pushed_at, 8);
    EXPECT_EQ(hero()->y, before + 9);
}

// A hero on the ground whose feet are up to 4 pixels above the platform's top, and as much again
// as its speed, rides it and is carried; a pixel higher he is not.
TEST_F(MovingParent, ARiderUpTo4PixelsAndItsSpeedAboveThePlatformIsCarried) {
    const struct {
        double movespeed;
        int above; // the hero's box's bottom row above the platform's top
        bool carried;
    } cases[] = {{0, 4, true}, {0, 5, false}, {2, 6, true}, {2, 7, false}, {2, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.movespeed << ", " << c.above << " above");
        fresh();
        level(kOpen, 500, 207,
              {with_settings("oSharpener", 100, 150,
                             {{"dirx", 1}, {"movespeed", c.movespeed}, {"respawn", 0}})});
        auto& plat = *first<oSharpener>();
        steps(1);
        oPlayer& p = *hero();
        stand_on(plat, 116);
        p.y += static_cast<float>(plat.bbox_top() - c.above - p.bbox_bottom());
        p.onGround = 1;
        const float x = p.x;
        plat.step();
        EXPECT_EQ(plat.playerHere, c.carried ? 1 : 0);
        EXPECT_EQ(p.x, c.carried ? x + static_cast<float>(c.movespeed) : x);
        if (c.carried) {
            EXPECT_EQ(p.y, plat.y);
        }
    }
}

TEST_F(MovingParent, AHeroOnALedgeOrARingIsNoRider) {
    level(kOpen, 500, 207, {with_settings("oSharpener", 100, 150, {{"movespeed", 0}})});
    auto& plat = *first<oSharpener>();
    steps(1);
    stand_on(plat, 116);
    steps(2);
    oPlayer& p = *hero();
    EXPECT_TRUE(plat.hero_rides());
    p.ledge = 1;
    EXPECT_FALSE(plat.hero_rides());
    p.ledge = 0;
    p.ring = 1;
    EXPECT_FALSE(plat.hero_rides());
}

TEST_F(MovingParent, OnlyAKindWithABobTableHandsItToTheRider) {
    // The cloud's bob, a pixel offset for each whole frame; the sharpener has none.
    const std::vector<double> cloud = {0, 1, 2, 2, 3, 3, 3, 2, 2, 1, 0, -1, -1, -2, -2, -2, -1, -1};
    for (const char* kind : {"oSharpener", "oMovingCloud"}) {
        SCOPED_TRACE(kind);
        fresh();
        level(kOpen, 500, 207, {with_settings(kind, 100, 150, {{"movespeed", 0}})});
        auto& plat = *first<oMovingParent>();
        steps(1);
        stand_on(plat, 116);
        steps(1);
        const bool bobs = std::string(kind) == "oMovingCloud";
        // Each whole frame in turn; the step moves the frame on by less than one.
        for (size_t frame = 0; frame < cloud.size(); ++frame) {
            plat.frame = static_cast<double>(frame);
            hero()->platydiff = 7;
            steps(1);
            ASSERT_EQ(plat.playerHere, 1);
            EXPECT_EQ(hero()->platydiff, bobs ? cloud[frame] : 7) << "frame " << frame;
        }
    }
}

TEST_F(MovingParent, WithoutAHeroTheRiderTestIsSkipped) {
    level(kOpen, 500, 207, {with_settings("oSharpener", 100, 150)});
    hero()->instance_destroy();
    steps(1);
    auto& plat = *first<oSharpener>();
    plat.playerHere = 1;
    steps(3);
    EXPECT_EQ(plat.playerHere, 1);
}

TEST_F(MovingParent, FarOutOfViewItReturnsToAStartInViewWithTheSavedSettings) {
    std::vector<std::string> wide = kOpen;
    for (auto& r : wide)
        r += std::string(100, r[0]); // 140 cells: x 1500 lies far right of the view
    for (float start_x : {100.f, 1500.f}) {
        SCOPED_TRACE(start_x);
        fresh();
        level(wide, 200, 207,
              {with_settings("oSharpener", start_x, 150, {{"diry", -1}, {"movespeed", 8}})});
        auto& plat = *first<oSharpener>();
        steps(5);
        plat.movespeed = 20; // changed after the settings were saved
        bool returned = false;
        for (int i = 0; i < 100 && !returned; ++i) {
            steps(1);
            returned = plat.y == plat.ystart;
        }
        EXPECT_EQ(returned, start_x == 100);
        if (returned) {
            EXPECT_EQ(plat.movespeed, 8);
            EXPECT_EQ(effects(1074), 1);
        }
    }
}

TEST_F(MovingParent, OnlyAPlatformLeavingTheRoomFarBelowItStops) {
    // The box leaves the room as y passes its bottom (240): 160 below only at a great speed.
    for (double speed : {4.0, 250.0}) {
        SCOPED_TRACE(speed);
        fresh();
        level(kOpen, 500, 207,
              {with_settings("oSharpener", 100, 200,
                             {{"diry", 1}, {"movespeed", speed}, {"respawn", 0}})});
        steps(30);
        auto& plat = *first<oSharpener>();
        EXPECT_EQ(plat.movespeed, speed == 4 ? 4 : 0);
        EXPECT_EQ(plat.diry, speed == 4 ? 1 : 0);
    }
}

// The moving parent's kinds are drawn in front of the terrain and behind the hero (-5), from
// their rows of the object table; the flat stone that sinks stays level with the terrain (0).
TEST_F(MovingParent, ItsKindsAreDrawnBetweenTheTerrainAndTheHero) {
    const std::pair<const char*, double> cases[] = {
        {"oToycar", -5},         {"oVoidPlat", -5},      {"oJailPlat", -5},
        {"oPricklyCrusher", -5}, {"oFlatstoneRope", -5}, {"oQuilboUfo", -5},
        {"oCymbalTrap", -5},     {"oSpikeplatform", -5}, {"oFlatstone_down", 0},
    };
    for (const auto& [kind, depth] : cases) {
        fresh();
        level(kOpen, 32, 64, {placed(kind, 200, 100)});
        int seen = 0;
        for (Instance* i : with(KindRegistry::get().find(kind)->number)) {
            EXPECT_EQ(i->depth, depth) << kind;
            ++seen;
        }
        EXPECT_EQ(seen, 1) << kind;
    }
}

} // namespace
} // namespace kv::test
