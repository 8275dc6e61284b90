// Hooks: a lower layer's call reaches the function a higher layer set, whenever the setting ran,
// and a call with nothing set stops the program naming the hook rather than jumping nowhere.
#include "engine/core/hook.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

constinit Hook<int(int, int)> add_hook{"add_hook"};
int add(int a, int b) {
    return a + b;
}
const HookSetting set_add(add_hook, add);

constinit Hook<void()> unset_hook{"unset_hook"};

TEST(Hook, ACallReachesTheFunctionSetAtStartUp) {
    EXPECT_EQ(add_hook(2, 3), 5);
}

TEST(HookDeathTest, ACallWithNothingSetStopsNamingTheHook) {
    EXPECT_DEATH(unset_hook(), "unset_hook was called, but nothing linked in provides it");
}

} // namespace
} // namespace kv
