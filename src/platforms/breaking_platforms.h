// The breaking stone and nougat platforms.
#pragma once

#include <vector>

#include "engine/core/instance.h"
#include "terrain/blocks.h"

namespace kv {

// Breaks 10 steps after the hero first stands on it, gives way 10 steps later and comes back
// after 90 more, unless `permanent`.
class BreakingPlatform : public oBlockHalf {
  public:
    double movespeed = 0, stepped = 0, spinning = 0, permanent = 0, frame = 0;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void begin_step() override;
    void step() override;
    void animation_end() override;
    void draw() override;

  protected:
    int rest_ = -1, broken_ = -1, sound_ = -1;
};
class oStonePlatBreak : public BreakingPlatform {
  public:
    void create() override;
};
class oNougatPlatBreak : public BreakingPlatform {
  public:
    void create() override;
};

} // namespace kv
