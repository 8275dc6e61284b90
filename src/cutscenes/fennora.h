// The fairy as she appears in cutscenes, oCS_Fennora: asleep until a dialogue wakes her, then one
// animation after another, each animation's end choosing the next. Her present (or, in her shop,
// the upgrade) comes at the end of her second magic stage, and the paused dialogue goes on at the
// end of the third.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCS_Fennora : public Instance {
  public:
    double dirx = -1; // facing, the drawing's horizontal scale

    void create() override;
    void animation_end() override;
    void outside_room() override;
    void draw() override;
    // Makes the pictures of the pose she shows first with the room, not in its first step.
    void room_start() override;
};

} // namespace kv
