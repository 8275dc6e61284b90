// The locator arrow oLocator, which points the hero to a hidden cage or item. Only its life is
// built so far: it is shown while the shop bonuses are on, and it goes once its target is gone.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLocator : public Instance {
public:
    int target = -1;  // the instance it points at, set by its creator
    double cageAngle = 0;
    double cageLen = 0;
    double cageImage = 0;

    void step() override;
};

}  // namespace kv
