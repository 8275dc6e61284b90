#include "enemies/magma_man.h"

#include "engine/core/kind.h"

namespace kv {

static KindRegistration<oMagmaMan, oEnemy> reg("oMagmaMan");

}  // namespace kv
