#include "bonus/level_timer.h"

#include "engine/core/kind.h"
#include "core/globals.h"

namespace kv {

void oLevelTimer::step() {
    if (!(global.stopTimer > 0.5)) global.levelTimer += 1;
}

static KindRegistration<oLevelTimer> reg("oLevelTimer");

}  // namespace kv
