// The parent of the enemies: descendants of oEnemy are what spawners hand their direction to and
// what the fist and the hazards treat as enemies. It has no events of its own.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oEnemy : public Instance {};

}  // namespace kv
