// The swinging flower platform.
#pragma once

#include "terrain/blocks.h"

namespace kv {

// A flower head on a springy stem about a pivot 64 pixels below its place: bends over to the
// right under the hero and sways back up when it leaves.
class oFlowerPlatform2 : public oBlockHalf {
  public:
    double t = -90, tp = 0, limit = 2, ontop = 0, i = 0;
    int snd = -1;

    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
