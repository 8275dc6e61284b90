// The lily a magic seed grows.
#pragma once

#include <vector>

#include "ids/sprites.h"
#include "terrain/blocks.h"

namespace kv {

// Grown by a magic seed: waits 20 steps, grows, withers from step 300 and is gone; burns when
// its foot stands in lava.
class oPlantedLily : public oBlockHalf {
  public:
    double frame = 0, spriteParts = spr_waterlily1_parts, burning = 0, burnarea = 81;
    int snd = -1;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void draw() override;
    // Makes the pictures of the frame it shows first with the room, not in its first step.
    void room_start() override;
};

} // namespace kv
