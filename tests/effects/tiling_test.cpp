// The tiling scripts and the band positions, against the worked examples of their rules.
#include "effects/tiling.h"
#include "effects_world.h"
#include "engine/core/log.h"
#include "ids/sprites.h"

namespace kv {
namespace {

using test::EffectsWorld;

constexpr int kWide = spr_back_wide;     // 480 by 288
constexpr int kNarrow = spr_back_narrow; // 320 by 288
constexpr int kTall = 1144;              // 480 by 360

// Tests the scripts through the draw calls they make: nothing has to be rendered, and positions
// are read back from the recorded arguments.
class TilingTest : public EffectsWorld {
  protected:
    // Clears first and records only while fn runs, so calls made by the room setup or an earlier
    // recording never enter the counts. The list is returned by value and stays valid when the
    // next recording clears the shared one.
    std::vector<DrawCall> record(const std::function<void()>& fn) {
        draw_record_clear();
        draw_record_enable(true);
        fn();
        draw_record_enable(false);
        return draw_record();
    }
    // Pulls one argument out of every call, in drawing order. For the sprite calls used here index
    // 2 is x and index 3 is y.
    static std::vector<double> arg(const std::vector<DrawCall>& calls, size_t i) {
        std::vector<double> out;
        for (const DrawCall& c : calls)
            out.push_back(c.args[i]);
        return out;
    }
};

TEST_F(TilingTest, HorizontalBandCoversTheViewFromOneCopyBeforeItsPhase) {
    enter_room(4000, 270);
    camera_set_view_pos(view_camera0, 1000, 0);
    auto calls = record([] { draw_tiled_horizontal(kWide, 2.7, 1000 / 1.2, 40, 0.5); });
    ASSERT_EQ(calls.size(), 6u); // n = 1000/480 + 1 + 1 = 4.083: i from -1 to 4
    // The position 833.33 is wrapped by the sprite's width to 353.33, and copy i stands at 353.33
    // + 480 * i.
    const double phase = 1000 / 1.2 - 480;
    for (size_t i = 0; i < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        EXPECT_EQ(c.function, "draw_sprite_ext");
        EXPECT_EQ(c.args[0], kWide);
        EXPECT_EQ(c.args[1], 2); // truncated
        // The loop's index 0 is copy -1, hence the minus 1: call 0 stands at 353.33 - 480 =
        // -126.67 and call 5, copy 4, at 2273.33.
        EXPECT_NEAR(c.args[2], phase + 480.0 * (static_cast<double>(i) - 1), 0.01);
        EXPECT_EQ(c.args[3], 40);
        EXPECT_FLOAT_EQ(static_cast<float>(c.args[8]), 0.5f);
    }
    EXPECT_NEAR(calls[0].args[2], -126.67, 0.01);
    EXPECT_NEAR(calls[5].args[2], 2273.33, 0.01);
}

TEST_F(TilingTest, NegativePhaseKeepsItsSignAndABoundMetExactlyEndsTheLoop) {
    enter_room(4000, 270);
    camera_set_view_pos(view_camera0, 0, 0);
    // The remainder of -10 by 320 stays -10. Wrapped to a positive 310 instead, the copies would
    // start at -10 and end at 950.
    auto calls = record([] { draw_tiled_horizontal(kNarrow, 0, -10, 0, 1); });
    // n = 0 + 480/320 + 1 = 2.5: i = -1, 0, 1, 2.
    EXPECT_EQ(arg(calls, 2), (std::vector<double>{-330, -10, 310, 630}));
    // cx 160: n = 0.5 + 1.5 + 1 = 3 exactly, so i = 3 is not drawn.
    camera_set_view_pos(view_camera0, 160, 0);
    // An inclusive bound would add a fifth copy at 960. The one at 640 already begins at the right
    // edge of the view, which spans 160 to 640.
    calls = record([] { draw_tiled_horizontal(kNarrow, 0, 0, 0, 1); });
    EXPECT_EQ(arg(calls, 2), (std::vector<double>{-320, 0, 320, 640}));
}

TEST_F(TilingTest, VerticalColumnAndCopiesOverTheViewColumnByColumn) {
    enter_room(1000, 1000);
    camera_set_view_pos(view_camera0, 0, 300);
    // 300 / 1.2 = 250 is less than the height 288, so wrapping leaves it alone and the first copy
    // stands at 250 - 288 = -38.
    auto calls = record([] { draw_tiled_vertical(kWide, 1, 12, 300 / 1.2); });
    // h 288: n = 300/288 + 270/288 + 1 = 2.98: j = -1 to 2; drawn with draw_sprite.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].function, "draw_sprite");
    // The parentheses matter: they build four elements of 12, while braces would build the two
    // elements 4 and 12.
    EXPECT_EQ(arg(calls, 2), (std::vector<double>(4, 12)));
    EXPECT_EQ(arg(calls, 3), (std::vector<double>{250 - 288, 250, 250 + 288, 250 + 576}));

    camera_set_view_pos(view_camera0, 500, 300);
    calls = record([] { draw_tiled(kNarrow, 0, 100, -20, 0.25); });
    // nx = 480/320 + 500/320 + 1 = 4.06 (i -1 to 4), ny = 300/288 + 270/288 + 1 = 2.98 (j -1 to 2).
    ASSERT_EQ(calls.size(), 24u);
    for (size_t k = 0; k < calls.size(); ++k) {
        // The rows run fastest, four to a column, so k / 4 is the column and k % 4 the row: k = 5
        // is copy (0, 0) at (100, -20). The 1 is subtracted after the cast because k is unsigned
        // and would wrap below zero.
        const double i = static_cast<double>(k / 4) - 1, j = static_cast<double>(k % 4) - 1;
        EXPECT_NEAR(calls[k].args[2], 100 + 320 * i, 1e-3) << k;
        EXPECT_NEAR(calls[k].args[3], -20 + 288 * j, 1e-3) << k;
        EXPECT_FLOAT_EQ(static_cast<float>(calls[k].args[8]), 0.25f);
    }
}

TEST_F(TilingTest, WithViewsDisabledBandsCoverTheRoomAndTheFullTilingDrawsNothing) {
    enter_room(1000, 600);
    w().view_enabled = false;
    camera_set_view_pos(view_camera0, 700, 300); // no longer counts
    // 1000/480 + 1 = 3.08: i -1 to 3; 600/288 + 1 = 3.08: j -1 to 3.
    EXPECT_EQ(record([] { draw_tiled_horizontal(kWide, 0, 0, 0, 1); }).size(), 5u);
    EXPECT_EQ(record([] { draw_tiled_vertical(kWide, 0, 0, 0); }).size(), 5u);
    EXPECT_TRUE(record([] { draw_tiled(kWide, 0, 0, 0, 1); }).empty());
}

TEST_F(TilingTest, ASpriteWithoutSizeDrawsNothingAndIsLoggedOnce) {
    enter_room(1000, 600);
    for (double spr : {-1.0, 99999.0}) {
        // Cleared for each sprite, so that the count below covers this pass alone.
        debug_log_clear();
        auto calls = record([spr] {
            draw_tiled_horizontal(spr, 0, 0, 0, 1);
            draw_tiled_horizontal(spr, 0, 0, 0, 1);
            draw_tiled_vertical(spr, 0, 0, 0);
            draw_tiled(spr, 0, 0, 0, 1);
        });
        EXPECT_TRUE(calls.empty()) << spr;
        auto lines = debug_log_lines();
        // Four calls give three lines, because the second horizontal call with the same sprite
        // adds none.
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("no size") != std::string::npos; }),
                  3)
            << spr; // one for each script
    }
}

