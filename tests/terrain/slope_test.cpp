// The hero on slope tiles: landing on each kind, walking up and down, the ice push, leaving.
#include "hero/hero_collision.h"
#include "terrain/blocks.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

// A room with the slope kind `k` in column 2 (x 32..47), row 5 (y 80..95).
std::vector<std::string> slope_room(int k, const std::string& row4 = "......",
                                    const std::string& row6 = "......") {
    std::vector<std::string> rows(8, "......");
    rows[5][2] = kTileChars[k];
    rows[4] = row4;
    rows[6] = row6;
    return rows;
}

TEST_F(TerrainTest, FallingIntoEachSlopeKindSnapsOntoItsSurface) {
    struct Case {
        int kind;
        float y;
        double onIce, xspeed, slopdir;
    };
    // At x 42 (column 10 of the cell); the hero falls with no input, starting with xspeed 1.
    const Case cases[] = {
        {3, 85, 0, 1, 7},     {4, 90, 0, 1, 7},     {5, 90, 0, 1, 7},      {6, 82, 0, 1, 7},
        {7, 85, 0, 1, 7},     {8, 93, 0, 1, 7},     {11, 85, 1, 0.85, -2}, {12, 90, 1, 1.15, 2},
        {13, 90, 1, 0.9, -1}, {14, 82, 1, 0.9, -1}, {15, 85, 1, 1.1, 1},   {16, 93, 1, 1.1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        start(slope_room(c.kind));
        oPlayer& p = hero(42, 83);
        p.yspeed = 2;
        p.xspeed = 1;
        p.onIce = 1 - c.onIce;
        p.slopdir = 7; // normal slopes leave it alone
        ASSERT_NE(slope_table_of_tile(c.kind), nullptr) << "slope " << c.kind << " has no table";
        collision_slope_tile(p);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.yspeed, 0);
        EXPECT_EQ(p.onSlope, 1);
        EXPECT_EQ(p.onIce, c.onIce);
        EXPECT_DOUBLE_EQ(p.xspeed, c.xspeed);
        EXPECT_EQ(p.slopdir, c.slopdir);
    }
}

TEST_F(TerrainTest, TheSlopeColumnIsTheOffsetIntoTheCellTruncated) {
    start(slope_room(3));
    struct Case {
        float x, y;
    };
    const Case cases[] = {{32, 95}, {47, 80}, {39.9f, 88}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        oPlayer& p = hero(c.x, 83);
        collision_slope_tile(p);
        EXPECT_EQ(p.y, c.y);
        p.instance_destroy();
    }
}

TEST_F(TerrainTest, TheIcePushStopsOnlyWhileHoldingUphill) {
    struct Case {
        int kind;
        double movx, xspeed;
    };
    const Case cases[] = {
        {11, 0, -0.15}, {11, 1, 0},  {11, -1, -0.15}, // rises to the right: pushed left
        {12, 0, 0.15},  {12, -1, 0}, {12, 1, 0.15},   {13, 1, 0}, {16, 0, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " movx " << c.movx);
        start(slope_room(c.kind));
        oPlayer& p = hero(42, 83);
        p.movx = c.movx;
        ASSERT_NE(slope_table_of_tile(c.kind), nullptr) << "slope " << c.kind << " has no table";
        collision_slope_tile(p);
        EXPECT_DOUBLE_EQ(p.xspeed, c.xspeed);
        collision_slope_tile(p); // every step on the slope pushes again
        EXPECT_DOUBLE_EQ(p.xspeed, 2 * c.xspeed);
    }
}

TEST_F(TerrainTest, WalkingFromAnIceSlopeOntoANormalOneKeepsSlopdir) {
    start({"......", "......", "......", "......", "......", "..}/..", "......"});
    ASSERT_NE(slope_table_of_tile(tile_ice_slope_first), nullptr) << "the ice slope has no table";
    oPlayer& p = hero(40, 85);
    collision_slope_tile(p);
    EXPECT_EQ(p.slopdir, -2);
    EXPECT_EQ(p.onIce, 1);
    p.x = 56;
    collision_slope_tile(p);
    EXPECT_EQ(p.onIce, 0);
    EXPECT_EQ(p.slopdir, -2);
}

TEST_F(TerrainTest, WalkingUpAndDownSlopesNeedsTheHeroOnTheGround) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float y;
        double onGround, onSlope;
        float end_y;
        double end_onSlope;
    };
    const Case cases[] = {
        // Feet in plain ground with a slope in the cell above: walks up onto it.
        {"up from the ground", slope_room(1, "../..."), 82, 1, 0, 69, 1},
        {"up while on a slope", slope_room(1, "../..."), 82, 0, 1, 69, 1},
        {"not up from the air", slope_room(1, "../..."), 82, 0, 0, 82, 0},
        // Feet in an empty cell with a slope in the cell below: follows it down.
        {"down from the ground", slope_room(4), 75, 1, 0, 90, 1},
        {"not down from the air", slope_room(4), 75, 0, 0, 75, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        oPlayer& p = hero(42, c.y);
        p.onGround = c.onGround;
        p.onSlope = c.onSlope;
        collision_slope_tile(p);
        EXPECT_EQ(p.y, c.end_y);
        EXPECT_EQ(p.onSlope, c.end_onSlope);
    }
}

TEST_F(TerrainTest, ARisingHeroIsNeverSnappedAndLeavesTheSlope) {
    start(slope_room(3));
    oPlayer& p = hero(42, 83);
    p.yspeed = -1;
    collision_slope_tile(p);
    EXPECT_EQ(p.y, 83);
    EXPECT_EQ(p.onSlope, 0);
    p.onSlope = 1;
    p.slopdir = 2;
    collision_slope_tile(p);
    EXPECT_EQ(p.y, 83);
    EXPECT_EQ(p.onSlope, 0);
    EXPECT_EQ(p.slopdir, 0);
}

TEST_F(TerrainTest, LeavingASlopeSettlesOnTheFlatGround) {
    // Ground two cells thick at rows 48..79 under the hero at x 40.
    const std::vector<std::string> rows = {"......", "......", "......",
                                           "..#...", "..#...", "......"};
    struct Case {
        float y;
        float end_y;
        double end_onGround;
    };
    const Case cases[] = {
        {37, 47, 1}, // ground 16 below: to the cell's last row
        {48, 47, 1}, // a multiple of 16 stays, then rises out of the ground
        {20, 20, 0}, // no ground 16 below: left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        start(rows);
        oPlayer& p = hero(40, c.y);
        p.onSlope = 1;
        p.slopdir = -1;
        collision_slope_tile(p);
        EXPECT_EQ(p.y, c.end_y);
        EXPECT_EQ(p.onGround, c.end_onGround);
        EXPECT_EQ(p.onSlope, 0);
        EXPECT_EQ(p.slopdir, 0);
    }
}

TEST_F(TerrainTest, StandingOnAHalfBlockIgnoresSlopeTiles) {
    start(slope_room(3));
    block<oBlockHalf>(32, 96);
    oPlayer& p = hero(40, 95);
    p.yspeed = 1;
    p.onSlope = 1;
    p.slopdir = -2;
    collision_slope_tile(p);
    EXPECT_EQ(p.y, 95); // without the block it would stand at 87
    EXPECT_EQ(p.onSlope, 0);
    EXPECT_EQ(p.slopdir, 0);
}

} // namespace
} // namespace kv
