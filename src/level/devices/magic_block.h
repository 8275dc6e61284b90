// The magic block: no variables and no events; its sprite and mask are those of the blocks.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oBlockMagic : public Instance {};

} // namespace kv
