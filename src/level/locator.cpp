#include "level/locator.h"

#include "engine/kind.h"
#include "engine/world.h"
#include "game/globals.h"
#include "terrain/tiles.h"

namespace kv {

void oLocator::step() {
    visible = flag(global.shop_bonuses);
    if (!instance_exists(target)) instance_destroy();
}

namespace {
KindRegistration<oLocator> reg("oLocator", [](KindBuilder<oLocator>& k) {
    k.var("target", &oLocator::target).var("cageAngle", &oLocator::cageAngle);
    k.var("cageLen", &oLocator::cageLen).var("cageImage", &oLocator::cageImage);
});
}  // namespace

}  // namespace kv
