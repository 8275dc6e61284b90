// Running a world step by step until something holds.
#pragma once

#include <functional>

#include "engine/runner/world.h"

namespace kv::test {

// Runs one step of `world` and then asks `done`, at most `limit` times. Returns the number of
// steps after which `done` first held (1 or more), or -1 when it held after none of them. What
// holds before the first step does not count: a test that takes the state as it stands asks
// `done` itself first.
int step_until(World& world, const std::function<bool()>& done, int limit = 2000);

} // namespace kv::test
