// The cameras that scroll a stretch by themselves. The ride camera carries the view along a ride
// level, steered by speed markers, and its photographers record where a death restarts the ride.
// The scrolling camera of the walking levels is set going by starters and changed or ended by
// movers; while one exists the hero's own camera stands down.
#pragma once

#include "engine/core/hook.h"
#include "engine/core/instance.h"

namespace kv {

class oPlayer;

// What the cameras ask of the level furniture, a layer above, which sets these hooks. (The exit
// sign, at whose x the ride camera stops, is found by its kind, kinds::oSignExit.)
// Whether the first photographer (oSavepoint) is taking a photo, while which the scrolling camera
// waits: set by level/devices/savepoint.cpp.
extern Hook<bool()> photo_being_taken;
// The room's water and lava surfaces, which take the speed a camera starter hands on: set by
// level/liquids/liquids.cpp.
extern Hook<void(double xspeed, double yspeed)> set_liquid_speeds;

// The ride camera: a point moving by its speed that the view eases towards; it stops for good
// at the first exit sign's x.
class oVimbocamera : public Instance {
  public:
    double xspeed = 1; // pixels per step, positive right
    double yspeed = 0; // positive down

    void create() override;
    void step() override;
    void end_step() override;

  private:
    bool warned_ = false; // a room smaller than the view was logged
};

// A speed marker: the ride camera meeting it takes its speed, once.
class oVimbocamera_speed : public Instance {
  public:
    double xspeed = 0, yspeed = 0;

    void on_camera(oVimbocamera& camera);
};

// The ride's photographer: the ride camera passing within 128 px to its left records the
// restart point, once, and he flashes.
class oVimbosavepoint : public Instance {
  public:
    double done = 0;       // 1 once the point is recorded
    double photoframe = 0; // the frame the photographer's animation shows

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

// The scrolling camera of a walking stretch: holds the hero at the view's left + 320 and, with
// `bonus`, hurts a hero left behind the view.
class oMovingcamera : public Instance {
  public:
    double xspeed = 0, yspeed = 0;
    double bonus = 0; // above 0: a hero behind the view's left edge is hurt

    void room_start() override;
    void step() override;
    void end_step() override;
    void outside_room() override;

  private:
    bool warned_ = false;
};

// The starter: the hero touching it sets every scrolling camera, water and lava going at its
// speed; `type` 1 also makes a new hurting camera 64 px to its right. Once.
class oCamerastarter : public Instance {
  public:
    double type = 0;
    double xspeed = 0, yspeed = 0;
    double cam = -1; // the id of the camera it made

    void on_player(oPlayer& hero);
};

// The mover: a scrolling camera meeting it gives every camera its speed; `destroy` 1 removes
// the camera that met it. Once.
class oCameramover : public Instance {
  public:
    double xspeed = 0, yspeed = 0;
    double destroys = 0; // the room's `destroy`: 1 removes the camera that met it

    void on_camera(oMovingcamera& camera);
};

} // namespace kv
