// Letting go of a ring at solid terrain, the hurt sweep and the ice jump.
#include "hero/hero_collision.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

TEST_F(TerrainTest, TheRingIsLetGoBesideSolidTerrain) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float x;
        float end_x;
        double end_ring;
    };
    std::vector<std::string> right(8, "......"), left(8, "......"), both(8, "......"),
        none(8, "......");
    right[5][3] = '#'; // (50, B): right of x 42 at the feet
    left[2][1] = '#';  // (28, B - 48): left of x 36, 48 above the feet
    both[5][3] = '#';
    both[2][2] = '#'; // (34, B - 48) as well: the right-hand hit acts
    const Case cases[] = {
        {"right at the feet", right, 42, 38, 0},
        {"left above", left, 36, 41, 0},
        {"right first", both, 42, 38, 0},
        {"nothing beside", none, 42, 42, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        oPlayer& p = hero(c.x, 95);
        p.ring = 1;
        p.xspeed = 2;
        p.yspeed = 1;
        p.image_angle = 360; // a full turn: the rotated box is the upright one
        collision_ring_tile(p);
        EXPECT_EQ(p.x, c.end_x);
        EXPECT_EQ(p.ring, c.end_ring);
        EXPECT_EQ(p.xspeed, c.end_ring ? 2 : 0);
        EXPECT_EQ(p.image_angle, c.end_ring ? 360 : 0);
        EXPECT_EQ(p.yspeed, 1);
        EXPECT_EQ(p.y, 95);
    }
}

TEST_F(TerrainTest, CollisionAllSweepsBothSidesAndBothEdgesWithoutTheExtraPixel) {
    struct Case {
        const char* what;
        int col, row;
        float x;
        double xspeed, yspeed;
        bool hit;
    };
    // The hero at y 95: rows 48..95.
    const Case cases[] = {
        {"left column while moving right", 2, 3, 40, 3, 0, true}, // (L + 3, T)
        {"below the right corner", 3, 6, 44, 0, 2, true},         // (R, B + 2)
        {"above the left corner", 2, 2, 40, 0, -1, true},         // (L, T - 1)
        {"one pixel beyond R + xspeed", 3, 3, 41, 1, 0, false},   // only R + xspeed + 1 reaches it
        {"one pixel below B + yspeed", 2, 6, 40, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows(8, "......");
        rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)] = '^';
        start(rows);
        oPlayer& p = hero(c.x, 95);
        p.xspeed = c.xspeed;
        p.yspeed = c.yspeed;
        EXPECT_EQ(collision_all(p, tile_hurt), c.hit);
        EXPECT_EQ(p.inviTimer, 0); // a tile value as the kind has no effect of its own
    }
}

TEST_F(TerrainTest, CollisionAllWithHurtActsOnTheTileItFinds) {
    std::vector<std::string> rows(8, "......");
    rows[6][3] = '^';
    start(rows);
    oPlayer& p = hero(44, 95);
    p.yspeed = 2;
    EXPECT_TRUE(collision_all(p, TileCategory::hurt));
    EXPECT_GT(p.inviTimer, 0);

    rows[6][3] = '~';
    start(rows);
    oPlayer& q = hero(44, 95);
    q.yspeed = 2;
    EXPECT_TRUE(collision_all(q, TileCategory::hurt));
    EXPECT_EQ(q.drown, 1);
}

TEST_F(TerrainTest, TheIceJumpIsHigherRunningUphillOnAFullIceSlope) {
    start({"...."});
    struct Case {
        double slopdir, xspeed, yspeed;
    };
    const Case cases[] = {
        {-2, 5, -9.5}, {2, -7, -9.5},  {2, 5, -7.5}, {-2, 2, -7.5},
        {1, 8, -7.5},  {-1, -8, -7.5}, {0, 5, -7.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slopdir " << c.slopdir << " xspeed " << c.xspeed);
        oPlayer& p = hero(40, 40);
        p.jumpspeed = 7.5;
        p.slopdir = c.slopdir;
        p.xspeed = c.xspeed;
        icejump(p);
        EXPECT_DOUBLE_EQ(p.yspeed, c.yspeed);
        EXPECT_EQ(p.xspeed, c.xspeed);
        p.instance_destroy();
    }
}

} // namespace
} // namespace kv
