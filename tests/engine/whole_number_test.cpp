// The checked conversion of outside numbers to integers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/whole_number.h"

namespace kv {
namespace {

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
    EXPECT_EQ(whole_number<uint64_t>(18446744073709549568.0), 18446744073709549568u);
    EXPECT_EQ(whole_number<uint64_t>(18446744073709551616.0), std::nullopt);
    EXPECT_EQ(whole_number<uint64_t>(-0.5), 0u);
    EXPECT_EQ(whole_number<uint64_t>(-1), std::nullopt);
    EXPECT_EQ(whole_number<int64_t>(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(whole_number<int64_t>(9223372036854775808.0), std::nullopt);
}

}  // namespace
}  // namespace kv
