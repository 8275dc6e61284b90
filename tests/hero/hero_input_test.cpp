// The hero's reading of its bindings: a binding that is no whole code in range binds nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "hero/hero_input.h"

namespace kv {
namespace {

TEST(HeroInput, BindingsOutsideTheIntegersBindNothing) {
    const std::pair<double, int> cases[] = {
        {90, 90},     {32769, 32769},     {37.9, 37},         {1e300, -1},
        {-1e300, -1}, {2147483648.0, -1}, {std::nan(""), -1},
    };
    for (const auto& [binding, code] : cases)
        EXPECT_EQ(hero_input::code(binding), code) << binding;
    input() = Input();
    input().key_down(vk_left);
    input().poll();
    EXPECT_TRUE(hero_input::key_held(vk_left));
    EXPECT_FALSE(hero_input::key_held(1e300));
    EXPECT_FALSE(hero_input::button_held(std::nan("")));
    input() = Input();
}

} // namespace
} // namespace kv
