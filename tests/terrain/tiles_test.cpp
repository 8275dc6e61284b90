// The tile kinds, their categories and the tile queries.
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "effects/effect.h"
#include "terrain/tiles.h"
#include "terrain_fixture.h"

namespace kv {
namespace {

using test::TerrainTest;

// One row holding every tile kind: the cell of column k has the value k.
const std::vector<std::string> kAllKinds = {kTileChars};

double centre_of(int kind) {
    return kind * 16 + 8;
}

TEST_F(TerrainTest, EveryTileValueBelongsToTheCategoriesOfTheKindTable) {
    start(kAllKinds);
    const std::vector<std::pair<TileCategory, std::set<int>>> categories = {
        {TileCategory::onground, {1, 2, 9, 10}},
        {TileCategory::slopes, {3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16}},
        {TileCategory::ice_slopes, {11, 12, 13, 14, 15, 16}},
        {TileCategory::solid, {1, 9, 17}},
        {TileCategory::ice, {9, 10}},
        {TileCategory::normal, {1, 2}},
        {TileCategory::bounce, {17, 18}},
        {TileCategory::flat, {1, 2, 9, 10, 17, 18}},
        {TileCategory::hurt, {19, 20, 25, 26, 27}},
        {TileCategory::water, {19, 25, 26, 27}},
        {TileCategory::open, {-1, 0, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        {TileCategory::ledge_clear, {-1, 0, 20, 21, 22, 24, 25, 26, 27}}, // not water 19, not 23
    };
    for (const auto& [category, members] : categories) {
        for (int t = -1; t < kTileKinds; ++t) {
            SCOPED_TRACE(testing::Message()
                         << "category " << static_cast<int>(category) << " on tile " << t);
            double px = t < 0 ? -8 : centre_of(t); // left of the map reads -1
            EXPECT_EQ(tile_at(px, 8, category), members.count(t) == 1);
        }
    }
}

// A query takes a category or a named tile value; a string, misspelt or not, or a bare number
// does not compile.
template <class K>
concept TileQuery = requires(K kind, Instance& caller) {
    tile_at(0.0, 0.0, kind);
    tile_at(caller, 0.0, 0.0, kind);
};
static_assert(TileQuery<TileCategory> && TileQuery<TileValue>);
static_assert(!TileQuery<int> && !TileQuery<double>);
static_assert(!TileQuery<const char*> && !TileQuery<std::string>);
static_assert(!std::is_constructible_v<TileKind, const char*>);

TEST_F(TerrainTest, ANumberMatchesOnlyThatTileValue) {
    start(kAllKinds);
    for (int t = -1; t < kTileKinds; ++t) {
        SCOPED_TRACE(t);
        double px = t < 0 ? -8 : centre_of(t);
        EXPECT_EQ(tile_at(px, 8, tile_marker), t == tile_marker);
        EXPECT_EQ(tile_at(px, 8, tile_solid), t == tile_solid); // not ice or bouncy ground
        EXPECT_EQ(tile_at(px, 8, tile_outside), t == tile_outside);
    }
}

TEST_F(TerrainTest, IsSlopeTakesTileValues) {
    const std::set<int> slopes = {3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16};
    for (int t = -1; t < kTileKinds; ++t)
        EXPECT_EQ(is_slope(t), slopes.count(t) == 1) << t;
}

// The push of every tile value, with a gentle push of 1 and a steep one of 10: downhill is to
// the left on the rising slopes, the ice twins push as the plain ones, other tiles not at all.
TEST(SlopePush, EachSlopePushesDownhillByItsSteepnessAndOtherTilesNot) {
    const std::map<int, double> pushes = {{3, -10}, {4, 10},  {5, -1},   {6, -1},
                                          {7, 1},   {8, 1},   {11, -10}, {12, 10},
                                          {13, -1}, {14, -1}, {15, 1},   {16, 1}};
    for (int t = -1; t < kTileKinds; ++t) {
        const auto found = pushes.find(t);
        EXPECT_EQ(slope_push(t, 1, 10), found == pushes.end() ? 0 : found->second) << t;
    }
}

TEST_F(TerrainTest, APixelOnACellEdgeLiesInTheCellRightOfAndBelowIt) {
    start({"..#.", "...#"});
    EXPECT_TRUE(tile_at(32, 0, TileCategory::solid));
    EXPECT_FALSE(tile_at(31.9, 0, TileCategory::solid));
    EXPECT_TRUE(tile_at(48, 16, TileCategory::solid));
    EXPECT_FALSE(tile_at(48, 15.9, TileCategory::solid));
    EXPECT_EQ(tile_value_at(64, 0), tile_outside); // right of the map
    EXPECT_EQ(cell_left_at(47.5, 20), 32);
    EXPECT_EQ(cell_top_at(47.5, 20), 16);
}

TEST_F(TerrainTest, CellArithmeticTakesTheCellAPixelLiesInAlsoLeftOfTheOrigin) {
    struct Case {
        double v, start, last;
    };
    const Case cases[] = {
        {37.5, 32, 47},
        {37, 32, 47},
        {48, 48, 48},
        {0, 0, 0},
        // Left of or above the origin the cell is the one the pixel lies in: -5 lies in -16..-1.
        {-5, -16, -1},
        {-16, -16, -16},
        {-20, -32, -17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(cell_start(c.v), c.start);
        EXPECT_EQ(cell_last_unless_aligned(c.v), c.last);
    }
}

TEST_F(TerrainTest, SlopeTilesReadTheirHeightTables) {
    struct Case {
        int tile;
        const SlopeTable* table;
    };
    const Case cases[] = {
        {3, &global.slopeRight},
        {11, &global.slopeRight},
        {4, &global.slopeLeft},
        {12, &global.slopeLeft},
        {5, &global.slopeRight2},
        {13, &global.slopeRight2},
        {6, &global.slopeRight1},
        {14, &global.slopeRight1},
        {7, &global.slopeLeft1},
        {15, &global.slopeLeft1},
        {8, &global.slopeLeft2},
        {16, &global.slopeLeft2},
        {1, nullptr},
        {0, nullptr},
        {-1, nullptr},
        {17, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slope_table_of_tile(c.tile), c.table)
            << "tile " << c.tile
            << (tile_in(c.tile, TileCategory::ice_slopes) ? ", an ice slope, reads its plain twin's"
                                                          : "");
    EXPECT_EQ(slope_height(global.slopeRight, 7.9), 8); // truncated toward zero
    EXPECT_EQ(slope_height(global.slopeRight, 16), 0);  // kept inside the cell
}

// The hero and the walkers standing on a slope read its height table: every tile taken for a
// slope has one, and no other tile has.
TEST(SlopeTables, EveryTileTakenForASlopeHasAHeightTable) {
    for (int t = -1; t < kTileKinds; ++t)
        EXPECT_EQ(slope_table_of_tile(t) != nullptr, is_slope(t))
            << "tile " << t
            << (is_slope(t) ? " is a slope with no height table" : " is no slope but has a table");
}

TEST_F(TerrainTest, AskingForHurtOrBounceActsOnTheHeroAndOtherCategoriesDoNot) {
    start({"~^Bw"});
    oPlayer& p = hero(100, 100);
    // Water as "water" or "empty": no effect.
    EXPECT_TRUE(tile_at(p, 8, 8, TileCategory::water));
    EXPECT_TRUE(tile_at(p, 8, 8, TileCategory::open));
    EXPECT_EQ(p.drown, 0);
    // Water as "hurt" drowns the hero.
    EXPECT_TRUE(tile_at(p, 56, 8, TileCategory::hurt));
    EXPECT_EQ(p.drown, 1);
    EXPECT_EQ(global.healthCurrent, 0);
    // A hurting tile as "hurt" hurts it, and still gives 1 while it is invincible.
    global.healthCurrent = 3;
    EXPECT_TRUE(tile_at(p, 24, 8, TileCategory::hurt));
    EXPECT_GT(p.inviTimer, 0);
    double health = global.healthCurrent;
    EXPECT_TRUE(tile_at(p, 24, 8, TileCategory::hurt));
    EXPECT_EQ(global.healthCurrent, health);
    // The query without a caller never acts.
    p.yspeed = 2;
    EXPECT_TRUE(tile_at(40, 8, TileCategory::bounce));
    EXPECT_EQ(p.yspeed, 2);
    // A bouncy tile as "bounce" throws the hero up.
    EXPECT_TRUE(tile_at(p, 40, 8, TileCategory::bounce));
    EXPECT_LT(p.yspeed, 0);
}

// A bouncy tile throws up a hero who falls or stands still, and one within the tolerance of
// standing still; a rising hero passes it.
TEST_F(TerrainTest, ABouncyTileThrowsUpAHeroNotRising) {
    struct Case {
        double yspeed;
        bool bounces;
    };
    for (const Case c : {Case{2, true}, Case{0, true}, Case{-0.000005, true}, Case{-0.0001, false},
                         Case{-1, false}}) {
        SCOPED_TRACE(c.yspeed);
        start({"B"});
        oPlayer& p = hero(100, 100);
        p.yspeed = c.yspeed;
        EXPECT_TRUE(tile_at(p, 8, 8, TileCategory::bounce));
        EXPECT_EQ(p.yspeed, c.bounces ? -7 : c.yspeed);
        EXPECT_EQ(instance_number<oFlyPart>(), c.bounces ? 10 : 0);
    }
}

} // namespace
} // namespace kv
