// What enemies and bosses shoot or drop: the sparkle shot, the spider spike, the hunter's
// bullet, and the water and bomb drops (the fire line is in fireline.h). Each hurts the hero
// on contact; none takes a hit from the fist.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// A straight shot through walls, with its own looping sound on an emitter that follows it.
class oSparkleshot : public Instance {
  public:
    double dirx = 1;      // step direction; the horizontal scale when not 0
    double diry = 0;      // step direction; the vertical scale when not 0
    double movespeed = 4; // pixels per step along (dirx, diry)
    double emi = -1;      // the shot's emitter, owned by the shot
    double sndL = -1;     // the playing loop

    void create() override;
    void step() override;
    void outside_room() override;
    void destroy() override;
    void room_end() override;
    void draw() override;
};

// A slow spike: straight from its launch, then turning towards the hero with a waning limit,
// then straight on.
class oSpiderspike : public Instance {
  public:
    double point = 0;    // 1 while it turns towards the hero
    double rotspeed = 2; // largest turn per step, degrees

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void outside_room() override;
};

// The hunter's shot: straight along dirx, broken by the first wall, floor, bounce or slope
// tile 8 pixels ahead.
class oBullet : public Instance {
  public:
    double dirx = -1;
    double movespeed = 3;

    void step() override;
    void outside_room() override;
};

// The clowns' throws: falling under their own gravity, bursting on the hero or a solid tile.
class oDrop : public Instance {
  public:
    double xspeed = 0, yspeed = 0;
    double grav = 0.2;

    void create() override;
    void step() override;
    void outside_room() override;

  protected:
    virtual int burst_sound() const = 0;
    virtual int burst_sprite() const = 0;
};

class oWaterdrop : public oDrop {
  protected:
    int burst_sound() const override;
    int burst_sprite() const override;
};

// The bomb also fizzes 10 steps after it is dropped.
class oBombDrop : public oDrop {
  public:
    void create() override;
    void alarm0() override;

  protected:
    int burst_sound() const override;
    int burst_sprite() const override;
};

} // namespace kv
