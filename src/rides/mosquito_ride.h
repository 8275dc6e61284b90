// The mosquito ride: the hero riding the mosquito, the ride's camera and the scrolling camera.
// Only what the hero, the controller and the items rely on is here so far: the rider is a hero
// kind with events of its own; while the scrolling camera exists it places the view; the
// rider's shot is a fist kind.
#pragma once

#include "engine/core/instance.h"
#include "hero/player.h"

namespace kv {

// The hero riding the mosquito. It takes only the hero's alarms and Q key; its own events
// replace every other event of the hero and call none of them.
class oPlayer_vimbo : public oPlayer {
public:
    void create() override {}
    void step() override {}
    void end_step() override {}
    void room_start() override {}
    void animation_end() override {}
    void draw() override {}
};

// The camera of a ride section; a restart at a checkpoint moves it there with the rider.
class oVimbocamera : public Instance {
public:
    // The scrolling speed the room's creation code gives the ride camera.
    double xspeed = 0;
    double yspeed = 0;
};

class oMovingcamera : public Instance {};

// The riding hero's shot: a fist kind, so that it takes part in the fist's collision events;
// the one-up tells it apart by its kind and ignores it.
class oVimbo_shot : public oFist {};

}  // namespace kv
