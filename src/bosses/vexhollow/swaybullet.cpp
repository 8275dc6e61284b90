// The swaying bullet: its maker gives it its speeds; it only pulls back towards the height it
// was fired at, so it weaves about it. It hurts the hero on contact and flies on, and goes only
// once past the left edge: a bullet leaving by another side flies on until the room ends.
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"

namespace kv {

using namespace vexhollow;

namespace {
constexpr int kTrailEvery = 3;
constexpr float kPull = 0.2f;
KindRegistration<oSwaybullet> reg("oSwaybullet");
} // namespace

void oSwaybullet::create() {
    image_speed = 1;
    image_index = 0;
    alarm[0] = kTrailEvery;
}

void oSwaybullet::alarm0() {
    effect(x, y, kSprTrail, -11, 1);
    alarm[0] = kTrailEvery;
}

void oSwaybullet::step() {
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (real_gt(y, ystart))
        vspeed -= kPull;
    else if (real_lt(y, ystart))
        vspeed += kPull;
}

void oSwaybullet::outside_room() {
    if (x < 0) instance_destroy();
}

} // namespace kv
