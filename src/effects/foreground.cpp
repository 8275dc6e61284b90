/*
 * Runs a white flash on two alarms that re-arm themselves for 1 step: alarm 5 raises thunderAlpha
 * by 0.1 until it is 1, then starts alarm 4, which lowers it to 0.
 */
#include "effects/foreground.h"

#include "engine/kind.h"
#include "engine/value.h"

namespace kv {

namespace {
constexpr double kFlashStep = 0.1;

KindRegistration<oForeground> reg("oForeground", [](KindBuilder<oForeground>& k) {
    k.var("foreId", &oForeground::foreId);
    k.var("thunder", &oForeground::thunder);
    k.var("thunderAlpha", &oForeground::thunderAlpha);
});
}  // namespace

void oForeground::alarm5() {
    if (!real_eq(thunderAlpha, 1)) {
        thunderAlpha += kFlashStep;
        alarm[5] = 1;
    } else {
        alarm[4] = 1;
    }
}

void oForeground::alarm4() {
    if (!real_eq(thunderAlpha, 0)) {
        thunderAlpha -= kFlashStep;
        alarm[4] = 1;
    } else {
        // Steps of 0.1 can end a hair off 0, so the exact value is stored.
        thunderAlpha = 0;
    }
}

}  // namespace kv
