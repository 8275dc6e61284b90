/*
 * Registers the marker under its name and adds no behaviour.
 */
#include "level/magic_block.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oBlockMagic> reg("oBlockMagic");

}  // namespace kv
