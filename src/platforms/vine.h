// The vine the hero climbs.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// A vine: its mask is the climbable area; the hero hangs at its x + 8.
class oBlockVine : public Instance {};

} // namespace kv
