// The plum a big trailwarden carries on its head: a moving platform the hero can ride. Every
// step it takes its carrier's height, facing and frame, and moves 1 px a step the way the
// carrier faces until it is past the point 12 px ahead of it. It goes once its carrier is gone.
#pragma once

#include "platforms/moving_parent.h"

namespace kv {

class oTrailwardenPlum : public oMovingParent {
  public:
    double twarden = 0; // id of the carrier, set by it right after the creation
    double ice = 0;

    void create() override;
    void step() override;
};

} // namespace kv
