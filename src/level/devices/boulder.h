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
    double guitar = 0;  // 1: hides the guitar

    void create() override;
    void step() override;
    void collide_fist(oFist& fist);
    void animation_end() override;
    void draw() override;
};

}  // namespace kv
