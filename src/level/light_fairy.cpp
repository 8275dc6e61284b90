/*
 * Registers oLightFairy by name, with no variables or collision events.
 */
#include "level/light_fairy.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oLightFairy> reg("oLightFairy");

}  // namespace kv
