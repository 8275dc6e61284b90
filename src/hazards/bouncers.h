// The bouncing and thrown hazards that enemies throw or drop: the bouncing, falling and medium
// prickly fruits, the bouncing stone head and the paint blob.
#pragma once

#include "engine/core/instance.h"
#include "terrain/blocks.h"

namespace kv {

class oFist;

class oPricklyBounce : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.2, done = 0;
    void create() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

// Hangs until the hero passes below, shakes for 50 steps, falls and bounces twice.
class oPricklyFall : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.2, fall = 0, stuck = 1, times = 0;
    void create() override;
    void alarm0() override;
    void alarm1() override; // the shake
    void step() override;
    void on_fist(oFist& f);
};

class oPricklyMedium : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.1;
    void create() override;
    void step() override;
    void on_fist(oFist& f);
};

class oStoneheadBounce : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.2, bounceHeight = 4.5;
    void create() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

// Hurts through its parent's step; the fist passes through it.
class oPaintblob : public oBlockHurt {
  public:
    double xspeed = 0, yspeed = 0;
    void create() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
};

} // namespace kv
