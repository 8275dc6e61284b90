#include "level/furniture.h"

#include "engine/kind.h"
#include "engine/world.h"

namespace kv {

namespace {
KindRegistration<oFullRing> reg_fullring("oFullRing");
}  // namespace

RingSwing* ring_swing(int id) {
    if (auto* r = instance_find<oPinkring>(id)) return r;
    if (auto* r = instance_find<oFullRing>(id)) return r;
    return nullptr;
}

}  // namespace kv
