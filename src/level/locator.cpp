#include "level/locator.h"

#include "engine/kind.h"
#include "engine/world.h"
#include "hero/player.h"

namespace kv {

void oLocator::step() {
    if (instance_exists<oPlayer>() && !instance_exists(target)) instance_destroy();
}

static KindRegistration<oLocator> reg("oLocator", [](KindBuilder<oLocator>& k) { k.var("target", &oLocator::target); });

}  // namespace kv
