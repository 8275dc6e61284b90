// Kinds of the enemy framework: the boss health record, whose existence means a boss fight is
// on, the hero's dark double and a shadow creature's fleeing eyes. Only what the hero and the
// cutscenes use of them is here so far.
#pragma once

#include "engine/instance.h"
#include "hero/player.h"

namespace kv {

class oBossStats : public Instance {};

// The hero's dark double; it draws hero animations, so it carries the drawing variables.
class oDarkKavlin : public Instance, public HeroLook {
public:
    double past = 0;   // 1 when the hero's room start made it (the dark-double code)
    double track = 0;  // 1 sets it chasing the hero

    void create() override;
};

// The eyes a beaten shadow creature leaves behind; its creator sets the facing and sprite.
class oGrumbletEyes : public Instance {
public:
    double dirx = 1;
};

}  // namespace kv
