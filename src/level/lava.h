// The lava surface. So far only its collision shape is used: the planted lily burns when its
// foot lies in one.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLava : public Instance {};

}  // namespace kv
