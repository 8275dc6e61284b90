// The saxophone boss's shooting stage. Only its kind stands so far: `active` with alarm 0 starts
// its attack cycle.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oBrassoloShoot : public Instance {
public:
    double active = 0;
};

}  // namespace kv
