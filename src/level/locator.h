// The cage finder oLocator: an arrow from the hero to a closed cage (or to the spawner that will
// make it), shown while the shop bonuses are on. Only its life is built so far: it follows its
// target and goes when the target is gone.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLocator : public Instance {
public:
    int target = -1;  // the instance pointed at, set by its creator
    double cageAngle = 0;
    double cageLen = 0;
    double cageImage = 0;

    void step() override;
};

}  // namespace kv
