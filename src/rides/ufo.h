// The caves' UFO ride: the UFO that follows a route of blocks, the speed markers that pace it,
// the route blocks with their blinking arrows and the levers whose throw re-points blocks.
#pragma once

#include "engine/core/instance.h"
#include "platforms/moving_parent.h"

namespace kv {

class oCueMarker;
class oFist;

// A waypoint of the route: the UFO reaching it takes `to` outbound, `from` on the way back; a
// block with `returning` set turns the UFO round. Shows the arrow of `to`, blinking.
class oQuilboUfoBlock : public Instance {
  public:
    double to = 0, from = 0; // direction codes: 0 up, 1 right, 2 down, 3 left
    double returning = 0;
    double gen = 0; // lever group
    double flash = 0;

    void create() override;
    void alarm0() override;
    void draw() override;
};

// A speed marker: the UFO passing over it eases towards its `movespeed`.
class oQuilboUfoSpeed : public Instance {
  public:
    double movespeed = 0;
};

// A lever by the route: a fist flying against the side it faces throws it once, setting
// `gendoor` to its `gen` and the `to` of every block of that group to `newto`.
class oQuilboBlockLever : public Instance {
  public:
    double gen = 0, newto = 0, used = 0;

    void create() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// The UFO: waits for the hero, then flies the route, crashes on an obstacle and goes back to its
// start once far out of view.
class oQuilboUfo : public oMovingParent {
  public:
    double targetspeed = 2;
    double returning = 0;
    double cooldown = 0;
    double dead = 0;
    double diry_start = 0, dirx_start = 0;
    int emi = -1;
    int snd = -1;

    void create() override;
    void room_start() override;
    void destroy() override;
    void room_end() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    void on_block(oQuilboUfoBlock& block);
    void on_speed(oQuilboUfoSpeed& marker);
    void on_obstacle(oCueMarker& obstacle);
};

// Sets (dirx, diry) by a direction code; any other code leaves them as they are.
void direction_of_code(double code, double& dirx, double& diry);

} // namespace kv
