// The Bulkmite: runs back and forth and punches a hero in front of it away and up without
// costing him health; touching it hurts. The fist only stuns it and turns it to the hero.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oBulkmite : public Instance {
  public:
    double movespeed = 1.5;
    double grav = 0.2;
    double dirx = -1;
    double xspeed = 0, yspeed = 0;
    double onGround = 0, onSlope = 0, onIce = 0;
    double hurt = 0;     // stunned, until the hurt animation ends
    double attack = 0;   // punching, until the punch animation ends
    double hitted = 0;   // this punch has struck
    double cooldown = 0; // steps before the next punch may start

    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void punch();
};

} // namespace kv
