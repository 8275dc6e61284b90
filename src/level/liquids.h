// The liquid surfaces. So far only the lava's kind: the planted lily tests for it.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLava : public Instance {};

}  // namespace kv
