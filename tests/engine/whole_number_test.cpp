// The checked conversion of outside numbers to integers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/maths.h"
#include "engine/core/whole_number.h"

namespace kv {
namespace {

// The fraction is dropped towards zero before the range is judged, so 2147483647.9 still fits an
// int while 2147483648.0 does not. Out of range, whole_number gives nullopt and the clamped form
// gives the nearest bound, or 0 for NaN.
TEST(WholeNumber, TruncatesWithinRangeAndRefusesEverythingElse) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        std::optional<int> whole;
        int clamped;
    } cases[] = {
        {37.9, 37, 37},
        {-5.5, -5, -5},
        {2147483647.9, 2147483647, 2147483647},
        {-2147483648.9, -2147483647 - 1, -2147483647 - 1},
        {2147483648.0, std::nullopt, 2147483647},
        {-2147483649.0, std::nullopt, -2147483647 - 1},
        {1e300, std::nullopt, 2147483647},
        {-inf, std::nullopt, -2147483647 - 1},
        {nan, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whole_number<int>(c.v), c.whole) << c.v;
        EXPECT_EQ(clamped_whole_number<int>(c.v), c.clamped) << c.v;
    }
    // This is 2^64 - 2048, the largest double below 2^64; the next one up must be refused.
    EXPECT_EQ(whole_number<uint64_t>(18446744073709549568.0), 18446744073709549568u);
    EXPECT_EQ(whole_number<uint64_t>(18446744073709551616.0), std::nullopt);
    EXPECT_EQ(whole_number<uint64_t>(-0.5), 0u);
    EXPECT_EQ(whole_number<uint64_t>(-1), std::nullopt);
    EXPECT_EQ(whole_number<int64_t>(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    // The largest int64_t has no exact double and rounds up to 2^63, so a limit check made with <=
    // against that rounded value would wrongly accept this number.
    EXPECT_EQ(whole_number<int64_t>(9223372036854775808.0), std::nullopt);
}

// Values a damaged save slot can hold, as a skin of a table of 24 and as a pip count of at most
// 64; and the real clamp of the same value to 0..5.
TEST(WholeNumber, NastyRealsComeOutInsideTheRangeAsked) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        int skin, pips;
        double real;
    } cases[] = {
        {nan, 0, 0, 0},     {-nan, 0, 0, 0},   {inf, 23, 64, 5},  {-inf, 0, 0, 0},
        {1e300, 23, 64, 5}, {-1e300, 0, 0, 0}, {1e7, 23, 64, 5},  {3.9, 3, 3, 3.9},
        {-0.5, 0, 0, 0},    {-7, 0, 0, 0},     {17.2, 17, 17, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clamped_whole_number<int>(c.v, 0, 23), c.skin) << c.v;
        EXPECT_EQ(clamped_whole_number<int>(c.v, 0, 64), c.pips) << c.v;
        // NaN equals nothing, itself included, so expecting 0 fails if clamp lets NaN through.
        // Unlike the whole-number forms, clamp keeps the fraction: 3.9 stays 3.9 here but gives 3
        // above.
        EXPECT_EQ(clamp(c.v, 0, 5), c.real) << c.v;
    }
}

} // namespace
} // namespace kv
