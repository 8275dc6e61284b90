// The plain solid blocks and the parent of the moving platforms.
#include "engine/kind.h"
#include "terrain/blocks.h"

namespace kv {

static KindRegistration<oBlockHalf> reg_oBlockHalf("oBlockHalf");
static KindRegistration<oBlock> reg_oBlock("oBlock");
static KindRegistration<oMovingParent, oBlockHalf> reg_oMovingParent("oMovingParent");

}  // namespace kv
