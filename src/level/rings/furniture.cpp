/*
 * Finds a ring by instance id, trying pink before full, and yields null for neither.
 */
#include "level/rings/furniture.h"

#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "level/rings/full_ring.h"

namespace kv {

RingSwing* ring_swing(int id) {
    if (auto* r = instance_find<oPinkring>(id)) return r;
    if (auto* r = instance_find<oFullRing>(id)) return r;
    return nullptr;
}

}  // namespace kv
