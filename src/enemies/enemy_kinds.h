// Kinds of the enemy framework the hero meets: the boss health record, whose existence means a
// boss fight is on, and the hero's dark double. Only what the hero uses of them is here so far.
#pragma once

#include "engine/instance.h"
#include "hero/player.h"

namespace kv {

class oBossStats : public Instance {};

// The hero's dark double; it draws hero animations, so it carries the drawing variables.
class oDarkKavlin : public Instance, public HeroLook {
public:
    double past = 0;  // 1 when the hero's room start made it (the dark-double code)

    void create() override;
};

}  // namespace kv
