// The breakable rock. Each fist hit damages it and plays its hit animation; at no damage left,
// or when the chasing stone boss comes near, it bursts into five pieces. The last marked one to
// burst releases the musician's guitar. It blocks like a terrain block.
#pragma once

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
    // Makes the pictures of the frame it shows first with the room, not in its first step.
    void room_start() override;
};

// What the boulder asks of the kinds above it in the layers. The boulder declares these and their
// owners define them, so that the level furniture never includes them: the chasing stone boss
// whose nearness bursts it (bosses/bouldrek/bouldrek_chase.cpp) and the guitar the last marked
// boulder releases (cutscenes/props.cpp).
int boulder_chaser_kind();
void release_guitar(float x, float y);

} // namespace kv
