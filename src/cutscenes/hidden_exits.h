// Two invisible triggers that change room when the hero walks into them, clearing the respawn
// position first so the target room starts from its own start: oFinalExit to the final fight,
// oCaveSecret to the Caves world's secret room. Each fires once.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class HiddenExit : public Instance {
  public:
    double touched = 0; // 1 once fired

    void create() override { touched = 0; }
    void step() override;

  protected:
    explicit HiddenExit(int target) : target_(target) {}

  private:
    int target_;
};

class oFinalExit : public HiddenExit {
  public:
    oFinalExit() : HiddenExit(126) {}
};

class oCaveSecret : public HiddenExit {
  public:
    oCaveSecret() : HiddenExit(91) {}
};

} // namespace kv
