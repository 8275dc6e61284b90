// The dark ball the Gloomkin shoots: it flies on whatever motion its maker gives it, leaves a
// trail every 3 steps and bursts on the hero (when he can be hurt) or on a solid tile.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oDarkball : public Instance {
  public:
    void create() override;
    void alarm0() override; // the trail
    void step() override;
    void outside_room() override;
};

} // namespace kv
