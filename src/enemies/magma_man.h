// The magma man: so far only the kind, an enemy and a light of the darkness layer (its position
// and scales).
#pragma once

#include "enemies/enemy.h"

namespace kv {

class oMagmaMan : public oEnemy {};

}  // namespace kv
