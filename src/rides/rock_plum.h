// The rock plum: a boulder that hops along the terrain, speeds up on slopes, slows on flat
// ground, turns at walls, carries the hero, sends the fist back and shatters on its breakers.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oRockplum : public oBlockHalf {
  public:
    double xorig = 0, xdiff = 0; // x at the previous begin step, and the move since
    double xspeed = 0, yspeed = 0;
    double grav = 0.25;

    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    // Bursts into five pieces and goes: what the kinds that break it call on contact.
    void shatter();
};

} // namespace kv
