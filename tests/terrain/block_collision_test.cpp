// Moving against block objects: the old walker's sweeps, the ring release and the slope blocks.
#include "engine/core/kind.h"
#include "hero/hero_collision.h"
#include "terrain/block_collision.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

// A walker over block objects, as the old walking enemy keeps its variables.
struct tBlockWalker : Instance {
    // The zeros mean at rest and off any ground, slope, ice or ring, so a test sets only what its
    // case needs.
    double xspeed = 0, yspeed = 0, onGround = 0, onSlope = 0, onIce = 0, ring = 0;
};
// A namespace-scope object, so the kind is registered before the first test runs and walker() can
// create it. The hero's test sprite gives it the box described below.
KindRegistration<tBlockWalker> reg_tBlockWalker("tBlockWalker", [](auto& k) {
    k.props({9401, test::spr_hero, -1, 0, false, true, false});
});

// The walker's box runs from x - 7 to x + 5 and from y - 47 to y.
tBlockWalker& walker(float x, float y) {
    // At (40, 95), for example, the box covers columns 33..45 and rows 48..95; the expected
    // positions in the tests follow from these offsets.
    return *instance_create_layer<tBlockWalker>(x, y, "Instances");
}

// The band reaches from x - 8 to x + 7 and from y to y + 2, wider and lower than the box. Blocks
// are 16 pixels square: one at x 17 ends on column 32 and counts although the box starts at 33,
// while one at 16 ends on 31 and does not.
TEST_F(TerrainTest, OngroundTestsTheBandUnderTheOriginNotTheBox) {
    struct Case {
        float bx, by;
        bool ground;
    };
    // The walker at (40, 95): columns 32..47, rows 95..97.
    const Case cases[] = {
        {47, 97, true}, {48, 95, false}, {40, 98, false}, {17, 95, true}, {16, 95, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bx << "," << c.by);
        // Starts every case without the previous case's blocks; the first check below depends on
        // that.
        start({"."});
        tBlockWalker& w = walker(40, 95);
        EXPECT_FALSE(onground(w, 8, kind_of<oBlock>(), 0)); // none exists yet
        block<oBlock>(c.bx, c.by);
        EXPECT_EQ(onground(w, 8, kind_of<oBlock>(), 0), c.ground);
    }
}

