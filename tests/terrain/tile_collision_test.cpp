// The hero's ground, ceiling and wall tile collision. The test hero's box runs from x - 7 to
// x + 5 and from y - 47 to y.
#include "effects/effect.h"
#include "hero/hero_collision.h"
#include "terrain/tile_collision.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

TEST_F(TerrainTest, OngroundTileTestsOneRowAtTheGivenDepth) {
    start({"....", "....", "....", "....", "....", "....", "..#.", "...."}); // floor rows 96..111
    struct Case {
        float y;
        double dy;
        bool ground;
    };
    const Case cases[] = {
        {95, 0, true},  {94, 0, false}, {94, 1, true},   {90, 5, true},
        {90, 4, false}, {110, 0, true}, {110, 5, false}, // B + 6 lies under the floor: nothing in
                                                         // between counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " dy " << c.dy);
        oPlayer& p = hero(40, c.y);
        EXPECT_EQ(onground_tile(p, c.dy, TileCategory::onground), c.ground);
        p.instance_destroy();
    }
    // Each foot alone holds the hero: the box's left and right edges over the floor's ends.
    const std::pair<float, bool> edges[] = {{26, false}, {27, true}, {30, true},
                                            {52, true},  {54, true}, {55, false}};
    for (const auto& [x, ground] : edges) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        oPlayer& p = hero(x, 95);
        EXPECT_EQ(onground_tile(p, 0, TileCategory::onground), ground);
        p.instance_destroy();
    }
}

TEST_F(TerrainTest, CollisionDownTileLandsOnTheCellAndLiftsOutOfIt) {
    // Floors at rows 96..111: plain ground under x 40, ice under x 88, bouncy ground under x 136;
    // plain ground at the map's top row under x 184; ice over plain ground under x 152.
    start({".........I.#", ".........#..", "............", "............", "............",
           "............", "..#..I..B...", "............"});
    struct Case {
        const char* what;
        float x, y;
        double yspeed, onSlope, onIce;
        TileCategory kind;
        float end_y;
        double end_yspeed, end_onIce;
    };
    const Case cases[] = {
        {"reaches the floor", 40, 90, 5, 0, 1, TileCategory::normal, 95, 0, 0},
        {"falls short by a pixel", 40, 90, 4, 0, 1, TileCategory::normal, 90, 4, 1},
        {"stands exactly on the edge", 40, 95, 0, 0, 1, TileCategory::normal, 95, 0, 0},
        {"only the right foot over the floor", 30, 90, 5, 0, 1, TileCategory::normal, 95, 0, 0},
        {"only the left foot over the floor", 52, 90, 5, 0, 1, TileCategory::normal, 95, 0, 0},
        {"the right foot a pixel short of the floor", 26, 90, 5, 0, 1, TileCategory::normal, 90, 5,
         1},
        {"the left foot a pixel past the floor", 55, 90, 5, 0, 1, TileCategory::normal, 90, 5, 1},
        {"feet in the floor's top row", 40, 96, 0, 0, 1, TileCategory::normal, 95, 0, 0},
        {"feet deep in the floor", 40, 100, 0, 0, 1, TileCategory::normal, 95, 0, 0},
        {"rising, feet in the floor", 40, 100, -1, 0, 1, TileCategory::normal, 100, -1, 1},
        {"on a slope keeps the speed", 40, 90, 5, 1, 1, TileCategory::normal, 95, 5, 0},
        {"ice sets onIce", 88, 90, 5, 0, 0, TileCategory::ice, 95, 0, 1},
        {"onground on ice clears it", 88, 90, 5, 0, 1, TileCategory::onground, 95, 0, 0},
        // The probe bounces the hero (yspeed -7) and the landing keeps that speed and onIce.
        {"bounce keeps the launch", 136, 90, 5, 0, 1, TileCategory::bounce, 95, -7, 1},
        // Above the origin the snap takes the cell the feet are in: -5 lies in -16..-1.
        {"above the map's top", 184, -5, 5, 0, 0, TileCategory::normal, -1, 0, 0},
        // Landing on the plain ground under the ice: the feet stay in their own cell above the
        // map instead of going into the ice.
        {"above the map, fast", 152, -5, 25, 0, 0, TileCategory::normal, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        oPlayer& p = hero(c.x, c.y);
        p.yspeed = c.yspeed;
        p.onSlope = c.onSlope;
        p.onIce = c.onIce;
        collision_down_tile(p, c.kind);
        EXPECT_EQ(p.y, c.end_y);
        EXPECT_EQ(p.yspeed, c.end_yspeed);
        EXPECT_EQ(p.onIce, c.end_onIce);
        p.instance_destroy();
    }
}

TEST_F(TerrainTest, CollisionDownTileWithTheOpenKindStopsAboveTheMap) {
    // Every row above the map is "open": the lift must not run for ever.
    start({"....", "...."});
    oPlayer& p = hero(40, 20);
    collision_down_tile(p, TileCategory::open);
    EXPECT_EQ(p.bbox_bottom(), -1);
    EXPECT_EQ(p.yspeed, 0);
}

TEST_F(TerrainTest, CollisionUpTileStopsTheRiseAtTheCeilingRow) {
    start({"....", "..#.", "....", "....", "....", "...."}); // ceiling rows 16..31 at x 32..47
    struct Case {
        float x, y;
        double yspeed, end_yspeed;
    };
    const Case cases[] = {
        {40, 82, -4, 0},  // top 35: the probe at 31 meets the ceiling
        {40, 82, -3, -3}, // the probe at 32 does not
        {40, 78, 0, 0},   // top in the ceiling's last row: stopped again, not moved
        {40, 78, 1, 1},   // falling: nothing
        {30, 82, -4, 0},  // only the right corner lies under the ceiling
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " yspeed " << c.yspeed);
        oPlayer& p = hero(c.x, c.y);
        p.yspeed = c.yspeed;
        collision_up_tile(p, TileCategory::solid);
        EXPECT_EQ(p.yspeed, c.end_yspeed);
        EXPECT_EQ(p.y, c.y);
        p.instance_destroy();
    }
}

