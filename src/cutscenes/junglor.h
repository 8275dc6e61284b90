// The jungle man oCS_Junglor: waiting to be freed until the hero's thrown fist strikes the small
// box above him; then he falls, gets up, thanks the hero with a dialogue and throws out a bag of
// seeds. The end of that dialogue sends him up out of the room, where he is gone.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCS_Junglor : public Instance {
  public:
    double hit = 0; // 1 once the fist has struck; never back to 0

    void step() override;
    void animation_end() override;
    void outside_room() override;
    void draw() override;
};

} // namespace kv
