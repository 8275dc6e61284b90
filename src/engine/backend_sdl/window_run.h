// The window build's run loop: an SDL window showing the application surface scaled to the
// window, keyboard and game controllers fed into the input service, sound on OpenAL.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/runner/runner.h"
#include "engine/runner/world.h"

namespace kv {

// Reads the game's data and readies the world: gives the room to start in, or nothing when the
// game cannot start (having said why).
using WorldLoad = std::function<std::optional<int>()>;

// Starts SDL, runs `load` while the sound device opens, starts the world in the room it gives,
// opens the window and runs the world at 60 steps a second until the window closes, the game
// ends, a quit signal comes (quit_signals.h) or the given number of steps is done. Returns the
// exit code: 1 when the window cannot open or `load` gave nothing.
int run_window(World& w, const WorldLoad& load, const RunOptions& options);

// Whether SDL's video driver `driver` shows a window: any but those that show none (offscreen,
// dummy), unless `asked` (SDL_VIDEODRIVER, null when unset) names it.
bool video_driver_shows_window(std::string_view driver, const char* asked);

// The milliseconds the run loop waits for an event when a step is due every `step_time` seconds
// and `lag` seconds have passed towards the next: until it is due, rounded up, so that the wait
// ends when the step is due and not a little before it (a turn of the loop that would find it
// not yet due and wait again); 0 when it is due already.
int step_wait_ms(double step_time, double lag);

} // namespace kv
