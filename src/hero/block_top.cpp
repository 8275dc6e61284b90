// oBlockTop: holds the hero at the block's y in every step they overlap, from any side.
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/blocks.h"

namespace kv {

void oBlockTop::on_player(oPlayer&) {
    for (oPlayer* p : with<oPlayer>())
        p->y = y;
}

static KindRegistration<oBlockTop> reg_oBlockTop("oBlockTop", [](KindBuilder<oBlockTop>& k) {
    k.collision<oPlayer>(&oBlockTop::on_player);
});

} // namespace kv
