/*
 * Registers oLava by name, with no variables or collision events.
 */
#include "level/liquids.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oLava> reg_lava("oLava");

}  // namespace kv
