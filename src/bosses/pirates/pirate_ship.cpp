#include "bosses/pirates/pirate_ship.h"

#include "engine/core/kind.h"

namespace kv {
namespace {
KindRegistration<oPirateship> reg_oPirateship("oPirateship");
}  // namespace
}  // namespace kv
