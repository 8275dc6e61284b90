#include "bosses/chimera/dark_chimera.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oDarkChimera> reg_oDarkChimera("oDarkChimera");
}  // namespace
}  // namespace kv
