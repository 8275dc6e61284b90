#include "enemies/enemy.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oEnemy> reg("oEnemy");

}  // namespace kv
