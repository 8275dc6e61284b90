// The flat ice blocks: standing on them gives the hero its ice physics.
#include "engine/core/kind.h"
#include "terrain/blocks.h"

namespace kv {

void oBlockIce::create() {
    oBlockParent::create();
    ice = 1;
}

// Sets `ice` without running the parent's create; the result is the same.
void oBlockIceSolid::create() {
    ice = 1;
}

static KindRegistration<oBlockIce, oBlockParent> reg_oBlockIce("oBlockIce");
static KindRegistration<oBlockIceSolid, oBlockParent> reg_oBlockIceSolid("oBlockIceSolid");

} // namespace kv
