// The hero's dark double.
#pragma once

#include "engine/core/instance.h"
#include "hero/player.h"

namespace kv {

// The hero's dark double; it draws hero animations, so it carries the drawing variables.
class oDarkKavlin : public Instance, public HeroLook {
public:
    double past = 0;   // 1 when the hero's room start made it (the dark-double code)
    double track = 0;  // 1 sets it chasing the hero

    void create() override;
};

}  // namespace kv
