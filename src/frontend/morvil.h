// oMorvil, a hidden passer-by: once the hero has gone far enough to the right it plays a sound
// and flies left across the room, to rest just beyond its left edge. The engine draws its sprite.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oMorvil : public Instance {
  public:
    double active = 0; // the flight has started

    void step() override;
};

} // namespace kv
