// The health power-ups: the big power (full health and bonus health; rigged in "DEMISE"), the
// medium power (two points back) and the super power (full health, bonus health and the golden
// fist at full power).
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oBigpower : public Instance {
  public:
    double spriteParts =
        spr_fist_parts; // part sheet of its animation (spr_oneup_parts in "DEMISE")

    void create() override;
    void step() override;
    void draw() override;
};

class oSuperpower : public Instance {
  public:
    void create() override;
    void step() override;
};

class oMediumpower : public Instance {
  public:
    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
