// The shared enemy projectile oBullet. Only its settings are here so far: a spawner hands it its
// direction and vertical speed.
#pragma once

#include "engine/instance.h"

namespace kv {

class oBullet : public Instance {
public:
    double dirx = -1;
    double yspeed = 0;
};

}  // namespace kv
