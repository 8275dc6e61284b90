// Scenery props. So far only the torch, which the darkness layer lights above it.
#pragma once

#include "engine/instance.h"

namespace kv {

class oTorch : public Instance {};

}  // namespace kv
