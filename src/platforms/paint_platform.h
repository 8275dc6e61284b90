// The paint blob platform the paint fist leaves.
#pragma once

#include "terrain/blocks.h"

namespace kv {

// Left by the paint fist: holds 360 steps, then shrinks away in 10. The drawing shrinks; the
// collision mask keeps its size.
class oPaintplatform : public oBlockHalf {
  public:
    double size = 1;
    double col = 0; // the colour it is drawn with, set by its creator

    void create() override;
    void alarm0() override;
    void draw() override;
};

} // namespace kv
