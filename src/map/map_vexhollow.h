// The villain's figure on the world map, oMap_vexhollow: after his first defeat the map
// controller makes it at (336, 95). It flies to (55, 119) trailing particles and vanishes
// there; then the map quakes while the dark picture "Background2" fades in, the gift sparkles,
// and at the end of the fade the dark map and its tune become the map's lasting state
// (`chaosevent` 2). A hundred steps later the quake ends and the gift changes, and a hundred
// steps after that the map hero is let go.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oMap_vexhollow : public Instance {
  public:
    double done = 0;     // 1 once it has reached the target
    double shake = 0;    // the quake's offset: 0, then +1 and -1 by turns
    double back_id = -1; // the background element of "Background2", faded in
    double map1 = -1;    // the layer "Background"
    double map2 = -1;    // the layer "Background2"

    void create() override;
    void step() override;
    void alarm0() override; // the fade
    void alarm1() override; // the quake
    void alarm2() override; // the quake ends, the gift changes
    void alarm3() override; // the hero is let go
};

} // namespace kv
