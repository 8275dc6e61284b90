// The wooden board across the way. A fist hit shakes it away from the side the fist came
// from; only a fully charged throw or the gold fist breaks it into four pieces. It blocks like
// a terrain block.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oFist;

class oBoardBlock : public oBlockParent {
  public:
    double xoffset = 0; // the drawn shake: 4 or -4 after a hit, back to 0 by 1 a step

    void create() override;
    void step() override;
    void collide_fist(oFist& fist);
    void draw() override;
};

} // namespace kv
