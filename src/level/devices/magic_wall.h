// The magic wall: a block with a pupil that turns toward the hero. The fist bounces off it, and
// it vanishes once the room holds no cage.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oFist;

class oMagicwall : public oBlockParent {
  public:
    double dir = 0; // direction from the wall to the hero

    void step() override;
    void collide_fist(oFist& fist);
    void draw() override;
};

} // namespace kv
