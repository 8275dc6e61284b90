// The plain solid blocks.
#include "engine/core/kind.h"
#include "terrain/blocks.h"

namespace kv {

static KindRegistration<oBlockHalf> reg_oBlockHalf("oBlockHalf");
static KindRegistration<oBlock> reg_oBlock("oBlock");

} // namespace kv
