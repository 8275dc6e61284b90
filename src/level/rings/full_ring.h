// The full ring: a swing point that the thrown fist catches and that spins the hero in full
// circles at radius 64 around a point 24 pixels below it. It is always usable and never
// travels; a cutscene throws it up and turns into it.
#pragma once

#include "level/rings/furniture.h"

namespace kv {

class oFist;

class oFullRing : public Instance, public RingSwing {
  public:
    oFullRing() { ring_kind = Kind::full; }

    double dir = 1; // sign of the angular acceleration; fixed while it holds the hero
    double dis = 0; // the hero's distance from the ring
    double xdiff = 0;
    double playerhere = 0; // 1 while it holds the hero
    double i = 0;          // the link counter of the chain

    void create() override;
    void alarm0() override;
    void step() override;
    void collide_fist(oFist& fist);
    void draw() override;
};

} // namespace kv
