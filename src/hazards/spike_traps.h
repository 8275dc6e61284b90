// The spike traps: the horizontal one that wakes and rolls, and the rising ones.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oSpiketHor : public Instance {
  public:
    double dirx = -1, sleep = 1, move = 0, instaAwake = 0;
    double emi = -1, sndL = -1;
    void create() override;
    void destroy() override;
    void step() override;
    void outside_room() override;
    void room_end() override;
    void animation_end() override;
    void draw() override;
};

// The rising traps, small and big: they differ only in the animation they draw.
class SpiketRising : public Instance {
  public:
    double emi = -1, sndL = -1;
    void create() override;
    void destroy() override;
    void step() override;
    void outside_room() override;
    void room_end() override;

  protected:
    void draw_rising(const char* anim);
};
class oSpiketVerSmall : public SpiketRising {
  public:
    void draw() override;
};
class oSpiketVerBig : public SpiketRising {
  public:
    void draw() override;
};

} // namespace kv
