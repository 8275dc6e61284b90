// The locator arrow that points the hero to a hidden thing of the level (a closed cage, an
// uncollected token or gift). It circles the hero's head, turned toward its target, and its
// frame tells how far the target is; it shows only while the shop bonuses are on and goes once
// its target is gone.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oLocator : public Instance {
  public:
    int target = -1;      // the instance it points at, set by its creator
    double cageAngle = 0; // direction from the hero's head to the target
    double cageLen = 0;   // distance from the hero's head to the target
    double cageImage = 0; // frame drawn: 0 far to 4 near

    void step() override;
    void draw() override;
};

} // namespace kv
