// The game-over screen of room 5: oGameover plays its music, shows "GAME OVER" and the prompt,
// and 400 steps after the first press gives back 10 lives and returns to the world map.
// oGameoverKavlin is the hero who walks in, stops and idles, and at the press turns round and
// walks off, drawn with the game-over animations on the chosen skin's part sheet.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oGameover : public Instance {
  public:
    double pressed = 0;
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override;
    void draw() override;
    void alarm0() override; // back to the map
};

class oGameoverKavlin : public Instance {
  public:
    double dirx = -1;
    double walkTimes = 0; // walk cycles completed

    void create() override;
    void room_start() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

} // namespace kv
