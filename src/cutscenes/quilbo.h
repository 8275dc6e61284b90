// Quilbo in the Caves world, met twice: oCS_quilbo beside the dialogue that sends the hero into
// the cave, always drawn facing the same way, and oCS_quilbo2, who faces the hero and plays his
// show pose once when his dialogue starts.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCS_quilbo : public Instance {
  public:
    void draw() override;
};

class oCS_quilbo2 : public Instance {
  public:
    void step() override; // turns to the hero
    void animation_end() override;
    void draw() override;
};

} // namespace kv
