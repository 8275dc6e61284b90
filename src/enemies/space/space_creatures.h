// The space flyer and the space dasher: fliers of the picture world that wait facing `dirx`
// until the hero is more than 48 px ahead of them in view, then set off that way. The flyer
// speeds up gently and follows the hero's height; the dasher drifts back through a wind-up and
// dashes at a fixed height. Past `stopdistance` from where they started they rise away and are
// gone once out of the room. They share the fist hit and the drawing on part sheet
// spr_spaceflyer_parts.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oSpaceflyer : public Instance {
  public:
    double dirx = 1;
    double moving = 0; // set off; never cleared
    double out = 0;    // past stopdistance and leaving; never cleared
    double hp = 2;
    double hurt = 0;
    double stopdistance = 320;

    void create() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

class oSpacedasher : public Instance {
  public:
    double dirx = 1;
    double back = 0; // the wind-up runs, drifting backwards
    double moving = 0;
    double out = 0;
    double hp = 3;
    double hurt = 0;
    double stopdistance = 320;

    void alarm0() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
