// The mosquito ride: the hero riding the mosquito, the riderless mosquito his death leaves, and
// his shot, a fist kind (the cameras are in ride_cameras.h).
#pragma once

#include "animation/animation.h"
#include "engine/core/instance.h"
#include "hero/player.h"
#include "rides/ride_cameras.h"

namespace kv {

class oVimbocamera;

// The hero riding the mosquito. It takes only the hero's alarms and Q key; its own events
// replace every other event of the hero and call none of them. It flies in eight directions,
// is carried by the ride camera, stays inside the view and shoots to the right.
class oPlayer_vimbo : public oPlayer {
  public:
    double cooldown = 0; // steps before a new shot may start
    double shoot = 0;    // the shooting pose is playing
    double cam = 1;      // a ride camera existed at creation: it, not the rider, moves the view

    void create() override;
    void step() override;
    void end_step() override;
    // Its start is the checkpoint while none is set. Makes the pictures of its flight, which it
    // shows first, with the room, not in its first step.
    void room_start() override;
    void animation_end() override;
    void draw() override;

  private:
    void read_input();
    void carried_by(const oVimbocamera& camera);
    void keep_in_view();
    void die();
};

// The riderless mosquito left by the rider's death: it drifts up and to the right.
class oPlayer_vimbodead : public Instance {
  public:
    void create() override;
    void draw() override;
};

// The riding hero's shot: a fist kind, so that whatever takes the fist takes it (as a blow of
// 1); the one-up and the teeth fish tell it apart by its kind. It flies right at 10 a step and
// ends when it is used, meets a solid tile 8 px ahead or leaves the view's surroundings.
class oVimbo_shot : public oFist {
  public:
    void create() override;
    void step() override;
    void outside_room() override;
    void draw() override;
};

} // namespace kv
