// oBlockDanger: any contact kills the hero at once, invincible or not; its falling-death
// object takes over, facing the same way and falling on with the hero's speed.
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/blocks.h"

namespace kv {

void oBlockDanger::on_player(oPlayer& hero) {
    if (auto* fall = instance_create_layer<oPlayerDeathfall>(hero.x, hero.y, "Instances")) {
        fall->image_xscale = static_cast<float>(hero.dirx);
        fall->vspeed = static_cast<float>(hero.yspeed);
    }
    hero.instance_destroy();
}

static KindRegistration<oBlockDanger>
    reg_oBlockDanger("oBlockDanger", [](KindBuilder<oBlockDanger>& k) {
        k.collision<oPlayer>(&oBlockDanger::on_player);
    });

} // namespace kv
