// The snowball sender and its snowballs.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oSnowball : public Instance {
  public:
    double xspeed = 0, yspeed = 0, grav = 0.3, dirx = 0, hp = -1;
    void create() override;
    void step() override;
    void outside_room() override;
    void on_fist(oFist& f);
};

// Releases a snowball every 240 steps.
class oSnowballsender : public Instance {
  public:
    void create() override;
    void alarm0() override;
};

} // namespace kv
