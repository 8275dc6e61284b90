#include "enemies/enemy.h"

#include "engine/core/kind.h"

namespace kv {

static KindRegistration<oEnemy> reg("oEnemy");

}  // namespace kv