TEST_F(TilingTest, BandPositionsFollowTheCameraDownTheRoom) {
    // The room is exactly as large as the view, so the camera has no way to travel and a ratio
    // over that distance would divide by zero.
    enter_room(480, 270);
    camera_set_view_pos(view_camera0, 0, 0);
    EXPECT_EQ(get_backdes(0, 288), 0);
    camera_set_view_pos(view_camera0, 0, -40);
    EXPECT_EQ(get_backdes(0, 288), -40); // a room no higher than the band: the view's top
    EXPECT_EQ(get_backdeshor(0, 480), 0);

    enter_room(2000, 1000);
    struct Case {
        double cy, offset, height, expected;
    };
    // The expected values follow (cy + offset) * (room - band) / (room - view). With band 288 that
    // is 712 / 730, so cy 365 gives 356, and at cy 730 the band ends at 712 + 288 = 1000, the
    // room's bottom. The offset is scaled too: 16 becomes about 15.6.
    for (Case c : {Case{0, 0, 288, 0}, Case{730, 0, 288, 712}, Case{365, 0, 288, 356},
                   Case{0, 16, 288, 16 * 712.0 / 730}, Case{730, 0, 360, 640}}) {
        camera_set_view_pos(view_camera0, 0, static_cast<float>(c.cy));
        EXPECT_NEAR(get_backdes(c.offset, c.height), c.expected, 1e-9) << c.cy << " " << c.offset;
    }
    camera_set_view_pos(view_camera0, 1520, 0);
    EXPECT_NEAR(get_backdeshor(0, 480), 1520.0 * 1520 / 1520, 1e-9); // at the right end: 2000 - 480
    EXPECT_EQ(sprites_load_canvasburg(), 0);
}

} // namespace
} // namespace kv
