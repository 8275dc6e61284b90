// The frying pan the hero rides: mounting turns the hero to the pan's direction and drives it
// on at least 1 pixel a step; the pan tilts with the ground and the jumps and breaks on the
// obstacle kind oCueMarker (rides/cue_marker.h), which ends the ride.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCueMarker;
class oPlayer;

class oPan : public Instance {
  public:
    double dirx = 1; // riding direction, also the drawing's horizontal scale
    double used = 0; // 1 once mounted; a used pan is never free again

    void create() override;
    void step() override;
    void draw() override;
    void on_player(oPlayer& hero);
    void on_obstacle(oCueMarker& obstacle);
};

} // namespace kv
