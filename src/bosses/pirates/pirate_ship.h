// The pirate ship. Only its kind stands so far; its alarm 0 sets it sailing.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPirateship : public Instance {};

}  // namespace kv
