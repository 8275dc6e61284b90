// The world banner oMapTextWorld: the name of the world the map hero stands in, centred at the
// top of the view in the world's colour. A node of another world sends it up out of the view;
// it changes the name there and comes back down.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oMapTextWorld : public Instance {
  public:
    double world = 0;     // world shown (1..10), 0 none
    double nextworld = 0; // world to show after the slide out
    double up = 0;        // sliding out for a change of world
    double dify = 60;     // pushed up above its place: 0 shown, 60 hidden
    int v_offset = -1;
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
