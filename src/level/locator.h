// The locator arrow that points the hero to a hidden item. Only what the items rely on is here
// so far: its target, and that it goes once the target is gone.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLocator : public Instance {
public:
    int target = -1;  // the instance it points at

    void step() override;
};

}  // namespace kv
