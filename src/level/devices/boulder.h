// The breakable rock. Each fist hit damages it and plays its hit animation; at no damage left,
// or when the chasing stone boss comes near, it bursts into five pieces. The last marked one to
// burst releases the musician's guitar. It blocks like a terrain block.
#pragma once

#include "engine/core/hook.h"
#include "terrain/blocks.h"

namespace kv {

class oFist;

class oBoulder : public oBlockParent {
  public:
    double hp = 4;
    double guitar = 0; // 1: hides the guitar

    void create() override;
    void step() override;
    void collide_fist(oFist& fist);
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the frame it shows first with the room, not in its first step, and
    // those of the guitar it may give.
    void room_start() override;
};

// The guitar the last marked boulder releases at (x, y): a story prop, which the cutscenes, a
// layer above, set (cutscenes/props.cpp), so that the level furniture never includes them.
extern Hook<void(float x, float y)> release_guitar;

} // namespace kv
