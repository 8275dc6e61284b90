#include "enemies/fireline.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oFireline> reg("oFireline");

}  // namespace kv
