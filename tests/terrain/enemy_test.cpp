// A walking enemy over tiles: landing, slopes up and down, walking off them.
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

// A walker as the enemy kinds declare themselves for the terrain scripts.
struct tWalker : Instance {
    double xspeed = 0, yspeed = 0, onGround = 0, onSlope = 0, onIce = 0;
};
KindRegistration<tWalker> reg_tWalker("tWalker", [](auto& k) {
    k.props({9400, test::spr_hero, -1, 0, false, true, false});
});

tWalker& walker(float x, float y, double yspeed = 0, double onGround = 0, double onSlope = 0) {
    auto* w = instance_create_layer<tWalker>(x, y, "Instances");
    w->yspeed = yspeed;
    w->onGround = onGround;
    w->onSlope = onSlope;
    return *w;
}

TEST_F(TerrainTest, CollisionDownTileEnemyLandsWithProbesBesideTheOrigin) {
    start({"......", "......", "......", ".###..", "......"}); // floor rows 48..63, x 16..63
    struct Case {
        const char* what;
        float x, y;
        double yspeed, onSlope;
        float end_y;
        double end_yspeed;
    };
    const Case cases[] = {
        {"snaps to the cell's last row", 40, 37.5f, 10, 0, 47, 0},
        {"a multiple of 16 is not snapped, then pushed out", 40, 48, 0, 0, 47, 0},
        {"on a slope keeps the speed", 40, 37.5f, 10, 1, 47, 10},
        {"rising: nothing", 40, 48, -1, 0, 48, -1},
        {"the right probe at x + 8", 56, 40, 10, 0, 47, 0},
        {"both probes beside the floor", 72, 40, 10, 0, 40, 10},
        // The probes stand exactly 8 pixels from the origin: at the floor's ends.
        {"the left probe on the floor's last column", 71, 40, 10, 0, 47, 0},
        {"the right probe on the floor's first column", 8, 40, 10, 0, 47, 0},
        {"the right probe a pixel short of the floor", 7, 40, 10, 0, 40, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tWalker& w = walker(c.x, c.y, c.yspeed, 0, c.onSlope);
        collision_down_tile_enemy(w, TileCategory::onground);
        EXPECT_EQ(w.y, c.end_y);
        EXPECT_EQ(w.yspeed, c.end_yspeed);
        w.instance_destroy();
    }
}

TEST_F(TerrainTest, CollisionSlopeTileEnemyPutsTheOriginOnTheSurface) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float y;
        double yspeed, onGround, onSlope;
        float end_y;
        double end_onSlope, end_onGround;
    };
    auto room = [](char row0, char row5) {
        std::vector<std::string> rows(7, "......");
        rows[0][2] = row0;
        rows[5][2] = row5;
        return rows;
    };
    // The walker at x 42, column 10 of the cell x 32..47.
    const Case cases[] = {
        {"full slope in the feet cell", room('.', '/'), 83, 1, 0, 0, 85, 1, 0},
        {"lower half rising", room('.', 'r'), 83, 1, 0, 0, 90, 1, 0},
        {"upper half rising", room('.', 'R'), 83, 1, 0, 0, 82, 1, 0},
        {"slope below, from flat ground", room('.', '\\'), 75, 0, 1, 0, 90, 1, 1},
        {"slope below, in the air", room('.', '\\'), 75, 0, 0, 0, 75, 0, 0},
        {"rising is never set on a slope", room('.', '/'), 83, -1, 0, 1, 83, 0, 0},
        // Above the map the feet cell reads -1, which is no slope: the cell below is used.
        {"outside the map above a slope", room('\\', '.'), -5, 0, 1, 0, 10, 1, 1},
        {"off a slope onto empty space", room('.', '.'), 75, 1, 0, 1, 75, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        tWalker& w = walker(42, c.y, c.yspeed, c.onGround, c.onSlope);
        collision_slope_tile_enemy(w);
        EXPECT_EQ(w.y, c.end_y);
        EXPECT_EQ(w.onSlope, c.end_onSlope);
        EXPECT_EQ(w.onGround, c.end_onGround);
        if (c.end_onSlope == 1) {
            EXPECT_EQ(w.yspeed, 0);
        }
    }
}

// The step of a typical walking enemy: gravity, landing, the slope, the ground test, the move.
void walk_step(tWalker& w, std::vector<std::pair<float, float>>& on_slope) {
    w.yspeed += 0.3;
    collision_down_tile(w, TileCategory::onground);
    collision_slope_tile_enemy(w);
    if (flag(w.onSlope)) on_slope.emplace_back(w.x, w.y);
    w.onGround =
        (onground_tile(w, 1, TileCategory::onground) || flag(w.onSlope)) && w.yspeed >= 0 ? 1 : 0;
    w.x += static_cast<float>(w.xspeed);
    w.y += static_cast<float>(round(w.yspeed));
}

TEST_F(TerrainTest, AnEnemyWalksUpASlopeAndOffItOntoTheTop) {
    // Ground at 96 up to x 31, a slope rising to the right over x 32..47, ground at 80 after it.
    start({"......", "......", "......", "......", "......", "../###", "######", "......"});
    tWalker& w = walker(8, 95, 0, 1);
    w.xspeed = 1;
    std::vector<std::pair<float, float>> on_slope;
    while (w.x < 60)
        walk_step(w, on_slope);
    EXPECT_EQ(w.y, 79);
    EXPECT_EQ(w.onSlope, 0);
    ASSERT_FALSE(on_slope.empty());
    for (auto [x, y] : on_slope) {
        if (x < 32 || x > 47) continue;
        EXPECT_EQ(y, 80 + 15 - (x - 32)) << "x " << x;
    }
}

TEST_F(TerrainTest, AnEnemyFollowsASlopeDownAndStepsOffOntoFlatGround) {
    // Ground at 80 up to x 31, a slope falling to the right over x 32..47, ground at 96 after.
    start({"......", "......", "......", "......", "......", "##\\...", "######", "......"});
    tWalker& w = walker(8, 79, 0, 1);
    w.xspeed = 1;
    std::vector<std::pair<float, float>> on_slope;
    while (w.x < 64)
        walk_step(w, on_slope);
    EXPECT_EQ(w.y, 95);
    EXPECT_EQ(w.onGround, 1);
    ASSERT_FALSE(on_slope.empty());
    for (auto [x, y] : on_slope) {
        if (x < 32 || x > 47) continue;
        EXPECT_EQ(y, 80 + (x - 32)) << "x " << x; // never lets it fall off the surface
    }
}

} // namespace
} // namespace kv
