// The title logo of room 1: two halves (oMenu_logo_part) travel towards each other and meet at
// y 100 with a sound, dust and a wobble; the figure (oMenu_Body) drops and bounces to rest; then
// one whole logo (oMenu_logo_full) takes the halves' place and rises to y 72.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oMenu_logo_part : public Instance {
  public:
    double dir = 1; // 1 down the screen, -1 up
    double move = 0;
    double yspeed = 0;
    double ydiff = 0;    // the wobble's drawing offset
    double ydiffmax = 8; // the wobble's current size

    void create() override;
    void step() override;
    void draw() override;
    void alarm0() override; // the half starts to travel
    void alarm1() override; // the wobble's first return
    void alarm2() override; // the wobble shrinks
    void alarm3() override; // the jingle
    void alarm4() override; // the whole logo replaces the halves
};

class oMenu_logo_full : public Instance {
  public:
    void create() override;
    void step() override;
    void draw() override;
};

class oMenu_Body : public Instance {
  public:
    double times = 0; // bounces so far

    void create() override;
    void step() override;
    void animation_end() override;
    void alarm0() override; // the animation plays again
};

} // namespace kv
