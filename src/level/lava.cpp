/*
 * Registers oLava by name, with no variables or collision events.
 */
#include "level/lava.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oLava> reg("oLava");

}  // namespace kv
