// The falling lily and the bongos, which drop away under the hero.
#pragma once

#include <vector>

#include "engine/core/instance.h"
#include "platforms/moving_parent.h"
#include "terrain/blocks.h"

namespace kv {

// Drops away 20 steps after the hero first stands on it; a fresh one stands at the start 110
// steps after that touch, and this one goes once it has then left the room.
class oFallLily : public oBlockHalf {
  public:
    double movespeed = 0, diry = 1, falling = 0, candie = 0, frame = 0;
    std::vector<double> ydiff;

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void begin_step() override;
    void step() override;
    void outside_room() override;
    void draw() override;
};

// The bongos: the same fall without sound or bob, each showing one still frame.
class Bongo : public oMovingParent {
  public:
    double falling = 0, candie = 0;
    void alarm1() override;
    void step() override;
    void outside_room() override;

  protected:
    void bongo_create(int still);
};
class oBongo_left : public Bongo {
  public:
    void create() override;
    void alarm0() override;
};
class oBongo_middle : public Bongo {
  public:
    void create() override;
    void alarm0() override;
};
class oBongo_right : public Bongo {
  public:
    void create() override;
    void alarm0() override;
};

} // namespace kv
