// The swimming fish of the caves: the eye fish dashes every time its swim animation ends and
// turns at marker tiles; the nose fish swims in bursts and pushes the bobbing ball it meets.
// Neither hurts the hero. Both are drawn in front of it.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oQuilboball;

class Fish : public Instance {
  public:
    double dirx = 1; // facing and swimming direction
    double xspeed = 0;

    void step() override;
    void draw() override;

  protected:
    virtual int turn_sprite() const = 0;
    virtual void turning() {}
};

class oFishEyes : public Fish {
  public:
    void create() override;
    void animation_end() override;

  protected:
    int turn_sprite() const override;
};

class oFishNose : public Fish {
  public:
    void create() override;
    void alarm0() override; // a burst
    void animation_end() override;
    void on_ball(oQuilboball& ball);

  protected:
    int turn_sprite() const override;
    void turning() override;
};

} // namespace kv
