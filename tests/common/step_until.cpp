/*
 * Advances a world one step at a time, testing a condition after each.
 */
#include "common/step_until.h"

namespace kv::test {

int step_until(World& world, const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        world.run_steps(1);
        if (done()) return i;
    }
    return -1;
}

} // namespace kv::test
