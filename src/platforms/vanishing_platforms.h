// The vanishing cloud and cymbal, standing platforms that vanish under the hero and come back.
#pragma once

#include <vector>

#include "engine/core/instance.h"
#include "terrain/blocks.h"

namespace kv {

// Vanishes 30 steps after the hero first stands on it and comes back later; always drawn at
// its start.
class oCloudDisappear : public oBlockHalf {
  public:
    double movespeed = 0, stepped = 0, spinning = 0, frame = 0;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void begin_step() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};
class oCymbalPlat2 : public oBlockHalf {
  public:
    double movespeed = 0, stepped = 0, spinning = 0, spin = 30;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void draw() override;
};

} // namespace kv
