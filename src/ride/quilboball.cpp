/*
 * Drifts the ball by xspeed, then slows it by 0.01, snapping to 0 so that it cannot swing around
 * zero.
 */
#include "ride/quilboball.h"

#include "engine/kind.h"
#include "engine/maths.h"

namespace kv {

void oQuilboball::step() {
    x = static_cast<float>(x + xspeed);
    xspeed = abs(xspeed) <= 0.01 ? 0 : xspeed - sign(xspeed) * 0.01;
}

static KindRegistration<oQuilboball> reg("oQuilboball", [](KindBuilder<oQuilboball>& k) {
    k.var("xspeed", &oQuilboball::xspeed);
});

}  // namespace kv
