// The window's size within the display: the asked scale when it fits, else the largest whole
// scale that does, with one log line.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runner/window.h"

namespace kv {
namespace {

TEST(WindowFit, TheLargestScaleThatFitsTheUsableArea) {
    struct Case {
        int scale, base_w, base_h, area_w, area_h, chosen;
    } cases[] = {
        // clang-format off
        {3, 480, 270, 1280, 960, 2},   // 1440 x 810 is too wide
        {3, 480, 270, 1024, 768, 2},
        {4, 480, 270, 1920, 1080, 4},  // exactly the area
        {4, 480, 270, 1920, 1079, 3},  // one row short
        {4, 320, 240, 1280, 1024, 4},
        {4, 320, 240, 1366, 738, 3},   // too tall
        {2, 480, 270, 800, 600, 1},
        {2, 480, 270, 400, 200, 1},    // not even the view fits: the view all the same
        {1, 480, 270, 400, 200, 1},
        {8, 480, 270, 3840, 2160, 8},
        {8, 480, 270, 3840, 2000, 7},
        {3, 480, 270, 0, 0, 3},        // no display: any size
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_fit_scale(c.scale, c.base_w, c.base_h, c.area_w, c.area_h), c.chosen)
            << c.scale << " x " << c.base_w << " x " << c.base_h << " in " << c.area_w << " x "
            << c.area_h;
}

TEST(WindowFit, AWindowBroughtDownIsLoggedOnce) {
    window_set_usable_area(1280, 960);
    debug_log_clear();
    window_set_scaled_size(480, 270, 2);
    EXPECT_EQ(window_get_width(), 960);
    EXPECT_EQ(window_get_height(), 540);
    EXPECT_TRUE(debug_log_lines().empty());

    window_set_scaled_size(480, 270, 3);
    EXPECT_EQ(window_get_width(), 960);
    EXPECT_EQ(window_get_height(), 540);
    ASSERT_EQ(debug_log_lines().size(), 1u);
    EXPECT_EQ(debug_log_lines()[0], "The window of 1440 x 810 does not fit the display's usable "
                                    "area of 1280 x 960; it is made 960 x 540 "
                                    "(scale 2)");

    window_set_usable_area(0, 0);
    window_set_scaled_size(480, 270, 3);
    EXPECT_EQ(window_get_width(), 1440);
}

} // namespace
} // namespace kv
