// The maraca: a platform with eyes that rests in the air until the hero lands on it, then dips
// 39 pixels under the hero, slowing down, stands still for a step and rises back to its rest
// height with growing speed. At rest its pupils watch the hero; while it moves they roll.
#pragma once

#include "platforms/moving_parent.h"

namespace kv {

// The maraca's pupils (subimages 2 and 3 of `sheet`) at their eyes 2 pixels left and 4 right of x,
// 6 above y, each moved 2 pixels towards a point 24 pixels above the hero's feet, if there is one.
void draw_watching_pupils(int sheet, double x, double y);

class oMaraca : public oMovingParent {
  public:
    double t = 0;                          // the pupils' roll phase in degrees, in steps of 20
    double eyexl = 0, eyexr = 0, eyey = 0; // the centres the pupils roll about while moving

    void create() override;
    void step() override;
    void draw() override;
    void room_start() override;
};

} // namespace kv
