// The level timer oLevelTimer, placed in the rooms of a level: it counts the steps spent there
// into the global levelTimer, from which save_leveltime keeps the best level times, and with the
// option "TIMER IN EVERY LEVEL" shows that time in the view's bottom right corner under "TIME",
// lifted over a boss's health bar while one is shown.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oLevelTimer : public Instance {
  public:
    int v_offset = -1; // the palette shader's row uniform, its sampler and the palette sheet
    int palette_swap_sampler = -1;
    int texture_palette = -1;

    void create() override;
    void step() override; // one step more, unless the timer was stopped in this room
    void draw() override; // only while timer_mode is 1
};

} // namespace kv
