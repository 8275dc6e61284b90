// The magic block: an invisible marker with the block mask, at which the old walking enemy
// turns round.
#pragma once

#include "engine/instance.h"

namespace kv {

class oBlockMagic : public Instance {};

}  // namespace kv
