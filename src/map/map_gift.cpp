/*
 * Sets the gift's frame and visibility from the global story state on room entry, and runs a
 * sparkle alarm that keeps itself going once it is armed from elsewhere.
 */
#include "map/map_gift.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr double kSparkleDepth = -11;
constexpr double kSparkleNear = 2, kSparkleFar = 32;

} // namespace

void oMap_gift::create() {
    image_speed = 0;
    image_index = 0;
}

// Two independent tests: a completed game hides the gift whatever its frame.
void oMap_gift::room_start() {
    if (real_eq(global.chaosevent, 2)) image_index = 1;
    if (global.gamecompleted > 0.5) visible = false;
}

// Re-arms itself, so the sparkling lasts until the alarm is cleared from outside. An angle of 90
// and a radius of 10 put a sparkle 10 pixels above the gift's position.
void oMap_gift::alarm0() {
    const double d = irandom_range(0, 360), r = irandom_range(kSparkleNear, kSparkleFar);
    effect(x + lengthdir_x(r, d), y + lengthdir_y(r, d), spr_fx_map_gift_sparkle, kSparkleDepth, 1);
    alarm[0] = 1;
}

static KindRegistration<oMap_gift> reg("oMap_gift");

} // namespace kv
