// The eyes a knocked-out Grumblet leaves: they play their opening where they were made, then
// hop along the collision tiles, turning at walls, until they sink into a liquid or are far
// outside the view. Sprite 189 gives the Gloomkin's eyes, any other sprite the Grumblet's; the
// sprite's own animation times the opening.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oGrumbletEyes : public Instance {
  public:
    double dirx = 0;  // hop direction once open, and the drawing's horizontal scale
    double start = 0; // 1 once the opening has ended
    double xspeed = 0, yspeed = 0;
    double grav = 0;
    double onGround = 0; // 1 only in the step of a landing
    double onSlope = 0;
    double onIce = 0;

    void step() override;
    void animation_end() override;
    void draw() override;
    void room_start() override;
};

} // namespace kv
