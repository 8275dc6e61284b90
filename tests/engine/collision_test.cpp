// Bounding boxes and the collision functions' edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/collision/bbox.h"
#include "engine/runner/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

struct tBox : Instance {};
KindRegistration<tBox> reg_tBox("tBox", [](auto& k) {
    k.props({9200, test::spr_box, -1, 0, false, true, false});
});
struct tBoxChild : tBox {};
KindRegistration<tBoxChild, tBox> reg_tBoxChild("tBoxChild", [](auto& k) {
    k.props({9201, test::spr_box, -1, 0, false, true, false});
});
struct tToucher : Instance {
    int touches = 0;
    void on_box(tBox&) { ++touches; }
};
KindRegistration<tToucher> reg_tToucher("tToucher", [](KindBuilder<tToucher>& k) {
    k.props({9202, test::spr_box, -1, 0, false, true, false});
    k.collision<tBox>(&tToucher::on_box);
});

class CollisionTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_kinds(); }
};

TEST_F(CollisionTest, BoundingBoxFollowsPositionScaleAndMask) {
    World w;
    w.start(0);
    auto* b = instance_create_layer<tBox>(10, 20, "Instances");
    EXPECT_EQ(b->bbox_left(), 10);
    EXPECT_EQ(b->bbox_right(), 25);
    EXPECT_EQ(b->bbox_bottom(), 35);
    b->x = 10.4f; // pixel centres decide the whole-pixel box
    EXPECT_EQ(b->bbox_left(), 10);
    b->x = 10.6f;
    EXPECT_EQ(b->bbox_left(), 11);
    b->x = 10;
    b->image_xscale = -1; // mirrored about the origin
    EXPECT_EQ(b->bbox_left(), -6);
    EXPECT_EQ(b->bbox_right(), 9);
    b->image_xscale = 0.5f;
    EXPECT_EQ(b->bbox_right(), 17);
    b->sprite_index = -1;
    EXPECT_FALSE(b->has_mask());
    b->mask_index = test::spr_box;
    EXPECT_TRUE(b->has_mask());
    // A mask no sprite has is no mask, the instance's sprite or not: it meets things at the pixel
    // it stands on.
    b->sprite_index = test::spr_box;
    b->mask_index = 9999;
    EXPECT_FALSE(b->has_mask());
    EXPECT_EQ(b->bbox_left(), 10);
    EXPECT_EQ(b->bbox_right(), 10);
}

// Edges stay within 2^30 either way, so that an edge plus a size or a pixel is still an int.
TEST_F(CollisionTest, BoxesOfHugeScalesAndPositionsClampWithinTwoToTheThirty) {
    World w;
    w.start(0);
    auto* b = instance_create_layer<tBox>(0, 0, "Instances");
    constexpr int kMax = 1 << 30, kMin = -kMax;
    b->image_xscale = 1e30f;
    b->image_yscale = -1e30f;
    EXPECT_EQ(b->bbox_left(), 0);
    EXPECT_EQ(b->bbox_right(), kMax - 1);
    EXPECT_EQ(b->bbox_top(), kMin);
    EXPECT_EQ(b->bbox_bottom(), 0 - 1);
    b->image_xscale = b->image_yscale = 1;
    b->x = -3e38f;
    b->y = 3e38f;
    EXPECT_EQ(b->bbox_left(), kMin);
    EXPECT_EQ(b->bbox_right(), kMin);
    EXPECT_EQ(b->bbox_top(), kMax);
    EXPECT_EQ(b->bbox_bottom(), kMax);
}

