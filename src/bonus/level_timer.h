// The level timer oLevelTimer, placed in the rooms of a level: it counts the steps spent there
// into the global levelTimer, from which save_leveltime keeps the best level times.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oLevelTimer : public Instance {
public:
    void step() override;  // one step more, unless the timer was stopped in this room
};

}  // namespace kv
