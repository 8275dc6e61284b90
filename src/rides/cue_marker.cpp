/*
 * Registers oCueMarker, a kind without variables or events of its own.
 */
#include "rides/cue_marker.h"

#include "engine/core/kind.h"

namespace kv {

static KindRegistration<oCueMarker> reg_marker("oCueMarker");

} // namespace kv
