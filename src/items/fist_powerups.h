// The fist power-ups: the power fist raises the fist's power level up to 3 (drawn as a power
// shot in the mosquito ride), the gold fist gives the golden fist.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPowerfist : public Instance {
  public:
    double style = 0; // look: 0 power fist, 1 power shot

    void create() override;
    void step() override;
    void room_start() override;
    void draw() override;
};

class oGoldfist : public Instance {
  public:
    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
