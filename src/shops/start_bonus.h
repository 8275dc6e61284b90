// The bought start-of-level wares, given at the start of a room that holds an oStartBonus (the
// first room of every level): the big power-up and the fist pack, each once per purchase.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oStartBonus : public Instance {
  public:
    void room_start() override;
};

} // namespace kv
