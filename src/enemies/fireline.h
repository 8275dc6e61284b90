// The fire line: one segment of fire creeping along the ground. It grows, lights the next
// segment 16 pixels on, burns for 30 steps and shrinks away; the darkness layer cuts light
// around each segment.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFireline : public Instance {
  public:
    double scale = 0.5; // drawing size; the mask keeps its full size
    double grow = 0;    // 1 once full and the next segment is lit
    double dirx = -1;   // direction of spread; the drawing faces away from it

    void create() override;
    void step() override;
    void alarm0() override;
    void alarm1() override;
    void draw() override;
};

} // namespace kv
