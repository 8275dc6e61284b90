// The moving liquid surfaces. A room with a body of water or lava places one surface object;
// its y is the surface line that everything following the liquid reads (the first instance of
// the kind). The surface fills the view below the line, copies its strip across the room,
// drowns a hero who sinks below it, may bob about its start height and is stopped by stopper
// markers.
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oWaterstopper;

// What water and lava share: the speeds, the bobbing and the drowning test.
class Liquid : public Instance {
  public:
    double xspeed = 0;
    double yspeed = 0; // positive downwards
    double updown = 0; // 1: swings about ystart

    void step() override;
    void collide_stopper(oWaterstopper& stopper);

  protected:
    // How far below y the hero's head must sink to drown.
    virtual double drown_line() const = 0;
    // The splash and sound of the water; the lava has none.
    virtual void drown_effects(Instance& /*hero*/) {}
};

class oWater : public Liquid {
  public:
    void create() override;
    void room_start() override;
    void draw() override;

  protected:
    double drown_line() const override { return 16; }
    void drown_effects(Instance& hero) override;
};

class oLava : public Liquid {
  public:
    void create() override;
    // Lays the strip copies and the bubbling pieces along the room, and makes the pieces' part
    // sheet with the room, not in its first step.
    void room_start() override;
    void draw() override;

  protected:
    double drown_line() const override { return 0; }
};

// A marker that ends a vertical movement of the liquid where the room places it.
class oWaterstopper : public Instance {};

// A copy of a surface strip, kept on the line of the room's liquid.
class oWaterDummy : public Instance {
  public:
    double xspeed = 0, yspeed = 0;

    void create() override;
    void end_step() override;
};

// A piece of the animated lava surface, kept on the line like the strip copies.
class oLavaDummy : public Instance {
  public:
    double xspeed = 0, yspeed = 0;
    double spriteParts = spr_lava_parts; // part sheet; spr_lava_dark_parts for the dark lava

    void create() override;
    void end_step() override;
    void draw() override;
};

} // namespace kv
