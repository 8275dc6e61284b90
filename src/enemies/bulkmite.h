// The Bulkmite: runs back and forth and punches a hero in front of it away and up without
// costing him health; touching it hurts. The fist only stuns it and turns it to the hero.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;

class oBulkmite : public Walker<Instance> {
  public:
    oBulkmite() : Walker({.movespeed = 1.5}) {}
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
