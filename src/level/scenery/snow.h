// Snowfall, switched by zones the hero walks through: by its type a zone starts the snow,
// ends it, or turns a leftward wind on or off. The flakes live in screen space (480 by 270),
// drawn at the camera's corner, and at most 80 are made.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oSnowStarter : public Instance {
  public:
    double type = 0; // 0 start, 1 end, 2 wind on, 3 wind off
    double done = 0; // 1 while the hero stays inside after the zone has acted

    void alarm0() override; // the spawning clock
    void step() override;
    void room_start() override;
};

class oSnowFlake : public Instance {
  public:
    double xspeed = 0, yspeed = 0;
    double xbonus = 0; // the wind's drift, 0 or -2

    void create() override;
    void alarm0() override; // set by an end zone: the flake goes
    void step() override;
    void draw() override;
};

} // namespace kv
