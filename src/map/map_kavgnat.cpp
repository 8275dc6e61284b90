#include "map/map_kavgnat.h"

#include "engine/core/kind.h"
#include "engine/core/value.h"

namespace kv {

namespace {

constexpr int kFlyTime = 100;
constexpr float kShrink = 0.1f;

} // namespace

void oMap_kavgnat::create() {
    hspeed = 1;
    vspeed = 1;
    alarm[0] = kFlyTime;
}

// The scales stop at 0: the figure neither grows back nor turns over.
void oMap_kavgnat::alarm0() {
    if (!real_gt(image_xscale, 0)) return;
    image_xscale -= kShrink;
    image_yscale -= kShrink;
    alarm[0] = 1;
}

void oMap_kavgnat::outside_room() {
    speed = 0;
}

static KindRegistration<oMap_kavgnat> reg("oMap_kavgnat");

} // namespace kv
