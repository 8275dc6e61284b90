// The fire line: so far only the kind, a light of the darkness layer (its position and scales).
#pragma once

#include "engine/instance.h"

namespace kv {

class oFireline : public Instance {};

}  // namespace kv
