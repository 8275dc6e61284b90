// The evil yin-yang ball.
#pragma once

#include "core/hurt_zone.h"
#include "engine/core/instance.h"

namespace kv {

class oYinyangEvil : public Instance {
  public:
    double stuck = 1, stuckstart = 1;
    double xspeed = 0, yspeed = 0, grav = 0.23;
    double hit = 0; // the fist in flight has struck it
    void create() override;
    void begin_step() override;
    // The strip up its middle that hurts the hero.
    HurtRect hurt_zone() const;
    void step() override;
    void room_start() override;
    void draw() override;
};

} // namespace kv
