// The boost arrow: touching it shoots the hero to the right at 8 pixels a step, then it rests
// for 60 steps.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPlayer;

class oBoostArrow : public Instance {
  public:
    double cooldown = 0; // 1 while resting after a boost

    void alarm0() override;
    void on_player(oPlayer& hero);
};

} // namespace kv