// Standing means y one row above the block's top row, so 95 over 96. From 91 a yspeed of 4 gets
// there and the walker is settled; from 89 it gets only to 93, and then neither y nor yspeed is
// touched: the sweep does not carry out the fall itself. On a slope y is still settled but yspeed
// survives.
TEST_F(TerrainTest, CollisionDownStepsOntoTheBlockAndSettles) {
    struct Case {
        const char* what;
        float y;
        double yspeed, onSlope;
        float end_y;
        double end_yspeed;
    };
    // The block's top row is 96.
    const Case cases[] = {
        {"top at B + 5, yspeed 4", 91, 4, 0, 95, 0},
        {"top at B + 7, yspeed 4", 89, 4, 0, 89, 4},
        {"on a slope the speed stays", 91, 4, 1, 95, 4},
        {"inside the block, rising", 100, -2, 0, 95, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        block<oBlock>(32, 96, 2);
        tBlockWalker& w = walker(40, c.y);
        w.yspeed = c.yspeed;
        w.onSlope = c.onSlope;
        // Starts at 1 so that a plain block clearing the ice would show.
        w.onIce = 1;
        collision_down(w, 8, kind_of<oBlock>());
        EXPECT_EQ(w.y, c.end_y);
        EXPECT_EQ(w.yspeed, c.end_yspeed);
        EXPECT_EQ(w.onIce, 1); // only the hero takes the block's ice
    }
}

TEST_F(TerrainTest, CollisionDownGivesTheHeroTheIceOfTheBlockButNotOfABouncyOne) {
    struct Case {
        const char* what;
        int kind;
        double end_onIce;
    };
    // The start value 0.5 is one that neither outcome writes: ice sets 1, a plain block sets 0,
    // and 0.5 afterwards proves that a bouncy block left onIce alone.
    const Case cases[] = {
        {"ice block", kind_of<oBlockIce>(), 1},
        {"plain block", kind_of<oBlockParent>(), 0},
        {"bouncy block", kind_of<oBlockbouncy>(), 0.5},
        {"half bouncy block", kind_of<oBlockbouncyHalf>(), 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        // The kind is a runtime value here, so the mask and the width of two cells are set by
        // hand. The sweep is given oBlockParent and has to find the derived kinds through it.
        Instance* b = instance_create_layer(32, 96, "Instances", c.kind);
        b->mask_index = test::spr_cell;
        b->image_xscale = 2;
        oPlayer& p = hero(40, 91);
        p.yspeed = 4;
        p.onIce = 0.5;
        collision_down(p, 8, kind_of<oBlockParent>());
        EXPECT_EQ(p.y, 95);
        EXPECT_EQ(p.onIce, c.end_onIce);
    }
}

// Going up, the walker ends overlapping the ceiling by one row, unlike the landing, which stops
// beside the block. The top at 36 with yspeed -6 would reach 30; it is put on row 31, so y is 31 +
// 47 = 78.
TEST_F(TerrainTest, CollisionUpStopsWithTheTopRowInTheCeilingAndLetsGoOfARing) {
    start({"."});
    block<oBlock>(32, 16, 2);         // last row 31
    tBlockWalker& w = walker(40, 83); // top 36
    w.yspeed = -6;
    collision_up(w, 8, kind_of<oBlock>());
    EXPECT_EQ(w.y, 78);
    EXPECT_EQ(w.bbox_top(), 31);
    EXPECT_EQ(w.yspeed, 0);

    // The same rise on a ring: the stop at 78 comes with a release that clears ring and
    // image_angle and lowers y by 32, to 110.
    tBlockWalker& r = walker(40, 83);
    r.yspeed = -6;
    r.ring = 1;
    r.image_angle = 360;
    collision_up(r, 8, kind_of<oBlock>());
    EXPECT_EQ(r.ring, 0);
    EXPECT_EQ(r.image_angle, 0);
    EXPECT_EQ(r.y, 78 + 32);
}

TEST_F(TerrainTest, CollisionHorizontalResolvesTheRightSideThenTheLeft) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> walls; // x and width in cells, rows 32..111
        float x;
        double xspeed;
        float end_x;
        double end_xspeed;
    };
    // The right edge is x + 5. At xspeed 2 it goes from 45 to 47, right beside the wall at 48,
    // which counts as a hit: x becomes 42 and the speed 0. At xspeed 1 it would reach 46, a column
    // stays free, and x is left for the caller to move. In the last case x ends at 40, with the
    // right edge at 45 beside the wall at 46.
    const Case cases[] = {
        {"right wall", {{48, 1}}, 40, 2, 42, 0},
        {"right wall out of reach", {{48, 1}}, 40, 1, 40, 1},
        // Rounds first, then steps until the wall's last column (5) is next to the box.
        {"left wall from 20.3", {{-10, 1}}, 20.3f, -8, 13, 0},
        {"left wall out of reach", {{-10, 1}}, 20.3f, -7, 20.3f, -7},
        {"left side after the right stop", {{46, 1}, {18, 1}}, 40.4f, 1, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        for (auto [wx, cells] : c.walls)
            block<oBlock>(wx, 32, cells, 5);
        // Feet at 95 put the whole box within the walls' rows, so only the columns decide.
        tBlockWalker& w = walker(c.x, 95);
        w.xspeed = c.xspeed;
        collision_horizontal(w, kind_of<oBlock>());
        EXPECT_FLOAT_EQ(w.x, c.end_x);
        EXPECT_EQ(w.xspeed, c.end_xspeed);
    }
}

// The reach is that of the right wall case above; here the hit also ends the ring and lowers the
// walker by 32.
TEST_F(TerrainTest, CollisionHorizontalLetsGoOfARingAtAWall) {
    start({"."});
    block<oBlock>(48, 32, 1, 5);
    tBlockWalker& w = walker(40, 95);
    w.xspeed = 2;
    w.ring = 1;
    collision_horizontal(w, kind_of<oBlock>());
    EXPECT_EQ(w.ring, 0);
    EXPECT_EQ(w.y, 95 + 32);
}

// The block at y 80 fills rows 80..95, all below the last tested row 78, so the walker keeps its
// speed. The one at 64 fills rows 64..79 and stops it.
TEST_F(TerrainTest, CollisionHorizontalSlopeIgnoresTheLowest17Rows) {
    struct Case {
        const char* what;
        float wall_y;
        float x;
        double xspeed;
        float end_x;
        double end_xspeed;
    };
    // The walker's box covers rows 48..95; the slope variant tests rows 49..78.
    const Case cases[] = {
        {"block in the lowest rows only", 80, 40, 2, 40, 2},
        {"block higher up", 64, 40, 2, 42, 0},
        {"left side does not round", 64, 60.4f, -2, 60.4f, 0}, // the wall overlaps already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        // Right movers get the wall at 48. The left mover gets it at 40..55, where its left edge
        // of 53.4 is already inside: the speed goes to 0 and x keeps its fraction.
        block<oBlock>(c.xspeed > 0 ? 48 : 40, c.wall_y, 1, 1);
        tBlockWalker& w = walker(c.x, 95);
        w.xspeed = c.xspeed;
        collision_horizontal_slope(w, kind_of<oBlock>());
        EXPECT_FLOAT_EQ(w.x, c.end_x);
        EXPECT_EQ(w.xspeed, c.end_xspeed);
    }
}

// The wall on the right lowers the hero from 50 to 82. The next test works from there and finds
// the block 32 further down, at row 114 within 112..127, which lowers him again to 114. The mask
// chosen on release depends on tiny.
TEST_F(TerrainTest, CollisionRingLetsGoOnceForEachTestThatHits) {
    struct Case {
        double tiny;
        int mask;
    };
    for (const Case c : {Case{1, 52}, Case{2, 54}}) {
        SCOPED_TRACE(c.tiny);
        start({"."});
        block<oBlock>(48, 48, 1, 2); // right of the hero
        block<oBlock>(32, 112);      // 32 under the lowered position
        oPlayer& p = hero(40, 50);
        p.ring = 1;
        p.tiny = c.tiny;
        p.xspeed = 1;
        collision_ring(p, kind_of<oBlock>());
        EXPECT_EQ(p.ring, 0);
        EXPECT_EQ(p.xspeed, 0);
        EXPECT_EQ(p.y, 50 + 64);
        EXPECT_EQ(p.mask_index, c.mask);
    }
    start({"."});
    block<oBlock>(48, 48, 1, 2);
    oPlayer& p = hero(40, 50);
    collision_ring(p, kind_of<oBlock>()); // not on a ring: nothing
    EXPECT_EQ(p.y, 50);
}

// A full slope puts y at the block's top plus the column, or plus 15 minus the column for the
// right kinds. Half slopes use half of that, rounded down, and the lower half adds 8. At column
// 10, left is 80 + 10 = 90, left 1 is 80 + 8 + 5 = 93 and right 2 is 80 + 2 = 82.
TEST_F(TerrainTest, CollisionSlopePutsTheFeetOnEachSlopeBlock) {
    struct Case {
        const char* what;
        int kind;
        float y;
    };
    // The block at (32, 80); the walker at x 42, column 10.
    const Case cases[] = {
        {"left", kind_of<oBlockSlopeLeft>(), 90},
        {"right", kind_of<oBlockSlopeRight>(), 85},
        {"left 1 (lower half)", kind_of<oBlockSlopeLeft1>(), 93},
        {"left 2 (upper half)", kind_of<oBlockSlopeLeft2>(), 85},
        {"right 1 (lower half)", kind_of<oBlockSlopeRight1>(), 90},
        {"right 2 (upper half)", kind_of<oBlockSlopeRight2>(), 82},
        {"ice left", kind_of<oBlockIceSlopeLeft>(), 90},
        {"ice right", kind_of<oBlockIceSlopeRight>(), 85},
        {"ice left 1", kind_of<oBlockIceSlopeLeft1>(), 93},
        {"ice left 2", kind_of<oBlockIceSlopeLeft2>(), 85},
        {"ice right 1", kind_of<oBlockIceSlopeRight1>(), 90},
        {"ice right 2", kind_of<oBlockIceSlopeRight2>(), 82},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"."});
        Instance* b = instance_create_layer(32, 80, "Instances", c.kind);
        b->mask_index = test::spr_cell;
        // The feet start at 86, inside the block's rows, so the table covers both being lifted, as
        // to 82, and being lowered, as to 93.
        tBlockWalker& w = walker(42, 86);
        w.yspeed = 1;
        w.xspeed = 1;
        collision_slope(w);
        EXPECT_EQ(w.y, c.y);
        EXPECT_EQ(w.onSlope, 1);
        EXPECT_EQ(w.yspeed, 0);
        EXPECT_EQ(w.onIce, 0); // not the hero: no ice
        EXPECT_EQ(w.xspeed, 1);
    }
}

