/*
 * Checks the instance's type at run time, so a non-ring id gives nullptr.
 */
#include "hero/ring_swing.h"

#include "engine/runner/world.h"

namespace kv {

RingSwing* ring_swing(int id) {
    return dynamic_cast<RingSwing*>(instance_find(id));
}

} // namespace kv
