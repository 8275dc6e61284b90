#include "save/best_times.h"

#include <cmath>

#include "core/globals.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace kv {

void save_leveltime(double level) {
    global.stopTimer = 1;
    // The id comes from room settings (an exit sign's `completed`).
    if (!(level >= 0 && level < kLevelCount && level == std::floor(level))) {
        show_debug_message("save_leveltime: no level " + real_text(level) + "; no time kept");
        return;
    }
    double& best = global.levelTime[static_cast<size_t>(level)];
    if (real_lt(global.levelTimer, best) || real_eq(best, 0)) best = global.levelTimer;
}

} // namespace kv
