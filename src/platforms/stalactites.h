// The stalactites, which move off up or down under the hero.
#pragma once

#include "platforms/moving_parent.h"

namespace kv {

// Moves off 20 steps after the hero first stands on it (up or down), blinking its eyes; a fresh
// one stands at the start 200 steps after the touch.
class Stalactite : public oMovingParent {
  public:
    double falling = 0, candie = 0, eyey = 0;
    void alarm1() override;
    void alarm3() override;
    void alarm4() override;
    void step() override;
    void draw() override;

  protected:
    void stalactite_create(double dir);
    bool rising() const { return diry_start_ < 0; }
    double diry_start_ = 1;
};
class oStalactite_up : public Stalactite {
  public:
    void create() override;
    void alarm0() override;
};
class oStalactite_down : public Stalactite {
  public:
    void create() override;
    void alarm0() override;
    void outside_room() override;
};

} // namespace kv
