// The teleport pad of the boss rush: a hero who walks into its centre is held on the pad, a
// stream of sparkles rises, and the boss-rush controller moves on 10 steps later. A pad whose
// animation is stopped does nothing.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oTeleport : public Instance {
  public:
    double tele = 0; // 1 once the hero has been taken

    void step() override;
};

} // namespace kv
