// How long the window's run loop waits for an event between its steps.
#include "engine/backend_sdl/window_run.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// At 60 steps a second the loop waits until the next step is due, whole milliseconds rounded
// down so that it never waits past it, and at least one so that it does not spin.
TEST(WindowRun, TheLoopWaitsUntilTheNextStepIsDue) {
    const double step = 1.0 / World::room_speed;
    const struct {
        double lag;
        int wait;
    } cases[] = {
        {0, 16},            // a step just run: most of a frame
        {step / 2, 8},      // half way to the next
        {step - 0.0025, 2}, // two and a half milliseconds to go
        {step - 0.0005, 1}, // less than one: one
        {step, 1},          // due now (the steps run first): one
    };
    for (const auto& c : cases)
        EXPECT_EQ(step_wait_ms(step, c.lag), c.wait) << "lag " << c.lag;
}

} // namespace
} // namespace kv
