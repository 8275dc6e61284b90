#include "rides/plum.h"

#include "engine/kind.h"

namespace kv {

void oPlum::destroy() {}

static KindRegistration<oPlum> reg("oPlum");

}  // namespace kv
