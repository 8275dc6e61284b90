// The theatre bosses. Only their kinds stand so far; alarm 0 starts each.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oWoodhorse : public Instance {};

class oRomama : public Instance {};

class oWashingmachine : public Instance {};

}  // namespace kv
