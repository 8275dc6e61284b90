// A zone in a secret place that earns an achievement the first time the hero touches it in a
// visit of the room. The creation code picks the achievement by `whichAchi`.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPlayer;

class oAchiArea : public Instance {
  public:
    double touched = 0;   // 1 once the zone has fired
    double whichAchi = 0; // the achievement to earn

    void collide_player(oPlayer& hero);
};

} // namespace kv
