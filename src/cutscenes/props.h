// The props the hero brings back to their owners: the musician's guitar, which rises out of its
// broken rock by itself, and the painter's paint gear, which rises when the hero touches it. A
// risen prop trails the hero; within 96 pixels of its owner it flies to a point above the owner,
// and on arrival it is gone and the owner rejoices.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPlayer;

class CarriedProp : public Instance {
  public:
    double spin = 0; // 1 while it trails the hero

  protected:
    // The rise, slowing by 0.05 a step, and the trailing once it has stopped.
    void rise_and_follow();
    // Flying home to the owner's point `dy` above it once within reach; true on arrival.
    template <class Owner> bool home(double dy);
};

class oCS_guitar : public CarriedProp {
  public:
    void create() override;
    void step() override;
};

class oCS_paintgear : public CarriedProp {
  public:
    double collected = 0; // 1 once the hero has touched it

    void create() override;
    void step() override;
    void on_player(oPlayer& hero);
};

} // namespace kv
