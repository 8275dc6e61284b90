// The achievement tracker oAchiTracker, placed in every room of the three levels played under a
// restriction: it records a break of the restriction (a ting collected for `type` 0, a hurt hero
// for `type` 1) in the global achiTracker, and in the level's last room it earns the level's
// achievement at the level's end when nothing was broken since the last visit of the world map.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oAchiTracker : public Instance {
  public:
    double type = 0; // 0 collect no ting, 1 take no hurt; any other value watches nothing
    double win = 0;  // 1 once this tracker has seen the level's end

    void step() override;
};

} // namespace kv
