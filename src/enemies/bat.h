// The bat: a small flier of the caves that hangs where it is placed until it first comes into
// view, then circles the hero for good on a circle that closes from 128 to 50 px. It hurts on
// touch through its parent's step once closer than 120, and the first fist kills it. The engine
// draws its sprite, mirrored to face the hero.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oFist;

class oBat : public oBlockHurt {
  public:
    double dirx = 1;
    double moving = 0;     // it has been in view: it circles for good
    double t = 0;          // the angle of the orbit point in degrees, 1 to 360
    double xx = 0, yy = 0; // the orbit point
    double dis = 128;      // the orbit's radius
    double dispo = 0;      // the distance to the orbit point

    void create() override;
    void step() override;
    void on_fist(oFist& fist);
};

} // namespace kv