// A coordinate's pixel is its floor, within 2^30 either way, 0 for what is not a number.
TEST_F(CollisionTest, PixelsOfCoordinatesAreTheirFloorsClamped) {
    constexpr double kMax = 1 << 30, inf = std::numeric_limits<double>::infinity();
    const double values[] = {0,          -0.0,        0.5,      -0.5,        1,
                             -1,         2.999,       -2.001,   1e-300,      -1e-300,
                             123456.75,  -123456.75,  kMax - 1, kMax - 0.5,  kMax,
                             kMax + 0.5, -kMax + 0.5, -kMax,    -kMax - 0.5, -kMax - 1,
                             3e9,        -3e9,        inf,      -inf,        std::nan("")};
    for (double v : values) {
        SCOPED_TRACE(v);
        const double f = std::isnan(v) ? 0 : std::clamp(std::floor(v), -kMax, kMax);
        EXPECT_EQ(floor_pixel(v), static_cast<int>(f));
    }
}

TEST_F(CollisionTest, RectangleCornersInEitherOrderAndBothEdgesCount) {
    World w;
    w.start(0);
    auto* b = instance_create_layer<tBox>(10, 10, "Instances"); // covers 10..25
    struct Case {
        double x1, y1, x2, y2;
        bool hit;
    };
    const Case cases[] = {
        {25, 25, 30, 30, true},                              // last pixel
        {26, 10, 30, 12, false},                             // just past the last
        {30, 30, 25, 25, true},                              // corners swapped
        {0, 0, 10, 10, true},                                // max on the first pixel
        {0, 0, 9.9, 9.9, false}, {25.9, 12, 25.9, 12, true}, // a point inside the last column
        {17, 17, 17, 17, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        EXPECT_EQ(collision_rectangle<tBox>(c.x1, c.y1, c.x2, c.y2, nullptr) != nullptr, c.hit);
    }
    EXPECT_EQ(collision_rectangle<tBox>(10, 10, 20, 20, b), nullptr); // caller excluded
}

TEST_F(CollisionTest, PlaceMeetingCoversDescendantsAndExcludesTheCaller) {
    World w;
    w.start(0);
    auto* me = instance_create_layer<tBox>(0, 0, "Instances");
    EXPECT_FALSE(me->place_meeting<tBox>(0, 0));
    auto* child = instance_create_layer<tBoxChild>(32, 0, "Instances");
    EXPECT_FALSE(me->place_meeting<tBox>(16, 0));   // 16..31 against 32..47: side by side
    EXPECT_TRUE(me->place_meeting<tBox>(16.6f, 0)); // 17..32: one column shared
    EXPECT_EQ(me->instance_place<tBox>(17, 0), child);
    EXPECT_TRUE(position_meeting<tBox>(32, 15.9));
    EXPECT_FALSE(position_meeting<tBox>(48, 0));
    EXPECT_EQ(instance_position<tBoxChild>(40, 8), child);
}

TEST_F(CollisionTest, CircleAndLineAgainstBoxes) {
    World w;
    w.start(0);
    auto* b = instance_create_layer<tBox>(100, 100, "Instances"); // 100..115
    EXPECT_EQ(collision_circle<tBox>(90, 108, 10, nullptr), b);
    EXPECT_EQ(collision_circle<tBox>(89, 108, 10, nullptr), nullptr);
    EXPECT_EQ(collision_line<tBox>(108, 0, 108, 200, nullptr), b);
    EXPECT_EQ(collision_line<tBox>(90, 90, 99, 99, nullptr), nullptr);
    EXPECT_EQ(collision_line<tBox>(0, 0, 200, 200, nullptr), b);
    EXPECT_NEAR(b->distance_to_point(90, 108), 10, 1e-9);
    EXPECT_EQ(b->distance_to_point(105, 105), 0);
}

TEST_F(CollisionTest, ALineMeetsABoxAsTheRectangleWithItsCornersDoesAtEveryEdge) {
    World w;
    w.start(0);
    auto* b = instance_create_layer<tBox>(32, 32, "Instances"); // covers 32..47 both ways
    struct Case {
        double x1, y1, x2, y2;
        bool hit;
    };
    const Case straight[] = {
        {40, 48, 40, 60, false},  // starts one row past the last, going down
        {40, 60, 40, 48, false},  // ends there, coming up
        {48, 40, 60, 40, false},  // one column past the last, going right
        {60, 40, 48, 40, false},  // ends there, coming left
        {40, 47.5, 40, 60, true}, // starts inside the last row
        {47.9, 40, 60, 40, true},  {40, 20, 40, 32, true},  // ends on the first row
        {40, 32, 40, 20, true},    {20, 40, 32, 40, true},  // ends on the first column
        {20, 40, 31.9, 40, false}, {48, 20, 48, 60, false}, // runs along the column past the last
        {32, 20, 32, 60, true},                             // runs along the first column
        {20, 48, 60, 48, false},   {48, 48, 48, 48, false}, // a point at the far corner
        {32, 32, 32, 32, true},                             // a point at the near corner
    };
    for (const auto& c : straight) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        EXPECT_EQ(collision_line<tBox>(c.x1, c.y1, c.x2, c.y2, nullptr), c.hit ? b : nullptr);
        EXPECT_EQ(collision_rectangle<tBox>(c.x1, c.y1, c.x2, c.y2, nullptr), c.hit ? b : nullptr);
    }
    const Case slanted[] = {
        {40, 60, 60, 40, false}, // passes the far corner on the outside
        {44, 52, 52, 44, false}, // touches the far corner (48, 48) only
        {40, 52, 52, 40, true},  // cuts the far corner
        {20, 50, 50, 20, true},  // cuts the near corner
        {20, 44, 44, 20, true},  // touches the near corner (32, 32) only
        {20, 40, 40, 20, false}, // passes the near corner on the outside
    };
    for (const auto& c : slanted) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        EXPECT_EQ(collision_line<tBox>(c.x1, c.y1, c.x2, c.y2, nullptr), c.hit ? b : nullptr);
    }
}

