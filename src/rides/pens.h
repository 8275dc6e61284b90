// The picture world's springy furniture: the bobbing pens (one the hero rides, one whose nib
// points up), the bouncy pen and the eraser that throw the hero up.
#pragma once

#include "core/hurt_zone.h"
#include "terrain/blocks.h"

namespace kv {

class oPlayer;

// Nib down: bobs about its placed height, carries a hero on its top, blocks it at the body and
// hurts at the nib.
class oPen_down : public oBlockHalf {
  public:
    double yspeed = -1;
    double ydiff = 0; // start offset, puts neighbouring pens out of step

    void create() override;
    void room_start() override;
    // The pen's tip, far under the surface it is ridden by, that hurts.
    HurtRect tip_zone() const;
    void step() override;
};

// Nib up: bobs like oPen_down, blocks the hero at its body, hurts by its own mask.
class oPen_up : public Instance {
  public:
    double yspeed = -1;
    double ydiff = 0;

    void create() override;
    void room_start() override;
    void step() override;
};

// Throws a hero standing on its top upwards, drawn pressed down for a few steps after.
class oPenbouncy : public oBlockHalf {
  public:
    double off = 0; // steps of the pressed look still to show

    // The pen's tip, far under the surface it is ridden by, that hurts.
    HurtRect tip_zone() const;
    void step() override;
    void draw() override;
};

// Throws a hero standing on it upwards with a spray of crumbs and a squash.
class oEraser : public oBlockHalf {
  public:
    void step() override;
    void animation_end() override;
};

// Where a hero pushed down out of a band whose bottom lies at `band_bottom` is put: 2 pixels
// below the band by the hero's own height, so its head clears the band.
double below_band(const oPlayer& hero, double band_bottom);

} // namespace kv
