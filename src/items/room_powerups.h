// The three pick-ups that switch on a power for the rest of the room: the magic seeds, the super
// helicopter and the paint fist. The seed and helicopter pick-ups fall until they meet ground
// tiles; the paint fist hangs where it is and cycles its colour.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPowerup_seeds : public Instance {
  public:
    void create() override;
    void step() override;
};

class oPowerup_superheli : public Instance {
  public:
    void create() override;
    void step() override;
};

class oPowerup_paintfist : public Instance {
  public:
    double hue = 0; // 0 to 255, the tint of the drawing

    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
