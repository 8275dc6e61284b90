// The title menu oMenu, the controller of room 1.
#pragma once

#include "engine/instance.h"

namespace kv {

class oMenu : public Instance {
public:
    double rotate = 0;  // angle in degrees of the rotating backdrop
};

}  // namespace kv
