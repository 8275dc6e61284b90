// The light fairy, a small companion around which the darkness layer cuts a light. So far only
// the kind.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLightFairy : public Instance {};

}  // namespace kv
