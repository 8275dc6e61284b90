/*
 * Registers the vine kind during static initialisation, before main runs.
 */
#include "platforms/platforms.h"

#include "engine/kind.h"

namespace kv {

// No parent kind is named, as oBlockVine derives straight from Instance.
static KindRegistration<oBlockVine> reg_vine("oBlockVine");

}  // namespace kv