TEST_F(CollisionTest, CollisionEventsRunEveryStepWhileOverlapping) {
    World w;
    w.start(0);
    auto* t = instance_create_layer<tToucher>(0, 0, "Instances");
    instance_create_layer<tBoxChild>(10, 10, "Instances");
    w.run_steps(3);
    EXPECT_EQ(t->touches, 3);
    t->x = 100;
    w.run_step();
    EXPECT_EQ(t->touches, 3);
}

TEST_F(CollisionTest, TileQueriesAndCellEdges) {
    World w;
    w.hooks.room_source.set([](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        r.layers.push_back(tile_layer_from_text("Collision", {"..#", "#.."}, {{'#', 1}}));
        return r;
    });
    w.start(0);
    int map = layer_tilemap_get_id("collision"); // names match case-insensitively
    ASSERT_GE(map, 0);
    EXPECT_EQ(tilemap_get_at_pixel(map, 32, 0), 1); // an edge pixel belongs to the cell right of it
    EXPECT_EQ(tilemap_get_at_pixel(map, 31.9, 0), 0);
    EXPECT_EQ(tilemap_get_at_pixel(map, 0, 16), 1);
    EXPECT_EQ(tilemap_get_at_pixel(map, -0.5, 0), -1); // outside the map
    EXPECT_EQ(tilemap_get_at_pixel(map, 48, 0), -1);
    EXPECT_EQ(tilemap_get_cell_x_at_pixel(map, 47.9, 0), 2);
    EXPECT_EQ(tilemap_get_cell_y_at_pixel(map, 0, -1), -1);
    // Far past any map: 2^24 cells either way, outside the map, and cells whose pixels (the cell
    // times its size) and neighbours are still whole numbers.
    EXPECT_EQ(tilemap_get_at_pixel(map, 1e12, 0), -1);
    EXPECT_EQ(tilemap_get_at_pixel(map, 0, -1e30), -1);
    EXPECT_EQ(tilemap_get_cell_x_at_pixel(map, 1e12, 0), 16777216);
    EXPECT_EQ(tilemap_get_cell_x_at_pixel(map, -1e12, 0), -16777216);
    EXPECT_EQ(tilemap_get_cell_y_at_pixel(map, 0, std::nan("")), 0);
}

} // namespace
} // namespace kv
