/*
 * Registers oBlockVine, a kind without variables or events of its own.
 */
#include "platforms/vine.h"

#include "engine/core/kind.h"

namespace kv {

static KindRegistration<oBlockVine> reg_vine("oBlockVine");

} // namespace kv
