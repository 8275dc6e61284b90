// Hooks: a lower layer's call reaches the function a higher layer set, whenever the setting ran;
// a call with nothing set stops the program naming the hook rather than jumping nowhere, and a
// second setting stops it rather than replacing the first, whichever file's start-up runs last.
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

int subtract(int a, int b) {
    return a - b;
}

TEST(HookDeathTest, ACallWithNothingSetOrASecondSettingStopsNamingTheHook) {
    EXPECT_DEATH(unset_hook(), "unset_hook used, but nothing linked in gives it");
    EXPECT_DEATH((HookSetting{add_hook, subtract}), "add_hook given twice");
}

} // namespace
} // namespace kv
