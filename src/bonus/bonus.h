// The controllers whose presence marks a bonus level (oBonus) and a boss rush
// (oBossrushController, persistent across the rush's rooms).
#pragma once

#include "engine/instance.h"

namespace kv {

class oBonus : public Instance {};

// Its alarm 1 starts the next boss of the rush.
class oBossrushController : public Instance {};

}  // namespace kv
