// How long the window's run loop waits for an event between its steps, and which video drivers
// it takes for a window.
#include "engine/backend_sdl/window_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace kv {
namespace {

// Sets (or, given null, unsets) an environment variable while it lives, then puts it back.
class SetEnv {
  public:
    SetEnv(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~SetEnv() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> was_;
};

// At 60 steps a second the loop waits until the next step is due, whole milliseconds rounded
// up so that it wakes when the step is due, not just before it.
TEST(WindowRun, TheLoopWaitsUntilTheNextStepIsDue) {
    const double step = 1.0 / World::room_speed;
    const struct {
        double lag;
        int wait;
    } cases[] = {
        {0, 17},            // a step just run: the whole frame
        {step / 2, 9},      // half way to the next
        {step - 0.0025, 3}, // two and a half milliseconds to go
        {step - 0.0005, 1}, // less than one: one
        {step, 0},          // due now: no wait
        {step + 0.004, 0},  // the steps and the frame took longer than a frame
    };
    for (const auto& c : cases)
        EXPECT_EQ(step_wait_ms(step, c.lag), c.wait) << "lag " << c.lag;
}

// The loop itself steps a frame apart: with SDL's driver of no display, asked for by name, the
// steps of a run come one at a time, most of them a frame after the one before. A loop that
// waited longer between them would catch up in bursts, most steps right after another.
TEST(WindowRun, TheLoopStepsAFrameApart) {
    const SetEnv video("SDL_VIDEODRIVER", "dummy"), sound("ALSOFT_DRIVERS", "null");
    World w;
    std::vector<std::chrono::steady_clock::time_point> steps;
    w.hooks.after_step.set([&steps] { steps.push_back(std::chrono::steady_clock::now()); });
    RunOptions options;
    options.steps = 31;
    ASSERT_EQ(run_window(
                  w, [] { return std::optional<int>(0); }, options),
              0);
    ASSERT_GE(steps.size(), 31u);
    std::vector<double> gaps;
    for (size_t i = 1; i < steps.size(); ++i)
        gaps.push_back(std::chrono::duration<double, std::milli>(steps[i] - steps[i - 1]).count());
    std::nth_element(gaps.begin(), gaps.begin() + 15, gaps.end());
    const double frame_ms = 1000.0 / World::room_speed;
    EXPECT_GT(gaps[15], frame_ms / 2);
    EXPECT_LT(gaps[15], frame_ms * 2);
}

// With no display to open and no driver named, SDL falls back to one that shows nothing (or to
// none): the run stops before its first step and says so, rather than play unseen.
TEST(WindowRun, AWindowThatCannotShowStopsTheRun) {
    const SetEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        video("SDL_VIDEODRIVER", nullptr), sound("ALSOFT_DRIVERS", "null");
    World w;
    int steps = 0;
    w.hooks.after_step.set([&steps] { ++steps; });
    RunOptions options;
    options.steps = 1;
    EXPECT_EQ(run_window(
                  w, [] { return std::optional<int>(0); }, options),
              1);
    EXPECT_EQ(steps, 0);
}

// A window is asked for: a driver that shows none stands for it only when asked for by name.
TEST(WindowRun, ADriverThatShowsNoWindowIsTakenOnlyWhenNamed) {
    const struct {
        const char* driver;
        const char* asked;
        bool shows;
    } cases[] = {
        {"x11", nullptr, true},
        {"wayland", "wayland", true},
        {"offscreen", nullptr, false},
        {"dummy", nullptr, false},
        {"dummy", "x11", false},
        {"dummy", "dummy", true},
        {"offscreen", "x11,offscreen", true},
        {"dummy", "dummyx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(video_driver_shows_window(c.driver, c.asked), c.shows)
            << c.driver << " asked " << (c.asked ? c.asked : "(unset)");
}

} // namespace
} // namespace kv
