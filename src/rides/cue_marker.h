// The invisible obstacle that ends a chase or a ride: the ridden pan breaks on it, the UFO ride
// and the chasing bosses run into it.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCueMarker : public Instance {};

} // namespace kv
