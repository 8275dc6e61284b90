// Kinds of the enemy framework: the boss health record, whose existence means a boss fight is
// on, and the hero's dark double (the enemy parent is in enemy.h, the eyes a beaten Grumblet or
// shadow creature leaves in grumblet_eyes.h).
#pragma once

#include "enemies/enemy.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "engine/core/instance.h"
#include "hero/player.h"

namespace kv {

// The health of the boss being fought, drawn as a bar with the boss's face in the view's
// bottom-right corner. The bar slides in from the right when it is made. At hp 0 it holds the
// hero still until it is destroyed, unless `nofreeze`.
class oBossStats : public Instance {
public:
    double hp = 0;          // one filled unit per whole point
    double hpmax = 0;       // one slot per point, and the length of the slide
    double face = 0;        // subimage of the face sprite: which boss
    double nofreeze = 0;    // 1: the hero keeps his control at hp 0
    double baroffset = 0;   // the slide, from 0 down to -(22 + 6 hpmax)
    double faceSprite = 0;  // 1059, or 1060 for the harder bosses

    void create() override;
    void alarm0() override;
    void step() override;
    void destroy() override;
    void draw() override;
};

// The hero's dark double; it draws hero animations, so it carries the drawing variables.
class oDarkKavlin : public Instance, public HeroLook {
public:
    double past = 0;   // 1 when the hero's room start made it (the dark-double code)
    double track = 0;  // 1 sets it chasing the hero

    void create() override;
};

}  // namespace kv
