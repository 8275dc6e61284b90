// A freed Glimmet: hops up out of a broken cage, a beaten hero or a rung bell, falls, and after
// 80 to 100 steps flies off upwards. Its creator sets hspeed.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oGlimmet : public Instance {
  public:
    void create() override;
    void alarm0() override; // off it goes
    void step() override;
    void animation_end() override;
    void outside_room() override;
};

} // namespace kv
