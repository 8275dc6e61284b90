#include "bosses/pirates/pirate_ship.h"

#include "engine/kind.h"

namespace kv {
namespace {
KindRegistration<oPirateship> reg_oPirateship("oPirateship");
}  // namespace
}  // namespace kv
