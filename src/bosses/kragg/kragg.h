// The Kragg fight's stages. Only their kinds stand so far; the wake-up dialogue's end sets their
// poses and alarms.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oKraggWakeup : public Instance {};

class oKraggChase : public Instance {};

class oKragg : public Instance {};

}  // namespace kv
