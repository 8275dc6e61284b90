// The eyes a knocked-out Grumblet leaves: they play their opening where they were made, then
// hop along the collision tiles, turning at walls, until they sink into a liquid or are far
// outside the view. Sprite 189 gives the Gloomkin's eyes, any other sprite the Grumblet's; the
// sprite's own animation times the opening.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"

namespace kv {

class oGrumbletEyes : public Walker<Instance> {
  public:
    // dirx: the hop direction once open, and the drawing's horizontal scale; onGround is 1 only
    // in the step of a landing.
    oGrumbletEyes() : Walker({.grav = 0, .dirx = 0}) {}
    double start = 0; // 1 once the opening has ended

    void step() override;
    void animation_end() override;
    void draw() override;
    void room_start() override;
};

} // namespace kv
