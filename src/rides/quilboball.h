// The bobbing ball oQuilboball: it floats where it was placed and bobs about its rest height for
// ever, under a spring of 0.05 a step capped at 1 pixel a step. A hero standing on it lowers the
// rest height by 8, pushes it down once on landing and is carried by its bob and its drift.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oQuilboball : public oBlockHalf {
  public:
    double ylimit = 0; // the rest height the bob swings about
    double yspeed = 0;
    double xspeed = 0; // worn down by 0.01 a step
    double playerhere = 0;

    void create() override;
    void step() override;
};

} // namespace kv
