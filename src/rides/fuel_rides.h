// The fuel rides, the red maraca and the UFO rocket. A ride waits at its place until the hero
// stands on it, then climbs 2 pixels a step, steered towards the hero, until its fuel runs out:
// it slows, hangs, sinks while blinking red and explodes, and in the same step stands at its
// place again. A ride that leaves the view goes back the same way, without the explosion.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oFuelRide : public oBlockHalf {
  public:
    double xorig = 0; // x at the previous begin step
    double xdiff = 0; // how far it moved sideways in the previous step; carries the rider
    double xspeed = 0, yspeed = 0;
    double spd = 2; // climbing speed; falls by 0.02 a step once the fuel is out
    double moving = 0, fall = 0, noGas = 0;
    double fuel = 300; // steps of flight
    double color = 16777215;
    double sparkframe = 0; // the flame's frame counter, 0 to 3 in halves
    double sndFly = -1, sndExpl = -1;
    double emi = -1;

    void create() override;
    void destroy() override;
    void room_end() override;
    void room_start() override;
    void begin_step() override;
    void alarm1() override;
    void step() override;

  protected:
    // What the two kinds differ in.
    struct Looks {
        int start_sound, engine_sound;
        int sheet, marker, body;
        bool flame_and_eyes;
    };
    virtual const Looks& looks() const = 0;
    void draw_ride();
};

class oMaracaRed : public oFuelRide {
  public:
    void draw() override { draw_ride(); }

  protected:
    const Looks& looks() const override;
};

class oQuilboUfoRocket : public oFuelRide {
  public:
    void draw() override { draw_ride(); }

  protected:
    const Looks& looks() const override;
};

} // namespace kv