// A room of 8 rows by 6 columns with `wall` in column `col` over rows `from` to `to`.
std::vector<std::string> wall_room(int col, int from, int to, char wall = '#') {
    std::vector<std::string> rows(8, "......");
    for (int r = from; r <= to; ++r)
        rows[static_cast<size_t>(r)][static_cast<size_t>(col)] = wall;
    return rows;
}

TEST_F(TerrainTest, CollisionHorizontalTileStopsAtWallsWithTheUnevenProbes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float x, y;
        double xspeed;
        float end_x;
        double end_xspeed;
    };
    const Case cases[] = {
        // Right-hand probes lie at R + xspeed + 1: R 45, wall from 48.
        {"right wall met at R + 3", wall_room(3, 0, 7), 40, 95, 2, 42, 0},
        {"right wall not met at R + 2", wall_room(3, 0, 7), 40, 95, 1, 40, 1},
        {"snap keeps the fraction", wall_room(3, 0, 7), 40.5f, 95, 1, 41.5f, 0},
        // Left-hand probes lie exactly at L + xspeed: L 33, wall up to 31.
        {"left wall met at L - 2", wall_room(1, 0, 7), 40, 95, -2, 39, 0},
        {"left wall not met at L - 1", wall_room(1, 0, 7), 40, 95, -1, 40, -1},
        {"standing still tests no wall", wall_room(3, 0, 7), 40, 95, 0, 40, 0},
        // The box runs over rows 48..95: probes at 48, 64, 80 and 95.
        {"wall at the top row", wall_room(3, 3, 3), 40, 95, 2, 42, 0},
        {"wall at the bottom row only", wall_room(3, 5, 5), 40, 95, 2, 42, 0},
        {"wall above the head", wall_room(3, 2, 2), 40, 95, 2, 40, 2},
        {"wall below the feet", wall_room(3, 6, 6), 40, 95, 2, 40, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        oPlayer& p = hero(c.x, c.y);
        p.xspeed = c.xspeed;
        collision_horizontal_tile(p, TileCategory::solid);
        EXPECT_FLOAT_EQ(p.x, c.end_x);
        EXPECT_EQ(p.xspeed, c.end_xspeed);
    }
}

TEST_F(TerrainTest, CollisionHorizontalTileBetweenTwoWalls) {
    std::vector<std::string> rows(8, ".#.#..");
    start(rows);
    oPlayer& p = hero(40, 95);
    p.xspeed = 3;
    collision_horizontal_tile(p, TileCategory::solid);
    EXPECT_EQ(p.bbox_right(), 47);
    p.xspeed = -4; // L is 35 after the right stop: the probe at 31 meets the left wall
    collision_horizontal_tile(p, TileCategory::solid);
    EXPECT_EQ(p.bbox_left(), 32);
    EXPECT_EQ(p.xspeed, 0);
}

TEST_F(TerrainTest, CollisionHorizontalTileStepsOntoTheFootOfASlope) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        double onSlope;
        float end_y;
        double end_onSlope, end_xspeed;
    };
    const std::vector<std::string> one_up = {"......", "......", "......", "......",
                                             "../...", "..##..", "......"};
    const std::vector<std::string> two_up = {"......", "......", "......", "../...",
                                             "..#...", "..##..", "......"};
    const std::vector<std::string> none = {"......", "......", "......", "......",
                                           "......", "..##..", "......"};
    const std::vector<std::string> no_ground = {"......", "......", "......", "......",
                                                "../...", "...#..", "......"};
    const Case cases[] = {
        // Feet in the ground cell (row 80..95), slope above: stand on the cell above, no wall.
        {"slope one cell up", one_up, 0, 79, 1, 5},
        {"slope two cells up", two_up, 0, 79, 1, 5},
        {"already on a slope", one_up, 1, 85, 1, 0},
        {"no slope above: the wall stops", none, 0, 85, 0, 0},
        {"no ground at the feet", no_ground, 0, 85, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        oPlayer& p = hero(40, 85);
        p.onSlope = c.onSlope;
        p.xspeed = 5; // into the wall of column 3
        collision_horizontal_tile(p, TileCategory::solid);
        EXPECT_EQ(p.y, c.end_y);
        EXPECT_EQ(p.onSlope, c.end_onSlope);
        EXPECT_EQ(p.xspeed, c.end_xspeed);
    }
}

