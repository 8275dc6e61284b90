#include "enemies/magma_man.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oMagmaMan, oEnemy> reg("oMagmaMan");

}  // namespace kv
