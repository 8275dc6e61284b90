// The window build's run loop: an SDL window showing the application surface scaled to the
// window, keyboard and game controllers fed into the input service, sound on OpenAL.
#pragma once

#include "engine/runner/runner.h"
#include "engine/runner/world.h"

namespace kv {

// Starts the world in `start_room` and runs it at 60 steps a second until the window closes,
// the game ends, a quit signal comes (quit_signals.h) or the given number of steps is done.
// Returns the exit code.
int run_window(World& w, int start_room, const RunOptions& options);

}  // namespace kv
