/*
 * Each step ties the arrow's visibility to the shop bonus setting and then checks its target.
 */
#include "level/locator.h"

#include "engine/kind.h"
#include "engine/world.h"
#include "game/globals.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

void oLocator::step() {
    visible = flag(global.shop_bonuses);
    // With no hero in the room the arrow stays, even when its target is gone.
    if (instance_exists<oPlayer>() && !instance_exists(target)) instance_destroy();
}

static KindRegistration<oLocator> reg("oLocator", [](KindBuilder<oLocator>& k) {
    k.var("target", &oLocator::target).var("cageAngle", &oLocator::cageAngle);
    k.var("cageLen", &oLocator::cageLen).var("cageImage", &oLocator::cageImage);
});

}  // namespace kv
