#include "level/scenery_props.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oTorch> reg_torch("oTorch");

}  // namespace kv
