// The plum and its generator. The generator grows a plum at its place; the plum hangs there until
// the hero's fist strikes it, then falls and bounces on the ground, slopes and paint platforms,
// rebounds from walls, is pushed by later strikes, and floats as a raft once it lands on a
// liquid. The hero can ride it in every state; a raft carries it towards the side it faces.
#pragma once

#include <vector>

#include "engine/core/instance.h"
#include "ids/sounds.h"
#include "terrain/blocks.h"

namespace kv {

class oPlum : public oBlockHalf {
  public:
    double stuck = 1; // hangs where it grew: no gravity, no own movement, never removed
    double type = 0;  // 0, 1 or 2; given by the generator
    double xspeed = 0;
    double yspeed = 0; // rounded before it moves the plum
    double grav = 0.23;
    double dirx = 0;  // afloat: the raft's course, taken from its rider
    double xorig = 0; // x at the previous begin step
    double xdiff = 0; // how far it moved in the previous step; carries the rider
    double playerHere = 0;
    double hit = 0;           // struck by the fist now in flight
    double water = 0;         // afloat, for good
    double watercooldown = 1; // afloat but not yet to be ridden
    double sndBounce = snd_paddle, sndHit = snd_wall, sndWaterSound = snd_plum_raft;
    double sndWater = -1; // the raft sound last started
    double emi = -1;
    std::vector<double> ydiff; // the floating sprite's bob by frame

    void create() override;
    void destroy() override;
    void room_end() override;
    void alarm0() override;
    void alarm1() override;
    void begin_step() override;
    void step() override;
    void animation_end() override;
    void draw() override;

  private:
    void move_loose();
    void bounce_speed();
    void land_on_liquid();
    void carry();
};

// Keeps one plum of its `type` at its place: the first 10 steps after creation, then a new one 40
// steps after the last has gone.
class oPlumGenerator : public Instance {
  public:
    double type = 0;
    double myplum = -1; // the plum last grown; -1 before the first
    double grow = 0;    // a new plum is on its way

    void create() override;
    void alarm0() override;
    void step() override;
    void draw() override;
    void room_start() override;
};

// Asks for what a generator of `type` shows, with the room: its leaves and its plums, growing,
// hanging and afloat; the first plum grows within the room's first steps. A placed generator
// asks as the room starts, and so does a spawner that will bring one out of that type.
void plum_generator_pictures(double type);

} // namespace kv
