// oBlockHurt: hurts the hero on every step of contact while it is not invincible.
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/blocks.h"

namespace kv {

void oBlockHurt::step() {
    if (!instance_exists<oPlayer>()) return;
    if (place_meeting<oPlayer>(x, y) && real_eq(first<oPlayer>()->inviTimer, 0)) hurtplayer();
}

static KindRegistration<oBlockHurt> reg_oBlockHurt("oBlockHurt");

} // namespace kv
