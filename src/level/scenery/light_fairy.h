// The light fairy, a small companion that flies to the thrown fist or hovers in front of the
// hero, closing half its distance each step; the darkness layer cuts a light around it.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oLightFairy : public Instance {
  public:
    double dis = 0; // distance to its goal

    void step() override;
};

} // namespace kv
