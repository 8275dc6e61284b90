// The flat stone slabs of the caves: one lowered on a rope once its trigger number is set, one
// that sinks under the hero and then drops out of the room.
#pragma once

#include "platforms/moving_parent.h"

namespace kv {

// Hangs on a rope drawn up to the room's top; lowered at 1 pixel a step from the step in which
// `gendoor` equals its `gen`, until it lies more than 64 pixels below the room.
class oFlatstoneRope : public oMovingParent {
  public:
    double gen = 0;
    double sparkframe = 0; // 0 to 3 in halves

    void create() override;
    void alarm0() override;
    void step() override;
    void draw() override;
};

// Rests until the hero stands on it, sinks at `movespeed` over `ylimit` pixels with its grinding
// sound, then drops at 2 a step and destroys itself once out of the room.
class oFlatstone_down : public oMovingParent {
  public:
    double ylimit = 0;
    int emi = -1;
    int snd = -1;
    double sparkframe = 0;

    void create() override;
    void destroy() override;
    void step() override;
    void outside_room() override;
    void room_end() override;
    void draw() override;
};

} // namespace kv