// One walker goes through all the steps, so their order matters. With no slope block in the room
// onSlope keeps its value; once one exists, a miss under the feet clears it.
TEST_F(TerrainTest, CollisionSlopeColumnRiseAndAbsence) {
    start({"."});
    tBlockWalker& w = walker(37, 85);
    w.onSlope = 1;
    collision_slope(w); // no slope block at all: nothing
    EXPECT_EQ(w.onSlope, 1);

    block<oBlockSlopeLeft1>(32, 80);
    collision_slope(w);
    EXPECT_EQ(w.y, 90); // 5 right of the block: entry 5 of slopeLeft2
    // The offset 7.9 is cut to column 7, not rounded to 8: 80 + 8 + 3 = 91, where column 8 would
    // give 92.
    w.x = 39.9f;
    w.y = 85;
    collision_slope(w);
    EXPECT_EQ(w.y, 91); // entry 7

    w.y = 85;
    w.yspeed = -4; // rising fast within 16 of the block's top: nothing changes
    w.onSlope = 0;
    collision_slope(w);
    EXPECT_EQ(w.y, 85);
    EXPECT_EQ(w.onSlope, 0);
    EXPECT_EQ(w.yspeed, -4);

    w.x = 100; // no slope block on the line under the feet
    w.onSlope = 1;
    collision_slope(w);
    EXPECT_EQ(w.onSlope, 0);
}

