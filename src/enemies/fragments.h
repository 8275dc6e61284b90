// Flying debris that falls and bounces once on solid ground: the stone man's parts, which fly
// back to their start to re-form him, and the boss fragment, which falls through the floor.
// Neither hurts the hero or reacts to the fist; the engine draws their sprites.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oStonemanparts : public Instance {
  public:
    double col = 0;    // 1 after the first bounce
    double moving = 0; // 1 while it flies back to its start
    double done = 0;   // 1 once it is back at its start

    void create() override;
    void alarm0() override;
    void step() override;
};

class oBosspart : public Instance {
  public:
    double col = 0; // 1 after its bounce

    void create() override;
    void step() override;
};

} // namespace kv
