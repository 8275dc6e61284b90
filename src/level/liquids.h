// The liquid surfaces. So far only the lava's kind: its y is the surface that the foreground's
// lava band and the darkness layer's lava light follow.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLava : public Instance {};

}  // namespace kv
