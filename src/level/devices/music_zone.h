// The music zone oMusic: the first time the hero touches it, it starts, replaces or stops the
// zone music in slot 2 of the controller's music, then removes itself.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPlayer;

class oMusic : public Instance {
  public:
    double music = 0; // the track; 0 silences the zone music
    double loop = 1;  // 1 loops the track, 0 plays it once

    void on_player(oPlayer& hero);
};

} // namespace kv