TEST_F(TerrainTest, CollisionSlopeLeavesTheSlopeOneRowUnderASlopeBlock) {
    start({"."});
    block<oBlockSlopeLeft>(32, 80);   // rows 80..95
    tBlockWalker& w = walker(40, 96); // the feet on row 96, right under the block
    w.onSlope = 1;
    collision_slope(w);
    EXPECT_EQ(w.onSlope, 0);
    EXPECT_EQ(w.y, 96);
}

TEST_F(TerrainTest, CollisionSlopePushesTheHeroOnAnIceSlopeBlock) {
    start({"."});
    // Kept to read its angle: the push is the block's own angle added to xspeed once per call.
    auto& ice = block<oBlockIceSlopeRight>(32, 80);
    oPlayer& p = hero(42, 86);
    p.xspeed = 1;
    collision_slope(p);
    EXPECT_EQ(p.onIce, 1);
    EXPECT_DOUBLE_EQ(p.xspeed, 1 + ice.angle);

    start({"."});
    block<oBlockSlopeRight>(32, 80);
    oPlayer& q = hero(42, 86);
    // Starts on ice so that the plain slope has something to clear, while xspeed must stay free of
    // any push.
    q.onIce = 1;
    q.xspeed = 1;
    collision_slope(q);
    EXPECT_EQ(q.onIce, 0);
    EXPECT_EQ(q.xspeed, 1);
}

} // namespace
} // namespace kv
