/*
 * Pins down the arithmetic, text, array and random rules that engine code relies on, many of which
 * differ from plain C++. Each test builds its own values, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/core/maths.h"
#include "engine/core/random.h"
#include "engine/core/value.h"

namespace kv {
namespace {

TEST(Value, TruthEqualityAndText) {
    EXPECT_TRUE(Value(0.51).truthy());
    EXPECT_FALSE(Value(0.5).truthy());
    EXPECT_FALSE(Value("1").truthy());
    // Numbers compare with a small tolerance: a gap of 0.000009 is equal, one of 0.00002 is not.
    // The ordering helpers follow suit, so -0.000005 counts as at least 0.
    EXPECT_EQ(Value(1.0), Value(1.000009));
    EXPECT_NE(Value(1.0), Value(1.00002));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_TRUE(real_ge(-0.000005, 0));
    EXPECT_FALSE(real_lt(-0.000005, 0));
    // Whole numbers print without decimals, others with two; a negative that rounds to zero loses
    // its sign.
    struct {
        double v;
        const char* text;
    } cases[] = {{3, "3"},        {-12, "-12"},     {0.5, "0.50"},      {1.0 / 60, "0.02"},
                 {2.345, "2.35"}, {-0.001, "0.00"}, {1e9, "1000000000"}};
    for (auto& c : cases)
        EXPECT_EQ(Value(c.v).text(), c.text) << c.v;
}

TEST(Value, ArraysAreCopiedOnTheFirstWriteThroughANonOwner) {
    Value a;
    a.set(2, Value(5));
    EXPECT_EQ(a.length_1d(), 3u);
    EXPECT_EQ(a.at(0), Value(0)); // skipped entries read 0
    EXPECT_TRUE(a.at(7).is_undefined());
    Value b = a;        // shares
    a.set(0, Value(1)); // the owner writes in place: b sees it
    EXPECT_EQ(b.at(0), Value(1));
    b.set(1, Value(9)); // b does not own: it copies first
    EXPECT_EQ(a.at(1), Value(0));
    EXPECT_EQ(b.at(1), Value(9));
    Value g;
    g.set(2, 1, Value("x"));
    EXPECT_EQ(g.height_2d(), 3u);
    EXPECT_EQ(g.length_2d(2), 2u);
    EXPECT_EQ(g.length_2d(0), 0u);
}

TEST(Maths, EngineRules) {
    // Halves go to the even neighbour, and mod keeps the sign of its first argument.
    EXPECT_EQ(kv::round(12.5), 12);
    EXPECT_EQ(kv::round(13.5), 14);
    EXPECT_EQ(kv::round(-2.5), -2);
    EXPECT_EQ(mod(-10, 320), -10);
    EXPECT_EQ(mod(330, 320), 10);
    // Y grows downwards, so a point 10 above lies at 90 degrees.
    EXPECT_NEAR(point_direction(0, 0, 0, -10), 90, 1e-9);
    EXPECT_NEAR(point_direction(0, 0, -1, 0), 180, 1e-9);
    EXPECT_NEAR(lengthdir_y(2, 90), -2, 1e-9);
    // The shorter signed turn is wanted: 20, not -340.
    EXPECT_NEAR(angle_difference(10, 350), 20, 1e-9);
    EXPECT_NEAR(angle_difference(350, 10), -20, 1e-9);
    EXPECT_EQ(string_char_at("abc", 1), "a");
    EXPECT_EQ(string_char_at("abc", 4), "");
    EXPECT_EQ(string_char_at("abc", 0), "");
    EXPECT_EQ(string_upper("Kav1"), "KAV1");
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random a(42), b(42);
    bool saw_top = false;
    for (int i = 0; i < 1000; ++i) {
        double v = a.irandom(3);
        EXPECT_EQ(v, b.irandom(3));
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 3);
        saw_top |= v == 3;
        double r = a.irandom_range(5, 2);
        // The draw is thrown away to keep b in step with a for the next comparison. The bounds are
        // given in reverse on purpose.
        b.irandom_range(5, 2);
        EXPECT_GE(r, 2);
        EXPECT_LE(r, 5);
    }
    EXPECT_TRUE(saw_top);
}

} // namespace
} // namespace kv
