// The flood puzzle: rope stones that the hero cuts by hovering under them, and the flat stone
// that sinks until two ropes are cut, then sets the room's water sinking.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// A rope hanging from a stone. 500 steps of hovering right under it snap it: the stub stays,
// the cut end falls, the spawn trigger `gen` fires and the flat stone counts the cut.
class oRopestone : public Instance {
  public:
    double hp = 100; // lowered by 0.2 each step of cutting
    double cut = 0;
    double gen = 0; // spawn trigger fired on the cut

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures its draw event shows (the rope sheet) with the room, not in its first
    // step.
    void room_start() override;
};

// The wide stone that sinks while fewer than two ropes are cut, grinding on the walls, carrying
// the rope stones down and pushing a hero under it down.
class oFlatstoneFlood : public Instance {
  public:
    double yspeed = 0;
    double stop = 0;       // ropes cut
    double sparkframe = 0; // 0 to 3 in halves

    void create() override;
    void alarm0() override;
    void step() override;
    void draw() override;
};

} // namespace kv
