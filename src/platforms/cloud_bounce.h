// The bouncing cloud.
#pragma once

#include <vector>

#include "terrain/blocks.h"

namespace kv {

// Throws the hero standing on it up at 8 pixels a step; does not move and carries nobody.
class oCloudBounce : public oBlockHalf {
  public:
    double frame = 0;
    std::vector<double> ydiff;
    void create() override;
    void begin_step() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

} // namespace kv
