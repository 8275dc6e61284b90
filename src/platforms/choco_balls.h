// The ring of chocolate balls and its hub.
#pragma once

#include "engine/core/instance.h"
#include "terrain/blocks.h"

namespace kv {

// The hub: makes its four balls at room start and may drift between markers.
class oChocoBallMiddle : public Instance {
  public:
    double dir = 1, dirx = 0, diry = 0, movespeed = 0;
    void room_start() override;
    void step() override;
};

// One ball of the ring, on a circle of radius 48 about a point 16 above its hub.
class oChocoBall : public oBlockHalf {
  public:
    int middle = 0;
    double dir = 0, td = 1, t = 0, xparent = 0, yparent = 0;
    void create() override;
    void step() override;

  private:
    double circle_x() const;
    double circle_y() const;
};

} // namespace kv