TEST_F(TerrainTest, CollisionHorizontalSlopeTileMeetsWallsAboveTheFootRowOnly) {
    // The hero at x 40 with its feet at 95: foot cell row 80..95; the neighbour column is 3
    // (x 48..63) to the right and 1 (x 16..31) to the left.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        double xspeed, duck, tiny;
        float end_x;
        double end_xspeed;
    };
    auto room = [](std::vector<std::pair<int, int>> cells, char wall = '#') {
        std::vector<std::string> rows(8, "......");
        for (auto [col, row] : cells)
            rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = wall;
        return rows;
    };
    const Case cases[] = {
        {"one cell above the foot row", room({{3, 4}}), 2, 0, 1, 42, 0},
        {"two cells above, full size", room({{3, 3}}), 2, 0, 1, 42, 0},
        {"two cells above, ducking", room({{3, 3}}), 2, 1, 1, 40, 2},
        {"two cells above, small", room({{3, 3}}), 2, 0, 2, 40, 2},
        {"three cells above, full size", room({{3, 2}, {3, 5}}), 2, 0, 1, 42, 0},
        {"the foot row alone is no wall", room({{3, 5}}), 2, 0, 1, 40, 2},
        {"bouncy ground is no wall", room({{3, 4}}, 'B'), 2, 0, 1, 40, 2},
        {"ice is a wall", room({{3, 4}}, 'I'), 2, 0, 1, 42, 0},
        {"terrain above the head: no test", room({{2, 2}, {3, 4}}), 2, 0, 1, 40, 2},
        {"left wall", room({{1, 4}}), -2, 0, 1, 39, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        oPlayer& p = hero(40, 95);
        p.xspeed = c.xspeed;
        p.duck = c.duck;
        p.tiny = c.tiny;
        collision_horizontal_slope_tile(p, TileCategory::solid);
        EXPECT_FLOAT_EQ(p.x, c.end_x);
        EXPECT_EQ(p.xspeed, c.end_xspeed);
    }
}

// With "hurt" every probe that hits drowns the hero in water once more (one splash each), so
// the splashes count the probes that hit: each script stops at its first hit, except the lift
// of a landing, which acts again in every pass.
TEST_F(TerrainTest, ProbesThatActOnTheHeroStopAtTheFirstHitExceptInTheLift) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float y;
        double xspeed, yspeed;
        void (*script)(oPlayer&);
        int splashes;
    };
    // The hero at x 40: its box spans columns 33..45 of the cell x 32..47 (column 2).
    const std::vector<std::string> pool_under = {"......", "......", "......", "......", "......",
                                                 "......", "..~...", "......"}; // rows 96..111
    const std::vector<std::string> wall_right = {"......", "......", "......", "...~..", "...~..",
                                                 "...~..", "......", "......"}; // rows 48..95
    const std::vector<std::string> pool_over = {"......", "..~...", "......", "......", "......",
                                                "......", "......", "......"}; // rows 16..31
    const Case cases[] = {
        // Both bottom corners over water: the right corner is not asked.
        {"onground_tile", pool_under, 95, 0, 0,
         [](oPlayer& p) { onground_tile(p, 0, TileCategory::hurt); }, 1},
        // Water at every row probe and at the bottom: the first row ends the call.
        {"collision_horizontal_tile", wall_right, 95, 2, 0,
         [](oPlayer& p) { collision_horizontal_tile(p, TileCategory::hurt); }, 1},
        {"collision_up_tile", pool_over, 79, 0, -1,
         [](oPlayer& p) { collision_up_tile(p, TileCategory::hurt); }, 1},
        {"collision_all", pool_under, 95, 0, 1,
         [](oPlayer& p) { collision_all(p, TileCategory::hurt); }, 1},
        // Feet in the water's top row: the landing probe acts once, y goes to the cell's last
        // row 111, and each of the 16 passes that lift it to 95 acts again.
        {"collision_down_tile", pool_under, 100, 0, 0,
         [](oPlayer& p) { collision_down_tile(p, TileCategory::hurt); }, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        oPlayer& p = hero(40, c.y);
        p.xspeed = c.xspeed;
        p.yspeed = c.yspeed;
        c.script(p);
        EXPECT_EQ(instance_number<oEffect>(), c.splashes);
    }
}

} // namespace
} // namespace kv
