/*
 * Finds a ring's swing by instance id, trying the pink rings before the full ones.
 */
#include "level/furniture.h"

#include "engine/kind.h"
#include "engine/world.h"
#include "level/full_ring.h"

namespace kv {

RingSwing* ring_swing(int id) {
    if (auto* r = instance_find<oPinkring>(id)) return r;
    if (auto* r = instance_find<oFullRing>(id)) return r;
    return nullptr;
}

}  // namespace kv
