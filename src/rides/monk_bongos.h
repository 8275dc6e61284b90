// The monk's bongos and their two platforms. The bongos stand still; the first time they come
// near the view they make a platform on each side, and the two swing as mirror images on arcs
// of radius 64 about a pivot 64 pixels above the bongos, turning slowly at each end.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oMonk_bongos : public Instance {
  public:
    double pos = 0;    // the platforms' start: 0 at angle -20, 1 at -60
    double active = 0; // the platforms are made

    void step() override;
    void draw() override;
    // Makes its sheet's four small pictures (its own and its platforms', which it makes once
    // it comes near the view, often in the first step) with the room, not in its first step.
    void room_start() override;
};

class oMonk_plat : public oBlockHalf {
  public:
    double t = 0;    // angle on the arc in degrees, negative above the pivot
    double tp = -1;  // degrees a step, within -1 and 1
    double dir = -1; // the sign of the angular acceleration

    void create() override;
    void step() override;
    void draw() override;

  private:
    double arc_x() const; // x on the arc for the current t, by the platform's side
};

} // namespace kv
