#include "bonus/level_timer.h"

#include "engine/kind.h"
#include "game/globals.h"

namespace kv {

void oLevelTimer::step() {
    if (!(global.stopTimer > 0.5)) global.levelTimer += 1;
}

static KindRegistration<oLevelTimer> reg("oLevelTimer");

}  // namespace kv
