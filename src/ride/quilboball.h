// The bobbing ball oQuilboball that the hero can ride. Only its drift is here so far: it moves by
// its xspeed each step, which dies away by 0.01 a step.
#pragma once

#include "engine/instance.h"

namespace kv {

class oQuilboball : public Instance {
public:
    double xspeed = 0;

    void step() override;
};

}  // namespace kv
