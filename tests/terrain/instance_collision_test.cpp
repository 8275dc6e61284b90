// The hero against block instances, and the tile check of a carrier moving the hero.
#include "hero/instance_collision.h"
#include "platforms/moving_parent.h"
#include "terrain/blocks.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

TEST_F(TerrainTest, CollisionInstanceLandsOnTheBlockAndLiftsOutOfIt) {
    struct Case {
        const char* what;
        float y;
        double yspeed;
        float end_y;
        double end_yspeed, end_onIce;
    };
    // The block's top row is 96.
    const Case cases[] = {
        {"two free rows", 93, 4, 95, 0, 0},
        {"standing on it", 95, 0, 95, 0, 0},
        {"overlapping by 5 rows", 100, 0, 95, 0, 0},
        {"falls short", 90, 3, 90, 3, 1}, // the sweep reaches 95
        {"rising", 100, -1, 100, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        block<oBlock>(32, 96, 3);
        oPlayer& p = hero(40, c.y);
        p.yspeed = c.yspeed;
        p.onIce = 1;
        collision_instance(p, kind_of<oBlock>());
        EXPECT_EQ(p.y, c.end_y);
        EXPECT_EQ(p.yspeed, c.end_yspeed);
        EXPECT_EQ(p.onIce, c.end_onIce);
    }
}

TEST_F(TerrainTest, CollisionInstanceChangesNothingWithoutAnInstanceOfTheKind) {
    start({"."});
    block<oBlock>(32, 96, 3);
    oPlayer& p = hero(40, 93);
    p.yspeed = 4;
    collision_instance(p, kind_of<oBlockHalf>());
    EXPECT_EQ(p.y, 93);
    EXPECT_EQ(p.yspeed, 4);
}

TEST_F(TerrainTest, CollisionInstanceUpStopsWithTheBlockInTheTopRow) {
    struct Case {
        const char* what;
        float y;
        double yspeed;
        float end_y;
        double end_yspeed;
    };
    // The block's last row is 31; the hero's top is y - 47.
    const Case cases[] = {
        {"rising into it", 83, -6, 78, 0},
        {"overlapping the top two rows", 77, 0, 77, 0},
        {"out of reach", 83, -4, 83, -4},
        {"falling", 77, 1, 77, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        block<oBlock>(32, 16, 3);
        oPlayer& p = hero(40, c.y);
        p.yspeed = c.yspeed;
        collision_instance_up(p, kind_of<oBlock>());
        EXPECT_EQ(p.y, c.end_y);
        EXPECT_EQ(p.yspeed, c.end_yspeed);
    }
}

TEST_F(TerrainTest, CollisionInstanceHorStopsAtWallsOnBothSides) {
    struct Case {
        const char* what;
        std::vector<float> walls_x; // one-cell-wide walls over rows 32..111
        float x;
        double xspeed;
        float end_x;
        double end_xspeed;
    };
    const Case cases[] = {
        {"right wall two columns away", {48}, 40, 2, 42, 0},
        {"already against the right wall", {46}, 40, 2, 40, 0},
        {"right wall out of reach", {48}, 40, 1, 40, 1},
        {"left wall: rounded first", {16}, 40.4f, -3, 39, 0},
        {"left wall out of reach", {16}, 40, -1, 40, -1},
        // Neither side looks at the sign: a block in the right columns stops a move left.
        {"block in the right columns, moving left", {44}, 40, -2, 40, 0},
        // After the right stop the left side runs with xspeed 0 and only rounds x.
        {"both sides touched", {46, 18}, 40.4f, 1, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        for (float wx : c.walls_x)
            block<oBlock>(wx, 32, 1, 5);
        oPlayer& p = hero(c.x, 95);
        p.xspeed = c.xspeed;
        collision_instance_hor(p, kind_of<oBlock>());
        EXPECT_FLOAT_EQ(p.x, c.end_x);
        EXPECT_EQ(p.xspeed, c.end_xspeed);
    }
}

TEST_F(TerrainTest, OngroundInstanceReachesTwoRowsBelowTheFeetPlusTheExtraDepth) {
    start({"."});
    oPlayer& p = hero(40, 0);
    EXPECT_FALSE(onground_instance(p, 0, kind_of<oBlock>())); // none exists
    block<oBlock>(32, 96, 3);
    struct Case {
        float y;
        double dy;
        bool ground;
    };
    const Case cases[] = {
        {94, 0, true}, {93, 0, false}, {93, 3, true}, {91, 3, true}, {90, 3, false}};
    for (const auto& c : cases) {
        p.y = c.y;
        EXPECT_EQ(onground_instance(p, c.dy, kind_of<oBlock>()), c.ground)
            << "y " << c.y << " dy " << c.dy;
    }
}

TEST_F(TerrainTest, OngroundGetGivesTheHalfBlockNearTheOriginOrZero) {
    start({"."});
    oPlayer& p = hero(40, 95);
    EXPECT_EQ(onground_get(p), 0);                // no half block at all
    auto& plat = block<oMovingParent>(32, 96, 3); // descendants count
    EXPECT_EQ(onground_get(p), plat.id);
    p.y = 80;
    EXPECT_EQ(onground_get(p), 0);
}

TEST_F(TerrainTest, CollisionHorizontalPlatformSnapsTheRiderAgainstTiles) {
    // Walls in columns 0 and 3; the rider at x 37 has its box from 30 to 42.
    std::vector<std::string> rows(8, "#..#..");
    struct Case {
        double dx;
        bool blocked;
        float end_x;
    };
    const Case cases[] = {
        {0, false, 37}, {5, true, 42}, {4, false, 37}, {-15, true, 39}, {-14, false, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        start(rows);
        oPlayer& p = hero(37, 95);
        EXPECT_EQ(collision_horizontal_platform(p, TileCategory::solid, c.dx), c.blocked);
        EXPECT_EQ(p.x, c.end_x);
    }
}

TEST_F(TerrainTest, ACarriedHeroIsNotPushedIntoATileWall) {
    // A carrier moving right by 2 a step, as the moving platforms do: it asks with one extra
    // pixel in its direction and moves the hero only when the script allows it.
    std::vector<std::string> rows(8, "...#..");
    start(rows);
    auto& plat = block<oMovingParent>(16, 96, 2);
    oPlayer& p = hero(30, 95);
    for (int step = 0; step < 10; ++step) {
        plat.x += 2;
        const double dirx = 1, movespeed = 2;
        for (oPlayer* rider : with<oPlayer>())
            if (!collision_horizontal_platform(*rider, TileCategory::solid,
                                               dirx * movespeed + dirx))
                rider->x += 2;
        EXPECT_LE(p.bbox_right(), 47) << "step " << step;
    }
    EXPECT_EQ(p.bbox_right(), 47);
}

} // namespace
} // namespace kv
